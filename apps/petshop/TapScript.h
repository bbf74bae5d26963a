#pragma once

#include "Engine/Backend/InputEvent.h"
#include "petshop/GameOptions.h"

#include <vector>

namespace Engine::Backend
{
class InputTranslator;
}

namespace Petshop
{
// Taps asked on the command line, turned into the mouse events a real click makes: the pointer
// goes down in the tap's frame and comes up in the next, so the game sees a touch begin and end as
// it does under a finger. A wheel entry moves the pointer there and turns the wheel in its frame.
class TapScript
{
public:
    explicit TapScript(std::vector<ScriptedTap> taps) : _taps(std::move(taps)) {}

    // The events of one frame (numbered from 1), in the engine's screen space as the translator
    // gives it for the window's current sizes.
    std::vector<Engine::Backend::InputEvent> EventsFor(long frame,
                                                       const Engine::Backend::InputTranslator& translator) const;

    bool Empty() const { return _taps.empty(); }

private:
    std::vector<ScriptedTap> _taps;
};
} // namespace Petshop
