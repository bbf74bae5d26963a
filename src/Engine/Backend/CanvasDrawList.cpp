/*
 * Turns the active canvases into a flat list of things to draw, back to front. Build starts at
 * each canvas root and AddObject walks down, passing along the layout and the fade alpha, and
 * adding an object's own graphics and particles before its children. AddGraphic and AddParticles
 * work out pixels, colour and style, and hand each item to Push, which applies the current mask.
 * That mask lives in _clip and _clipped, which AddObject narrows for the children and puts back
 * afterwards.
 */
#include "Engine/Backend/CanvasDrawList.h"

#include "Engine/GameObject.h"
#include "Engine/ParticleEffect.h"
#include "Engine/UI/CameraView.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cmath>

namespace Engine::Backend
{
namespace
{
HorizontalAlignment Horizontal(Text::Anchor anchor)
{
    switch (anchor)
    {
    case Text::Anchor::UpperCenter:
    case Text::Anchor::MiddleCenter:
    case Text::Anchor::LowerCenter:
        return HorizontalAlignment::Center;
    case Text::Anchor::UpperRight:
    case Text::Anchor::MiddleRight:
    case Text::Anchor::LowerRight:
        return HorizontalAlignment::Right;
    default:
        return HorizontalAlignment::Left;
    }
}

VerticalAlignment Vertical(Text::Anchor anchor)
{
    switch (anchor)
    {
    case Text::Anchor::MiddleLeft:
    case Text::Anchor::MiddleCenter:
    case Text::Anchor::MiddleRight:
        return VerticalAlignment::Middle;
    case Text::Anchor::LowerLeft:
    case Text::Anchor::LowerCenter:
    case Text::Anchor::LowerRight:
        return VerticalAlignment::Bottom;
    default:
        return VerticalAlignment::Top;
    }
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
} // namespace

FillMethod CanvasDrawList::ToFillMethod(Engine::Image::FillMethod method)
{
    switch (method)
    {
    case Engine::Image::FillMethod::Horizontal:
        return FillMethod::Horizontal;
    case Engine::Image::FillMethod::Vertical:
        return FillMethod::Vertical;
    case Engine::Image::FillMethod::Radial90:
        return FillMethod::Radial90;
    case Engine::Image::FillMethod::Radial180:
        return FillMethod::Radial180;
    case Engine::Image::FillMethod::Radial360:
        break;
    }
    // Reached by Radial360 and by a value outside the enum.
    return FillMethod::Radial360;
}

// Origin numbers mean different things per method: 1 is Right for Horizontal, Top for Vertical,
// TopLeft for Radial90, Left for Radial180 and Right for Radial360. For the two bars anything but
// 1 counts as 0.
FillOrigin CanvasDrawList::ToFillOrigin(Engine::Image::FillMethod method, int origin)
{
    using Method = Engine::Image::FillMethod;
    switch (method)
    {
    case Method::Horizontal:
        return origin == 1 ? FillOrigin::Right : FillOrigin::Left;
    case Method::Vertical:
        return origin == 1 ? FillOrigin::Top : FillOrigin::Bottom;
    case Method::Radial90:
    {
        constexpr FillOrigin corners[] = {FillOrigin::BottomLeft, FillOrigin::TopLeft, FillOrigin::TopRight,
                                          FillOrigin::BottomRight};
        return corners[origin >= 0 && origin < 4 ? origin : 0];
    }
    case Method::Radial180:
    {
        constexpr FillOrigin sides[] = {FillOrigin::Bottom, FillOrigin::Left, FillOrigin::Top, FillOrigin::Right};
        return sides[origin >= 0 && origin < 4 ? origin : 0];
    }
    case Method::Radial360:
        break;
    }
    // Here the sides run counter-clockwise from the bottom, against clockwise for Radial180, so
    // the two tables cannot be shared.
    constexpr FillOrigin sides[] = {FillOrigin::Bottom, FillOrigin::Right, FillOrigin::Top, FillOrigin::Left};
    return sides[origin >= 0 && origin < 4 ? origin : 0];
}

void CanvasDrawList::Build()
{
    _items.clear();
    Canvas::GetActiveCanvases(_canvases);
    for (const Canvas* canvas : _canvases)
    {
        const GameObject& root = canvas->Owner();
        const RectTransform* rootRect = root.GetComponent<RectTransform>();
        // A root without a rectangle is laid out about its centre.
        const RectTransform::Layout layout =
            canvas->RootLayout(rootRect != nullptr ? rootRect->Pivot() : Vector2{0.5f, 0.5f});
        // Fade groups above a canvas (on an object with no rectangle) still fade it.
        const float alpha = root.Parent() != nullptr ? CanvasGroup::EffectiveAlpha(*root.Parent()) : 1.0f;
        // Each canvas tree starts unmasked; Push skips the clip test while _clipped is false.
        _clip = RectMask2D::Everything();
        _clipped = false;
        AddObject(root, layout, alpha);
    }
}

void CanvasDrawList::AddObject(const GameObject& object, const RectTransform::Layout& layout, float parentAlpha)
{
    // The same rule as CanvasGroup::EffectiveAlpha, worked out once per object on the way down.
    float own = 1.0f;
    bool ignoresParents = false;
    for (const auto& c : object.Components())
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
        {
            own *= group->Alpha();
            ignoresParents = ignoresParents || group->IgnoreParentGroups();
        }
    // Groups of 0.5 and 0.8 on one object give own 0.4; under a parent alpha of 0.5 the result is
    // 0.2, or 0.4 when either group ignores its parents.
    const float alpha = ignoresParents ? own : parentAlpha * own;

    // Component order is drawing order within one object, so a later component lands on top.
    for (const auto& c : object.Components())
    {
        if (const auto* graphic = dynamic_cast<const Graphic*>(c.get()); graphic != nullptr && graphic->Enabled())
            AddGraphic(*graphic, layout, alpha);
        else if (const auto* effect = dynamic_cast<const ParticleEffect*>(c.get()))
            AddParticles(*effect, layout, layout.ToScreen(Vector2::Zero()), alpha);
    }

    // A mask clips its children (its own picture is the list's frame, drawn whole).
    const Rect outerClip = _clip;
    const bool outerClipped = _clipped;
    if (const auto* mask = object.GetComponent<RectMask2D>(); mask != nullptr && mask->Enabled())
    {
        _clip = RectMask2D::ClipFor(object, layout.ScreenRect(), _clip);
        _clipped = true;
    }
    for (const auto& child : object.Children())
    {
        if (!child->ActiveSelf())
            continue;
        // Children without a rectangle are not walked further; only an effect on the child itself
        // is drawn, with this object's layout and alpha.
        if (const RectTransform* rect = child->GetComponent<RectTransform>())
            AddObject(*child, rect->ComputeLayout(layout), alpha);
        else if (const auto* effect = child->GetComponent<ParticleEffect>())
        {
            const Vector3 at = child->GetTransform().LocalPosition();
            AddParticles(*effect, layout, layout.ToScreen({at.x, at.y}), alpha);
        }
    }
    // Put back so that the next sibling of this object is not clipped by its mask.
    _clip = outerClip;
    _clipped = outerClipped;
}

void CanvasDrawList::Push(CanvasDrawItem item)
{
    if (_clipped)
    {
        const Rect own{item.Rect.X, item.Rect.Y, item.Rect.Width, item.Rect.Height};
        // Only the width is tested, so Intersect has to give zero width also for rectangles that
        // miss each other vertically. The item keeps its full rectangle; Clip carries the cut.
        if (!(RectMask2D::Intersect(own, _clip).width > 0.0f))
            return;
        item.Clipped = true;
        item.Clip = {_clip.x, _clip.y, _clip.width, _clip.height};
    }
    _items.push_back(item);
}

void CanvasDrawList::AddParticles(const ParticleEffect& effect, const RectTransform::Layout& layout, Vector2 origin,
                                  float alpha)
{
    EffectParticles::Compute(effect, _particles);
    // Pixels per effect unit: a layout scale of 0.5 and 100 canvas units to a unit give 50, so a
    // particle of size 0.2 is 10 pixels high.
    const float scale = std::fabs(layout.Scale.y) * EffectParticles::CANVAS_UNITS_PER_UNIT;
    for (const Particle& p : _particles)
    {
        CanvasDrawItem item;
        item.Effect = &effect;
        item.Scale = std::fabs(layout.Scale.y);
        item.Tint = p.Tint;
        item.Tint.a *= alpha;
        const float size = p.Size * scale;
        float width = size;
        switch (p.Shape)
        {
        // At a spin of 60 degrees the coin is half as wide as it is high; near 90 the floor of
        // 0.15 keeps it from vanishing.
        case Particle::Glyph::Coin:
            // A spinning coin seen edge-on is a sliver.
            width = size * std::max(0.15f, std::fabs(std::cos(p.Spin * 3.14159265f / 180.0f)));
            item.Sprite = "circle";
            break;
        case Particle::Glyph::Star:
            item.Sprite = "star";
            break;
        case Particle::Glyph::Zed:
            item.What = CanvasDrawItem::Kind::Label;
            item.Text = "Z";
            item.Style.PixelSize = size;
            item.Style.Horizontal = HorizontalAlignment::Center;
            item.Style.Vertical = VerticalAlignment::Middle;
            break;
        case Particle::Glyph::Dot:
        case Particle::Glyph::Disc:
            item.Sprite = "circle";
            break;
        }
        // Depth shows as height, so a ring on the floor is an ellipse on the screen.
        const Vector2 centre{origin.x + p.Position.x * scale, origin.y + (p.Position.y + 0.4f * p.Position.z) * scale};
        // At 50 pixels to a unit, a z of 1 has moved the centre by 0.4 * 50 = 20 pixels in y. The
        // rectangle is built outwards from the centre, so a narrowed coin stays in place.
        item.Rect = {centre.x - width / 2.0f, centre.y - size / 2.0f, width, size};
        if (item.Tint.a > 0.0f && width > 0.0f)
            Push(item);
    }
}

void CanvasDrawList::AddGraphic(const Graphic& graphic, const RectTransform::Layout& layout, float alpha)
{
    CanvasDrawItem item;
    item.Source = &graphic;
    item.Tint = Multiply(graphic.GetColor(), graphic.TintColor());
    // Graphic alpha 0.8, tint alpha 0.5 and fade groups at 0.5 leave 0.2.
    item.Tint.a *= alpha;
    const Rect rect = layout.ScreenRect();
    item.Rect = {rect.x, rect.y, rect.width, rect.height};
    // Negated comparisons, so that a NaN size or alpha is left out as well.
    if (!(item.Tint.a > 0.0f) || !(rect.width > 0.0f) || !(rect.height > 0.0f))
        return;
    item.Scale = std::fabs(layout.Scale.y);

    if (const auto* text = dynamic_cast<const Text*>(&graphic))
    {
        if (text->GetText().empty())
            return;
        item.What = CanvasDrawItem::Kind::Label;
        item.Text = text->GetText();
        // A font size of 24 at scale 1.5 becomes 36 pixels.
        item.Style.PixelSize = static_cast<float>(text->FontSize()) * item.Scale;
        item.Style.Horizontal = Horizontal(text->Alignment());
        item.Style.Vertical = Vertical(text->Alignment());
        item.Style.Wrap = true;
        Push(item);
        return;
    }
    if (const auto* view = dynamic_cast<const CameraView*>(&graphic))
    {
        item.View = view;
        Push(item);
        return;
    }
    // A graphic that is neither text, camera view nor image adds nothing.
    if (const auto* image = dynamic_cast<const Engine::Image*>(&graphic))
    {
        item.Sprite = image->Sprite();
        item.Filled = image->GetType() == Engine::Image::Type::Filled;
        item.Method = ToFillMethod(image->GetFillMethod());
        item.Origin = ToFillOrigin(image->GetFillMethod(), image->FillOrigin());
        item.Amount = image->FillAmount();
        item.Clockwise = image->FillClockwise();
        item.PreserveAspect = image->PreserveAspect();
        // The amount counts only for filled images; a plain one with amount 0 is still added.
        if (item.Filled && item.Amount <= 0.0f)
            return;
        Push(item);
    }
}
} // namespace Engine::Backend
