#pragma once

#include "Engine/Task.h"
#include "Engine/Vector2.h"

namespace Engine
{
class Button;
class Transform;
} // namespace Engine

namespace Core::Level::Tutorial
{
// The one on-screen pointer the tutorial moves: over a screen button until it is clicked, or over
// an object of the store, tracked every frame.
class ITutorialView
{
public:
    virtual ~ITutorialView() = default;
    // Points at the button, shifted by offset in canvas units (x right, y up); completes on the
    // first click after the call. The button's own click still does what it does.
    virtual Engine::Task<> PointerTo(Engine::Button& target, Engine::Vector2 offset) = 0;
    virtual void Follow(Engine::Transform& target) = 0;
    // Also hides the pointer.
    virtual void UnFollow() = 0;
};
} // namespace Core::Level::Tutorial
