#pragma once

#include "Engine/Component.h"
#include "Engine/Rect.h"
#include "Engine/Vector2.h"

namespace Engine
{
class Canvas;

// The 2D layout of a screen element: a rectangle placed by anchors in its parent's rectangle.
// Anchors are fractions of the parent's rectangle; the pivot is a fraction of this rectangle;
// anchoredPosition moves the pivot away from the point the anchors give it; sizeDelta is what the
// size adds to the distance between the anchors. The object's local scale (x and y) scales the
// rectangle about its pivot; rotation is not applied. Everything is derived on demand from the
// parent chain, so nothing goes stale when the screen or a parent changes.
class RectTransform : public Component
{
public:
    // Where a rectangle ends up: its rectangle in its own space (origin at its pivot) and the
    // mapping of that space to screen pixels, screen = Offset + Scale * local.
    struct Layout
    {
        Rect LocalRect;
        Vector2 Scale = Vector2::One();
        Vector2 Offset;

        Vector2 ToScreen(Vector2 local) const { return Offset + Vector2::Scale(Scale, local); }
        // A point outside the space (zero scale) maps to the pivot.
        Vector2 ToLocal(Vector2 screen) const;
        Rect ScreenRect() const;
    };

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v) { _pivot = v; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }

    // The rectangle in its own space: origin at the pivot, unscaled (width and height are the
    // element's size in its parent's units).
    Rect GetRect() const { return ComputeLayout().LocalRect; }
    // The rectangle in its parent's space (origin at the parent's pivot), with its own scale.
    Rect RectInParent() const;
    // The rectangle in screen pixels, origin bottom-left.
    Rect ScreenRect() const { return ComputeLayout().ScreenRect(); }
    bool ContainsScreenPoint(Vector2 screen) const { return ScreenRect().Contains(screen); }
    // A screen point in this rectangle's own space (origin at the pivot).
    Vector2 ScreenToLocal(Vector2 screen) const { return ComputeLayout().ToLocal(screen); }

    // The parent's rectangle transform, if the parent object has one.
    RectTransform* ParentRect() const;
    // The canvas at the top of the chain of rectangles, if there is one.
    Canvas* RootCanvas() const;

    // A rectangle whose parent object has no rectangle is laid out on its canvas when its own
    // object or its parent object carries one, else on an empty rectangle at the screen origin.
    Layout ComputeLayout() const;
    // The same, given the parent's layout (for walking a hierarchy top-down without repeats).
    Layout ComputeLayout(const Layout& parent) const;

private:
    // This rectangle in its parent's space: its own rectangle and where its pivot sits.
    struct Placement
    {
        Rect LocalRect;
        Vector2 PivotInParent;
    };

    Placement Place(const Rect& parentRect) const;
    Layout ParentLayout() const;
    bool IsCanvasRoot() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
};
} // namespace Engine
