#pragma once

#include "Engine/Component.h"
#include "Engine/Rect.h"

namespace Engine
{
class GameObject;

// Clips everything below its object to the object's rectangle: what lies outside is neither drawn
// nor hit by a touch, so a list can scroll under its frame.
class RectMask2D : public Component
{
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // The rectangle an object's children are clipped to: the given one cut by the object's own
    // screen rectangle when it carries an enabled mask, else the given one unchanged.
    static Rect ClipFor(const GameObject& object, const Rect& screenRect, const Rect& clip);
    // The part two rectangles share (empty, at the first one's corner, when none).
    static Rect Intersect(const Rect& a, const Rect& b);
    // A rectangle that clips nothing.
    static constexpr Rect Everything() { return {-1.0e30f, -1.0e30f, 2.0e30f, 2.0e30f}; }

private:
    bool _enabled = true;
};
} // namespace Engine
