/*
 * Runs a rewarded offer from showing to closing: OnEnable resets the reward flag and hides the
 * close button, Tick brings the button back after the delay, and a reward from the advertisement
 * button closes the popup. Close reads the flag to decide whether to ask for an interstitial.
 */
#include "UI/BaseRewardedAdPopup.h"

#include "Common/AD.h"
#include "Engine/ComponentParams.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "UI/RewardedAdButton.h"
#include "UI/UpdateHook.h"

namespace UI
{
void BaseRewardedAdPopup::ReadFields(BaseRewardedAdPopup& popup, Engine::ComponentParams& params)
{
    BasePopup::ReadFields(popup, params);
    params.Reference("rewardedAdButton", popup._rewardedAdButton);
}

void BaseRewardedAdPopup::Awake()
{
    BasePopup::Awake();
    // The hook supplies the frame updates that drive the close delay.
    Owner().AddComponent<UpdateHook>([this](const Engine::FrameTime& frame) { Tick(frame.DeltaTime); });
}

void BaseRewardedAdPopup::Initialize()
{
    if (_rewardedAdButton == nullptr)
        return;
    _rewardedAdButton->Initialize();
    _buttonRewarded = _rewardedAdButton->Rewarded.SubscribeScoped([this] { OnAdRewarded(); });
}

void BaseRewardedAdPopup::OnEnable()
{
    BasePopup::OnEnable();
    _rewarded = false;
    // The player cannot dismiss the offer in its first moments, also when it comes back from under another popup.
    _closeHiddenFor = CLOSE_DELAY;
    if (CloseButton() != nullptr)
        CloseButton()->Owner().SetActive(false);
}

void BaseRewardedAdPopup::Tick(float deltaTime)
{
    if (_closeHiddenFor <= 0.0f)
        return;
    _closeHiddenFor -= deltaTime;
    // The small tolerance absorbs the rounding left by subtracting many frame times.
    if (_closeHiddenFor <= 1e-5f && CloseButton() != nullptr)
    {
        _closeHiddenFor = 0.0f;
        CloseButton()->Owner().SetActive(true);
    }
}

void BaseRewardedAdPopup::OnAdRewarded()
{
    Rewarded.Raise();
    // Must be set before Close, which would otherwise ask for an interstitial.
    _rewarded = true;
    Close();
}

void BaseRewardedAdPopup::Close()
{
    BasePopup::Close();
    if (!_rewarded)
        Common::AD::ShowInterstitial();
}
} // namespace UI
