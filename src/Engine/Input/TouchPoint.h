#pragma once

#include "Engine/Input/TouchPhase.h"
#include "Engine/Vector2.h"

namespace Engine
{
// One finger on the screen during one frame.
struct TouchPoint
{
    int FingerId = 0;
    Vector2 Position;      // pixels, origin bottom-left
    Vector2 DeltaPosition; // pixels moved since the previous frame
    TouchPhase Phase = TouchPhase::Began;
};
} // namespace Engine
