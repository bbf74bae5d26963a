#pragma once

#include "Engine/Component.h"

#include <memory>

namespace Engine
{
class ComponentRegistry;
class RectTransform;

// A vertical list that a finger (or the held mouse) drags and the mouse wheel turns: its object's
// rectangle is the window onto a taller content rectangle, which moves up and down inside it but
// never shows space above its top or below its bottom. The event system hands it the drags that
// start on it or on anything below it, and takes such a drag's press away from the button under
// it, so dragging a list never taps one of its items.
class ScrollRect : public Component
{
public:
    // Canvas units one wheel notch scrolls.
    static constexpr float DEFAULT_WHEEL_STEP = 80.0f;

    // "ScrollRect" in scene files: "content" (the moving rectangle, a child anchored at the top,
    // required), "wheelStep" (canvas units per wheel notch) and "bar" (optional: a thumb anchored at
    // the list's top edge that shows where the view is, hidden while everything fits).
    static void Register(ComponentRegistry& registry);

    RectTransform* Content() const { return _content; }
    void SetContent(RectTransform* content) { _content = content; }
    float WheelStep() const { return _wheelStep; }
    void SetWheelStep(float step) { _wheelStep = step; }
    RectTransform* Bar() const { return _bar; }
    void SetBar(RectTransform* bar) { _bar = bar; }

    // How far the content is scrolled from its top, in canvas units: 0 at the top, MaxOffset at its
    // bottom.
    float Offset() const;
    void SetOffset(float offset);
    float MaxOffset() const;
    // Puts the content back inside its limits, as after it has grown or shrunk, and the bar with it.
    void Clamp() { SetOffset(Offset()); }

    // A finger moved by this many screen pixels (up is positive): the content follows it.
    void OnDrag(float pixelsUp);
    // The wheel turned by this many notches (up is positive): the list scrolls up.
    void OnScroll(float notches);

    // Expires when the list is disabled or destroyed, so a drag under way never reaches it then.
    std::weak_ptr<ScrollRect> WeakReference() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The thumb as tall as the share of the content in view, as far down as the view is.
    void PlaceBar();

    RectTransform* _content = nullptr;
    RectTransform* _bar = nullptr;
    float _wheelStep = DEFAULT_WHEEL_STEP;
    std::shared_ptr<int> _aliveToken;
};
} // namespace Engine
