/*
 * Turns drags and wheel notches into a vertical position of the content rectangle; the offset is
 * read back from there, not stored separately. Both inputs go through SetOffset, which limits the
 * value, moves the content and then refits the bar to it. The token made in OnEnable and dropped
 * in OnDisable decides whether weak references to the list can still be locked.
 */
#include "Engine/UI/ScrollRect.h"

#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
void ScrollRect::Register(ComponentRegistry& registry)
{
    registry.Register<ScrollRect>("ScrollRect",
                                  [](ScrollRect& scroll, ComponentParams& params)
                                  {
                                      params.Reference("content", scroll._content);
                                      params.Reference("bar", scroll._bar, false);
                                      scroll._wheelStep =
                                          params.GetFloat("wheelStep", DEFAULT_WHEEL_STEP, 1.0f, 10000.0f);
                                  });
}

float ScrollRect::Offset() const { return _content != nullptr ? _content->AnchoredPosition().y : 0.0f; }

float ScrollRect::MaxOffset() const
{
    const auto* viewport = Owner().GetComponent<RectTransform>();
    if (_content == nullptr || viewport == nullptr)
        return 0.0f;
    return std::max(0.0f, _content->GetRect().height - viewport->GetRect().height);
}

void ScrollRect::SetOffset(float offset)
{
    if (_content == nullptr)
        return;
    // NaN and infinity go back to the top, since clamp would let NaN through.
    const float clamped = std::clamp(std::isfinite(offset) ? offset : 0.0f, 0.0f, MaxOffset());
    const Vector2 at = _content->AnchoredPosition();
    _content->SetAnchoredPosition({at.x, clamped});
    PlaceBar();
}

// Reads _content unchecked, so SetOffset, its caller, tests it first.
void ScrollRect::PlaceBar()
{
    const auto* viewport = Owner().GetComponent<RectTransform>();
    if (_bar == nullptr || viewport == nullptr)
        return;
    const float view = viewport->GetRect().height;
    const float content = _content->GetRect().height;
    const float most = MaxOffset();
    _bar->Owner().SetActive(most > 0.0f);
    if (!(most > 0.0f) || !(content > 0.0f))
        return;
    // With a view of 400 and content of 1000 the thumb is 160 tall; at offset 300 of 600 it sits
    // at -(400 - 160) * 300 / 600 = -120, halfway down.
    const float thumb = view * view / content;
    _bar->SetSizeDelta({_bar->SizeDelta().x, thumb});
    _bar->SetAnchoredPosition({_bar->AnchoredPosition().x, -(view - thumb) * Offset() / most});
}

void ScrollRect::OnDrag(float pixelsUp)
{
    const auto* viewport = Owner().GetComponent<RectTransform>();
    if (viewport == nullptr)
        return;
    // Pixels to canvas units where the list is.
    const float pixels = viewport->ScreenRect().height;
    const float units = viewport->GetRect().height;
    if (!(pixels > 0.0f) || !(units > 0.0f))
        return;
    // A 400-unit view shown 800 pixels tall turns a 100-pixel drag into 50 units.
    SetOffset(Offset() + pixelsUp * units / pixels);
}

// Wheel up lowers the offset: one notch from 200 at the default step gives 120.
void ScrollRect::OnScroll(float notches) { SetOffset(Offset() - notches * _wheelStep); }

std::weak_ptr<ScrollRect> ScrollRect::WeakReference() const
{
    if (!_aliveToken)
        return {};
    // Shares the token's count but points at the list, so it expires with the token.
    return std::shared_ptr<ScrollRect>(_aliveToken, const_cast<ScrollRect*>(this));
}

void ScrollRect::OnEnable() { _aliveToken = std::make_shared<int>(0); }
void ScrollRect::OnDisable() { _aliveToken.reset(); }
} // namespace Engine
