#pragma once

#include "Engine/Vector2.h"

#include <cstdint>

namespace Engine::Backend
{
enum class InputEventType
{
    MouseDown,
    MouseUp,
    MouseMove,
    MouseWheel,
    FingerDown,
    FingerMove,
    FingerUp,
    KeyDown,
    KeyUp,
};

// The keys the game listens to; a phone's back button arrives as Escape.
enum class InputKey
{
    Escape,
    F11,
    // The frame counter's switch.
    F3,
};

// One input event in the engine's screen space: drawable pixels from the bottom-left corner.
struct InputEvent
{
    InputEventType Type = InputEventType::MouseMove;
    Vector2 Position;          // pointer or finger position
    Vector2 Delta;             // movement in pixels (y up); wheel steps (y up is away from the user)
    int Button = 0;            // 0 left, 1 right, 2 middle
    std::int64_t FingerId = 0; // which finger, stable from down to up
    InputKey Key = InputKey::Escape;
    bool FromTouch = false; // a mouse event the system made up from a finger
    bool FromMouse = false; // a finger event the system made up from the mouse
    bool Repeat = false;    // a key held down
};
} // namespace Engine::Backend
