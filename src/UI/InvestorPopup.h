#pragma once

#include "Core/Level/IInvestorPopup.h"
#include "Core/Level/IRewardedOfferPopup.h"
#include "Data/BigDecimal.h"
#include "Engine/Event.h"
#include "UI/BaseRewardedAdPopup.h"

namespace Engine
{
class Button;
class ComponentRegistry;
class Container;
class Text;
} // namespace Engine

namespace UI
{
class PopupsManager;

// The investor's offer: "+" and the amount, taken for a rewarded advertisement, or with the free
// button the player's first time (the advertisement's button then stands aside).
// It is also one of the rewarded offers the boost popups never open over.
class InvestorPopup final : public BaseRewardedAdPopup,
                            public Core::Level::IInvestorPopup,
                            public Core::Level::IRewardedOfferPopup
{
public:
    // Scene files: "amount" (text), "free" (button), "rewardedAdButton" and the popup's "close".
    static void Register(Engine::ComponentRegistry& registry);

    // Raised when the free button was pressed; the popup then closes as rewarded.
    Engine::Event<> FreeClicked;

    void SetViews(Engine::Text* amount, Engine::Button* free);
    Engine::Button* FreeButton() const { return _free; }
    // Takes the popup registry that opens it.
    void Inject(Engine::Container& container);
    void SetPopupsManager(PopupsManager* popupsManager) { _popupsManager = popupsManager; }

    // The base's, then the free button.
    void Initialize() override;
    void SetAmount(const Data::BigDecimal& amount, bool free) override;
    const Data::BigDecimal& Amount() const override { return _amountValue; }
    Engine::Event<>& RewardedEvent() override { return Rewarded; }
    Engine::Event<>& FreeClickedEvent() override { return FreeClicked; }
    void Open() override;
    Engine::Event<>& ClosedEvent() override { return Closed; }
    bool IsOpen() const override;

private:
    void OnFreeClicked();

    Engine::Text* _amount = nullptr;
    Engine::Button* _free = nullptr;
    Data::BigDecimal _amountValue;
    PopupsManager* _popupsManager = nullptr;
    Engine::Subscription _freeClick;
};
} // namespace UI
