/*
 * Presents the investor's offer and lets it be taken either by advertisement or by the free
 * button. SetAmount decides which of the two buttons is visible, Initialize wires the free one,
 * and a press on it ends in the same rewarded close as a watched advertisement. Opening goes
 * through the popups manager.
 */
#include "UI/InvestorPopup.h"

#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "UI/PopupsManager.h"
#include "UI/RewardedAdButton.h"

#include <string>

namespace UI
{
void InvestorPopup::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<InvestorPopup>("InvestorPopup",
                                     [](InvestorPopup& popup, Engine::ComponentParams& params)
                                     {
                                         BaseRewardedAdPopup::ReadFields(popup, params);
                                         params.Reference("amount", popup._amount);
                                         params.Reference("free", popup._free);
                                     });
}

void InvestorPopup::SetViews(Engine::Text* amount, Engine::Button* free)
{
    _amount = amount;
    _free = free;
}

void InvestorPopup::Inject(Engine::Container& container) { _popupsManager = container.TryResolve<PopupsManager>(); }

void InvestorPopup::Initialize()
{
    BaseRewardedAdPopup::Initialize();
    if (_free != nullptr)
        _freeClick = _free->OnClick.SubscribeScoped([this] { OnFreeClicked(); });
}

void InvestorPopup::SetAmount(const Data::BigDecimal& amount, bool free)
{
    _amountValue = amount;
    if (_amount != nullptr)
    {
        // Prefixed in place: g++ 12 at -O3 warns falsely on "+" + text.
        std::string text = amount.ToString();
        text.insert(text.begin(), '+');
        _amount->SetText(text);
    }
    // A popup without a free button keeps its advertisement button even when free is true, so the
    // offer can still be taken.
    if (_free != nullptr)
        _free->Owner().SetActive(free);
    // One way to take it at a time: the free button stands where the advertisement's would.
    if (RewardedAdButton* button = GetRewardedAdButton())
        button->Owner().SetActive(!free || _free == nullptr);
}

void InvestorPopup::Open() { PopupsManager::Open(_popupsManager, *this); }

bool InvestorPopup::IsOpen() const
{
    // Without a manager the object's own active flag is the only record of being open.
    return _popupsManager != nullptr ? _popupsManager->IsOpen(*this) : Owner().ActiveSelf();
}

void InvestorPopup::OnFreeClicked()
{
    // Raised before Close, so listeners of the free press run ahead of anything that closing sets
    // off.
    FreeClicked.Raise();
    // Taken: closing asks for no interstitial.
    _rewarded = true;
    Close();
}
} // namespace UI
