#pragma once

#include "Core/Level/IOfflineIncomePopup.h"
#include "Data/BigDecimal.h"
#include "Engine/Event.h"
#include "UI/BasePopup.h"

namespace Engine
{
class ComponentRegistry;
class Container;
class Image;
class Text;
} // namespace Engine

namespace UI
{
class PopupsManager;
class RewardedAdButton;

// What the shop earned while the player was away: the amount, the time away of the 4-hour
// maximum with its bar, and a rewarded advertisement that pays twice the amount on top. Closing it
// asks for no interstitial.
class OfflineIncomePopup final : public BasePopup, public Core::Level::IOfflineIncomePopup
{
public:
    // Scene files: "amount", "time" (texts), "timeFill" (a filled picture), "rewardedAdButton" and
    // the popup's "close".
    static void Register(Engine::ComponentRegistry& registry);

    // Raised when the popup's advertisement was watched; the popup then closes itself.
    Engine::Event<> Rewarded;

    void SetViews(Engine::Text* amount, Engine::Text* time, Engine::Image* timeFill, RewardedAdButton* button);
    RewardedAdButton* GetRewardedAdButton() const { return _rewardedAdButton; }
    // Takes the popup registry that opens it.
    void Inject(Engine::Container& container);
    void SetPopupsManager(PopupsManager* popupsManager) { _popupsManager = popupsManager; }

    Engine::Event<>& RewardedEvent() override { return Rewarded; }
    Engine::Event<>& ClosedEvent() override { return Closed; }
    const Data::BigDecimal& Reward() const override { return _reward; }
    void SetOfflineReward(const Data::BigDecimal& reward, std::int32_t seconds, float ratio) override;
    void Open() override;

private:
    void Awake() override;
    void WireButton();
    void OnAdRewarded();

    Engine::Text* _amount = nullptr;
    Engine::Text* _time = nullptr;
    Engine::Image* _timeFill = nullptr;
    RewardedAdButton* _rewardedAdButton = nullptr;
    Data::BigDecimal _reward;
    PopupsManager* _popupsManager = nullptr;
    Engine::Subscription _buttonRewarded;
};
} // namespace UI
