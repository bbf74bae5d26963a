#pragma once

#include "Engine/Color.h"
#include "Engine/Component.h"

namespace Engine
{
class RectTransform;

// Something drawn inside its object's rectangle: a picture or a text. Only graphics take part in
// screen ray casts, and only while their object is active, they are enabled and raycastTarget is on.
class Graphic : public Component
{
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    // The tint a button's colour transition lays over the colour (white when none); the renderer
    // draws colour × tint × the alpha of the fade groups above.
    Color TintColor() const { return _tint; }
    void SetTintColor(Color tint) { _tint = tint; }

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // A disabled graphic is neither drawn nor hit, though its object stays active.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // The rectangle of its object; none means the graphic has no place on screen.
    RectTransform* GetRectTransform() const;
    // Active, enabled and a raycast target (fade groups are the event system's business).
    bool IsRaycastable() const;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    bool _enabled = true;
};
} // namespace Engine
