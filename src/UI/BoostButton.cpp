/*
 * Drives a boost's button from outside: UpdateView redraws it from the boost's state, Show and
 * Hide toggle the whole object, and Initialize links the inner button's reward to this component's
 * own event. While the boost runs the duration text shows; otherwise the title and the offer ring
 * do.
 */
#include "UI/BoostButton.h"

#include "Engine/ComponentParams.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UI/RewardedAdButton.h"
#include "Utils/TimeUtils.h"

namespace UI
{
namespace
{
// Tolerates a missing object and skips one already in the wanted state, so repeated updates cause
// no needless activation calls.
void SetActive(Engine::GameObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}
} // namespace

void BoostButton::ReadFields(BoostButton& button, Engine::ComponentParams& params, bool withTitle)
{
    params.Reference("button", button._button);
    params.Reference("duration", button._duration);
    params.Reference("offerTimerFill", button._offerTimerFill);
    if (withTitle)
        params.Reference("title", button._title);
}

void BoostButton::SetViews(RewardedAdButton* button, Engine::Text* duration, Engine::GameObject* title,
                           Engine::Image* offerTimerFill)
{
    _button = button;
    _duration = duration;
    _title = title;
    _offerTimerFill = offerTimerFill;
}

void BoostButton::UpdateView(bool isActive, std::int64_t duration, float offerRatio)
{
    if (_offWhileActive && _button != nullptr)
        _button->SetHeldOff(isActive);
    if (_offerTimerFill != nullptr)
    {
        // The frame is the fill's parent, so hiding it hides both; a fill without a parent is
        // toggled itself.
        Engine::Transform* ring = _offerTimerFill->GetTransform().Parent();
        SetActive(ring != nullptr ? &ring->Owner() : &_offerTimerFill->Owner(), !isActive);
        _offerTimerFill->SetFillAmount(offerRatio);
    }
    if (_duration != nullptr)
    {
        SetActive(&_duration->Owner(), isActive);
        // A negative remainder is shown as zero, so -3 gives the text for 0.
        if (isActive)
            _duration->SetText(Utils::TimeUtils::ToString(duration < 0 ? std::int64_t{0} : duration));
    }
    SetActive(_title, !isActive);
}

Engine::Button* BoostButton::TappedButton() const { return _button; }

bool BoostButton::Shown() const { return Owner().ActiveSelf(); }

void BoostButton::Show() { SetActive(&Owner(), true); }

void BoostButton::Hide() { SetActive(&Owner(), false); }

void BoostButton::Initialize()
{
    if (_button == nullptr)
        return;
    _button->Initialize();
    // Keeping the subscription in a member keeps the forwarding alive after this method returns.
    _forward = _button->Rewarded.SubscribeScoped([this] { Rewarded.Raise(); });
}
} // namespace UI
