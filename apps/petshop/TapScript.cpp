/*
 * Works out the mouse events of a single frame by comparing its number with every scripted entry.
 * Nothing records what was already sent, so asking twice for a frame repeats its events, and
 * skipping one loses them.
 */
#include "petshop/TapScript.h"

#include "Engine/Backend/InputTranslator.h"

namespace Petshop
{
using Engine::Backend::InputEvent;
using Engine::Backend::InputEventType;

namespace
{
InputEvent Pointer(InputEventType type, Engine::Vector2 at)
{
    InputEvent event;
    event.Type = type;
    event.Position = at;
    return event;
}
} // namespace

std::vector<InputEvent> TapScript::EventsFor(long frame, const Engine::Backend::InputTranslator& translator) const
{
    std::vector<InputEvent> events;
    // Lifts first: a tap that ends in the frame another begins lets go before the next press.
    for (const ScriptedTap& tap : _taps)
        if (tap.Frame + 1 == frame && tap.Wheel == 0)
            events.push_back(Pointer(InputEventType::MouseUp, translator.WindowToScreen(tap.X, tap.Y)));
    // With taps in frames 3 and 4, frame 4 yields up for the first, then move and down for the
    // second.
    for (const ScriptedTap& tap : _taps)
        if (tap.Frame == frame)
        {
            const Engine::Vector2 at = translator.WindowToScreen(tap.X, tap.Y);
            events.push_back(Pointer(InputEventType::MouseMove, at));
            if (tap.Wheel == 0)
                events.push_back(Pointer(InputEventType::MouseDown, at));
            else
            {
                InputEvent wheel = Pointer(InputEventType::MouseWheel, at);
                // The sign carries the direction: -2 notches becomes a vertical delta of -2.
                wheel.Delta = {0.0f, static_cast<float>(tap.Wheel)};
                events.push_back(wheel);
            }
        }
    return events;
}
} // namespace Petshop
