#include "petshop/TapScript.h"

#include "Engine/Backend/InputTranslator.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Backend::InputEvent;
using Engine::Backend::InputEventType;
using Engine::Backend::InputTranslator;
using Petshop::TapScript;

namespace
{
struct Expected
{
    InputEventType Type;
    Engine::Vector2 Position;
};

void ExpectEvents(const std::vector<InputEvent>& events, const std::vector<Expected>& expected)
{
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].Type, expected[i].Type);
        EXPECT_NEAR(events[i].Position.x, expected[i].Position.x, 1e-3f);
        EXPECT_NEAR(events[i].Position.y, expected[i].Position.y, 1e-3f);
        EXPECT_FALSE(events[i].FromTouch);
    }
}
} // namespace

// A tap goes down in its frame and up in the next, at the centre of its window point in the
// engine's pixels from the bottom-left; a high-DPI window doubles them.
TEST(TapScript, PressesInItsFrameAndLiftsInTheNext)
{
    const TapScript script({{3, 10, 20}, {4, 100, 0}});
    InputTranslator plain;
    plain.SetSizes(540, 960, 540, 960);
    InputTranslator highDpi;
    highDpi.SetSizes(540, 960, 1080, 1920);

    ExpectEvents(script.EventsFor(2, plain), {});
    ExpectEvents(script.EventsFor(3, plain),
                 {{InputEventType::MouseMove, {10.5f, 939.5f}}, {InputEventType::MouseDown, {10.5f, 939.5f}}});
    // The first lifts before the second presses.
    ExpectEvents(script.EventsFor(4, plain), {{InputEventType::MouseUp, {10.5f, 939.5f}},
                                              {InputEventType::MouseMove, {100.5f, 959.5f}},
                                              {InputEventType::MouseDown, {100.5f, 959.5f}}});
    ExpectEvents(script.EventsFor(5, highDpi), {{InputEventType::MouseUp, {201.0f, 1919.0f}}});
    ExpectEvents(script.EventsFor(6, plain), {});
}
