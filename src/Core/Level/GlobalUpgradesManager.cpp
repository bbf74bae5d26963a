/*
 * Tracks which of the level's one-time upgrades are bought and turns each purchase into its
 * effect. A click passes the bought check and the wallet before ApplyUpgrade sets the flag, drops
 * the upgrade from the unbought list, hides its line and changes seats, cashiers or stats. Loading
 * a save uses the same ApplyUpgrade without charging. Titles are the key throughout, so two
 * upgrades of one level must not share one. Initialize resets the flags, so Deserialize has to
 * come after it.
 */
#include "Core/Level/GlobalUpgradesManager.h"

#include "Core/Level/CashiersManager.h"
#include "Core/Level/IGlobalUpgradesButton.h"
#include "Core/Level/IGlobalUpgradesScreen.h"
#include "Core/Level/SeatsManager.h"
#include "Core/Level/StatsManager.h"
#include "Data/Currency.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/Container.h"

#include <algorithm>

namespace Core::Level
{
namespace
{
const Data::SaveDataRegistry::Registration<GlobalUpgradesManager::SaveData> REGISTERED;

// The factor is captured by value because the returned function outlives this call.
StatsManager::Change Times(float factor)
{
    return [factor](float value) { return value * factor; };
}
} // namespace

GlobalUpgradesManager::GlobalUpgradesManager(Data::GlobalUpgradesData data) : _data(std::move(data)) {}

void GlobalUpgradesManager::Inject(Engine::Container& container)
{
    _stats = &container.Resolve<StatsManager>();
    _cashiers = &container.Resolve<CashiersManager>();
    _seats = &container.Resolve<SeatsManager>();
    _currency = &container.Resolve<Data::Currency>();
    _screen = container.TryResolve<IGlobalUpgradesScreen>();
    _button = container.TryResolve<IGlobalUpgradesButton>();
}

void GlobalUpgradesManager::Initialize()
{
    _upgrades.clear();
    _notPurchasedUpgrades.clear();
    for (const Data::GlobalUpgrade& upgrade : _data.Upgrades)
    {
        _upgrades.emplace_back(upgrade, false);
        _notPurchasedUpgrades.push_back(upgrade);
    }
    if (_screen != nullptr)
    {
        _screen->Initialize(_data.Upgrades);
        _upgradeClicked = _screen->UpgradeClicked().SubscribeScoped([this](const Data::GlobalUpgrade& upgrade)
                                                                    { OnUpgradeClicked(upgrade); });
    }
    _softChanged = _currency->SoftChanged.SubscribeScoped([this](const Data::SoftBalance&) { UpdateButton(); });
    UpdateButton();
}

void GlobalUpgradesManager::Dispose()
{
    _softChanged.Reset();
    _upgradeClicked.Reset();
}

bool GlobalUpgradesManager::CanUpgrade() const
{
    const Data::SoftBalance balance = _currency->Balance();
    // Each price is held against the whole balance on its own: with a balance of 100, prices of 80
    // and 90 both count although only one can be bought.
    return std::ranges::any_of(_notPurchasedUpgrades,
                               [&balance](const Data::GlobalUpgrade& upgrade) { return upgrade.Price() <= balance; });
}

bool GlobalUpgradesManager::AnyUpgraded() const
{
    return std::ranges::any_of(_upgrades, [](const auto& entry) { return entry.second; });
}

bool GlobalUpgradesManager::IsBought(std::string_view title) const
{
    return std::ranges::any_of(_upgrades,
                               [title](const auto& entry) { return entry.second && entry.first.Title == title; });
}

void GlobalUpgradesManager::UpdateButton()
{
    if (_button != nullptr)
        _button->UpdateView(CanUpgrade());
}

void GlobalUpgradesManager::OnUpgradeClicked(const Data::GlobalUpgrade& upgrade)
{
    // A line is hidden once bought, but a one-time upgrade is never charged twice whatever asks.
    if (IsBought(upgrade.Title))
        return;
    if (!_currency->TryToSpend(upgrade.Price()))
        return;
    UpdateButton();
    ApplyUpgrade(upgrade, false);
    // Again now that it is bought: the mark must not offer an upgrade that is no longer there.
    UpdateButton();
    // Raised last, so listeners find the upgrade already bought and its effect applied.
    Purchased.Raise(upgrade);
}

float GlobalUpgradesManager::NewCashierSpeed() const
{
    // Bought values add up: 1.5 and 2 give 3.5. With none bought the sum stays 0, which is no
    // usable speed factor, so 1 is returned.
    float sum = 0.0f;
    for (const auto& [upgrade, bought] : _upgrades)
        if (bought && upgrade.Type == Data::GlobalUpgradeType::CashierSpeed)
            sum += upgrade.Value;
    return sum == 0.0f ? 1.0f : sum;
}

void GlobalUpgradesManager::ApplyUpgrade(const Data::GlobalUpgrade& upgrade, bool fromDeserialize)
{
    for (auto& entry : _upgrades)
        if (entry.first.Title == upgrade.Title)
        {
            entry.second = true;
            break;
        }
    // Both lists must change together: CanUpgrade reads this one, while IsBought and Serialize
    // read the flags.
    const auto notPurchased = std::ranges::find(_notPurchasedUpgrades, upgrade.Title, &Data::GlobalUpgrade::Title);
    if (notPurchased != _notPurchasedUpgrades.end())
        _notPurchasedUpgrades.erase(notPurchased);
    if (_screen != nullptr)
        _screen->HideUpgrade(upgrade);

    switch (upgrade.Type)
    {
    case Data::GlobalUpgradeType::AddSeatForCustomer:
        // Restored seats come back with the seats' own record.
        if (!fromDeserialize)
            _seats->UnlockSeat(upgrade.Count());
        break;
    case Data::GlobalUpgradeType::AddCashier:
        // The speed is passed as a function, so it is worked out when called and includes speed
        // upgrades bought in the meantime.
        if (!fromDeserialize)
            _cashiers->AddCashier(upgrade.Count(), [this] { return NewCashierSpeed(); });
        break;
    case Data::GlobalUpgradeType::AllIncome:
        _stats->Set(Data::StatType::Income, Times(upgrade.Value));
        break;
    case Data::GlobalUpgradeType::MachineIncome:
        _stats->Set(upgrade.MachineType, Data::StatType::Income, Times(upgrade.Value));
        break;
    case Data::GlobalUpgradeType::MachineProduce:
        // The stat is a time, so a value below 1 makes the machine faster: 0.5 halves the time.
        _stats->Set(upgrade.MachineType, Data::StatType::ProduceTime, Times(upgrade.Value));
        break;
    case Data::GlobalUpgradeType::CashierSpeed:
        _stats->Set(Data::StatType::Speed, Times(upgrade.Value));
        break;
    }
}

std::unique_ptr<Data::ISaveData> GlobalUpgradesManager::Serialize() const
{
    auto record = std::make_unique<SaveData>();
    for (const auto& [upgrade, bought] : _upgrades)
        if (bought)
            record->PurchasedUpgrades.push_back(upgrade.Title);
    return record;
}

void GlobalUpgradesManager::Deserialize(const Data::ISaveData* saveData)
{
    const auto* record = dynamic_cast<const SaveData*>(saveData);
    if (record == nullptr)
        return;
    for (const std::string& title : record->PurchasedUpgrades)
    {
        // A title listed twice would replay its stat change twice.
        if (IsBought(title))
            continue;
        // Taken from _data rather than _notPurchasedUpgrades, because ApplyUpgrade erases from the
        // latter while still using the reference.
        const auto found = std::ranges::find(_data.Upgrades, title, &Data::GlobalUpgrade::Title);
        if (found != _data.Upgrades.end())
            ApplyUpgrade(*found, true);
    }
    // Runs after the loop because it adds up the flags set there. It reads the cashiers' count as
    // it stands now, so cashiers restored later would be taken for missing.
    PlaceUnopenedCashiers();
    UpdateButton();
}

void GlobalUpgradesManager::PlaceUnopenedCashiers()
{
    // The cashiers' record counts only cashiers whose box was opened; one paid for and still in its box
    // would be lost, so its box is placed again.
    std::int32_t paid = 0;
    for (const auto& [upgrade, bought] : _upgrades)
        if (bought && upgrade.Type == Data::GlobalUpgradeType::AddCashier)
            paid += upgrade.Count();
    // One cashier is left out as not bought. With 3 paid for, a count of 2 and 1 waiting in a box,
    // hired is 2 - 1 + 1 = 2, so 1 is missing.
    const auto hired = static_cast<std::int32_t>(_cashiers->CashiersCount()) - 1 + _cashiers->WaitingInBoxes();
    // Capped by the free places: with 2 missing and 1 place free, 1 box is added. Zero or less
    // adds nothing.
    const std::int32_t missing = std::min(paid - hired, _cashiers->FreePlacesCount());
    if (missing > 0)
        _cashiers->AddCashier(missing, [this] { return NewCashierSpeed(); });
}
} // namespace Core::Level
