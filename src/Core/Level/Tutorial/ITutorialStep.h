#pragma once

#include "Engine/Task.h"

namespace Core::Level::Tutorial
{
// One step of the tutorial: when its moment has come, what the player is walked through, and the
// screen elements it keeps hidden until then.
class ITutorialStep
{
public:
    virtual ~ITutorialStep() = default;
    // Polled once per frame while this step is the next one and nothing runs; may prepare its
    // own trigger.
    virtual bool CanStart() = 0;
    // Ends when the player has done what the step asks; a step that asks nothing ends at once.
    virtual Engine::Task<> ShowTutorial() = 0;
    // Once when the level starts, for every step not finished yet.
    virtual void PrepareUI() = 0;
};
} // namespace Core::Level::Tutorial
