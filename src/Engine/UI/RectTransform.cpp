/*
 * Derives a rectangle's layout from its chain of parents, with no result stored. ComputeLayout
 * without arguments climbs through ParentLayout to the canvas, or to an empty layout, then applies
 * placement and scale on the way back down; the overload that takes the parent's layout does one
 * such step.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Canvas.h"

namespace Engine
{
namespace
{
float Divide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

Vector2 PositionIn(const Rect& r, Vector2 fraction) { return r.Min() + Vector2::Scale(r.Size(), fraction); }
} // namespace

Vector2 RectTransform::Layout::ToLocal(Vector2 screen) const
{
    const Vector2 d = screen - Offset;
    return {Divide(d.x, Scale.x), Divide(d.y, Scale.y)};
}

Rect RectTransform::Layout::ScreenRect() const
{
    return Rect::FromCorners(ToScreen(LocalRect.Min()), ToScreen(LocalRect.Max()));
}

RectTransform* RectTransform::ParentRect() const
{
    const GameObject* parent = Owner().Parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const
{
    // Climbs until a parent without a rectangle ends the chain; the canvas is then sought on the
    // top object and on its parent, no higher.
    const RectTransform* top = this;
    while (RectTransform* up = top->ParentRect())
        top = up;
    if (Canvas* own = top->Owner().GetComponent<Canvas>())
        return own;
    const GameObject* parent = top->Owner().Parent();
    return parent != nullptr ? parent->GetComponent<Canvas>() : nullptr;
}

bool RectTransform::IsCanvasRoot() const
{
    return ParentRect() == nullptr && Owner().GetComponent<Canvas>() != nullptr;
}

RectTransform::Placement RectTransform::Place(const Rect& parentRect) const
{
    const Vector2 anchorMin = PositionIn(parentRect, _anchorMin);
    const Vector2 anchorMax = PositionIn(parentRect, _anchorMax);
    // Parent from -100 to 100, anchors 0 and 1, sizeDelta -20, pivot 0.5, anchoredPosition 0: the
    // anchors land on -100 and 100, the size is 180, the rectangle runs from -90 to 90 and the
    // pivot sits at 0. With equal anchors the size is just sizeDelta.
    const Vector2 size = (anchorMax - anchorMin) + _sizeDelta;
    return {Rect(-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y),
            anchorMin + Vector2::Scale(anchorMax - anchorMin, _pivot) + _anchoredPosition};
}

RectTransform::Layout RectTransform::ParentLayout() const
{
    if (const RectTransform* parent = ParentRect())
        return parent->ComputeLayout();
    const GameObject* parentObject = Owner().Parent();
    if (const Canvas* canvas = parentObject != nullptr ? parentObject->GetComponent<Canvas>() : nullptr)
        return canvas->RootLayout({0.5f, 0.5f});
    return {};
}

RectTransform::Layout RectTransform::ComputeLayout() const
{
    // The canvas object's own rectangle is the screen, whatever its anchors say.
    if (IsCanvasRoot())
        return Owner().GetComponent<Canvas>()->RootLayout(_pivot);
    return ComputeLayout(ParentLayout());
}

RectTransform::Layout RectTransform::ComputeLayout(const Layout& parent) const
{
    const Placement placement = Place(parent.LocalRect);
    const Vector3 scale = GetTransform().LocalScale();
    Layout layout;
    layout.LocalRect = placement.LocalRect;
    layout.Scale = Vector2::Scale(parent.Scale, {scale.x, scale.y});
    // The pivot is mapped with the parent's scale alone, as the own scale acts about the pivot and
    // cannot move it.
    layout.Offset = parent.ToScreen(placement.PivotInParent);
    return layout;
}

Rect RectTransform::RectInParent() const
{
    // A canvas root has no parent rectangle to be measured in, so it answers in screen pixels.
    if (IsCanvasRoot())
        return ScreenRect();
    const Placement p = Place(ParentLayout().LocalRect);
    const Vector3 scale = GetTransform().LocalScale();
    const Vector2 s{scale.x, scale.y};
    return Rect::FromCorners(p.PivotInParent + Vector2::Scale(s, p.LocalRect.Min()),
                             p.PivotInParent + Vector2::Scale(s, p.LocalRect.Max()));
}
} // namespace Engine
