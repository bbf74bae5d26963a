#pragma once

#include "Engine/Input/TouchPhase.h"
#include "Engine/Vector3.h"

namespace Utils
{
// One way of reading the player's pointer: a finger on a touch screen or a desktop mouse.
class ITouchMode
{
public:
    virtual ~ITouchMode() = default;

    virtual bool HasInput() = 0;
    // Screen pixels, origin bottom-left, z = 0; the origin when there is no input.
    virtual Engine::Vector3 Position() = 0;
    // Whether the pointer landed on a screen element rather than on the store.
    virtual bool IsHoverUI() = 0;
    virtual Engine::TouchPhase Phase() = 0;
};
} // namespace Utils
