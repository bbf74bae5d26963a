#pragma once

#include "Data/GlobalUpgradesData.h"
#include "Data/ISavable.h"
#include "Data/SaveRecord.h"
#include "Engine/Event.h"
#include "Engine/IDisposable.h"
#include "Engine/IInitializable.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Data
{
class BigDecimal;
class Currency;
} // namespace Data

namespace Engine
{
class Container;
} // namespace Engine

namespace Core::Level
{
class CashiersManager;
class IGlobalUpgradesButton;
class IGlobalUpgradesScreen;
class SeatsManager;
class StatsManager;

// The level's one-time store-wide upgrades: which are bought, charging for them, their effects on seats, cashiers
// and stats, the screen button's mark, and the bought ones saved by title.
class GlobalUpgradesManager final : public Engine::IInitializable, public Engine::IDisposable, public Data::ISavable
{
public:
    static constexpr std::string_view SAVE_KEY = "Core.Level.GlobalUpgradesManager";

    class SaveData final : public Data::SaveRecord<SaveData>
    {
    public:
        static constexpr std::string_view TYPE = "Core.Level.GlobalUpgradesManager+SaveData, Core";

        // Titles of the bought upgrades, in the level's order.
        std::vector<std::string> PurchasedUpgrades;

        static constexpr auto Fields()
        {
            return std::tuple{Data::Field("PurchasedUpgrades", &SaveData::PurchasedUpgrades)};
        }
    };

    explicit GlobalUpgradesManager(Data::GlobalUpgradesData data);
    GlobalUpgradesManager(const GlobalUpgradesManager&) = delete;
    GlobalUpgradesManager& operator=(const GlobalUpgradesManager&) = delete;

    // Stats, cashiers, seats and the wallet; the screen and its button when the level has them.
    void Inject(Engine::Container& container);
    // Nothing bought; fills the screen, listens to it and to the wallet, and shows the button's state.
    void Initialize() override;
    void Dispose() override;

    // Some upgrade not bought yet costs no more than the balance.
    bool CanUpgrade() const;
    // At least one upgrade is bought.
    bool AnyUpgraded() const;
    bool IsBought(std::string_view title) const;
    const std::vector<Data::GlobalUpgrade>& NotPurchasedUpgrades() const { return _notPurchasedUpgrades; }
    const Data::GlobalUpgradesData& Data() const { return _data; }

    // Buys the upgrade when the wallet covers its price; silent otherwise, and for one already bought.
    void OnUpgradeClicked(const Data::GlobalUpgrade& upgrade);
    // Marks it bought and applies its effect; restoring replays stat changes but adds no seats or cashiers.
    void ApplyUpgrade(const Data::GlobalUpgrade& upgrade, bool fromDeserialize);

    // Raised after an upgrade is bought (not when restored).
    Engine::Event<const Data::GlobalUpgrade&> Purchased;

    std::unique_ptr<Data::ISaveData> Serialize() const override;
    // Applies each saved title once; unknown titles are skipped. Cashiers paid for whose box was never opened get
    // their boxes again.
    void Deserialize(const Data::ISaveData* saveData) override;
    bool IsClearable() const override { return true; }
    std::string_view SaveKey() const override { return SAVE_KEY; }

private:
    // The speed factor of a cashier added now: the sum of the bought CashierSpeed values, or 1 when none.
    float NewCashierSpeed() const;
    void UpdateButton();
    void PlaceUnopenedCashiers();

    Data::GlobalUpgradesData _data;
    // Every upgrade of the level with its bought flag, in the level's order.
    std::vector<std::pair<Data::GlobalUpgrade, bool>> _upgrades;
    std::vector<Data::GlobalUpgrade> _notPurchasedUpgrades;
    StatsManager* _stats = nullptr;
    CashiersManager* _cashiers = nullptr;
    SeatsManager* _seats = nullptr;
    Data::Currency* _currency = nullptr;
    IGlobalUpgradesScreen* _screen = nullptr;
    IGlobalUpgradesButton* _button = nullptr;
    Engine::Subscription _softChanged;
    Engine::Subscription _upgradeClicked;
};
} // namespace Core::Level
