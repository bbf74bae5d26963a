/*
 * Shows an offline reward and passes on the signal that its advertisement was watched. The views
 * arrive from a scene file or through SetViews, and both routes end in WireButton, which links the
 * ad button to OnAdRewarded. SetOfflineReward stores the amount and fills whichever views exist;
 * Open then goes through the popups manager if one was resolved.
 */
#include "UI/OfflineIncomePopup.h"

#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UI/PopupsManager.h"
#include "UI/RewardedAdButton.h"
#include "Utils/TimeUtils.h"

namespace UI
{
void OfflineIncomePopup::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<OfflineIncomePopup>("OfflineIncomePopup",
                                          [](OfflineIncomePopup& popup, Engine::ComponentParams& params)
                                          {
                                              BasePopup::ReadFields(popup, params);
                                              params.Reference("amount", popup._amount);
                                              params.Reference("time", popup._time);
                                              params.Reference("timeFill", popup._timeFill);
                                              params.Reference("rewardedAdButton", popup._rewardedAdButton);
                                          });
}

void OfflineIncomePopup::SetViews(Engine::Text* amount, Engine::Text* time, Engine::Image* timeFill,
                                  RewardedAdButton* button)
{
    _amount = amount;
    _time = time;
    _timeFill = timeFill;
    _rewardedAdButton = button;
    WireButton();
}

void OfflineIncomePopup::Awake()
{
    BasePopup::Awake();
    WireButton();
}

void OfflineIncomePopup::WireButton()
{
    if (_rewardedAdButton == nullptr)
        return;
    // Both SetViews and Awake get here, and the single _buttonRewarded member holds just the
    // latest subscription. Subscribing before Initialize means the handler is in place when the
    // button starts up.
    _buttonRewarded = _rewardedAdButton->Rewarded.SubscribeScoped([this] { OnAdRewarded(); });
    _rewardedAdButton->Initialize();
}

void OfflineIncomePopup::Inject(Engine::Container& container)
{
    _popupsManager = container.TryResolve<PopupsManager>();
}

void OfflineIncomePopup::SetOfflineReward(const Data::BigDecimal& reward, std::int32_t seconds, float ratio)
{
    _reward = reward;
    if (_amount != nullptr)
        _amount->SetText(reward.ToString());
    // The "/4h" is fixed text and the bar takes ratio as given, so the caller must keep seconds
    // and ratio in agreement.
    if (_time != nullptr)
        _time->SetText(Utils::TimeUtils::ToStringHM(seconds) + "/4h");
    if (_timeFill != nullptr)
        _timeFill->SetFillAmount(ratio);
}

void OfflineIncomePopup::Open() { PopupsManager::Open(_popupsManager, *this); }

void OfflineIncomePopup::OnAdRewarded()
{
    // Raised ahead of Close, so listeners run before the popup starts closing and can still read
    // Reward().
    Rewarded.Raise();
    Close();
}
} // namespace UI
