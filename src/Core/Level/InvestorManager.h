#pragma once

#include "Core/Level/TimedAppearance.h"
#include "Data/BigDecimal.h"
#include "Data/ISavable.h"
#include "Data/SaveRecord.h"
#include "Engine/Event.h"
#include "Engine/IInitializable.h"
#include "Engine/ITickable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>

namespace Data
{
class Currency;
}

namespace Engine
{
class Container;
}

namespace Core::Level
{
class ICurrencyPanel;
class IInvestorPopup;
class InvestorView;

// Now and then an investor stands in the shop for a minute; a tap on him offers fifty times the
// shop's income, paid for a rewarded advertisement, or free the player's very first time. He takes
// turns with the loot-box gift: each one's leaving schedules the other's next visit. On the first
// shop he comes back by himself, and only once a store-wide upgrade has been bought.
class InvestorManager final : public Engine::IInitializable, public Engine::ITickable, public Data::ISavable
{
public:
    static constexpr std::string_view SAVE_KEY = "Core.Level.InvestorManager";
    // From one leaving (the gift's, or his own on the first shop) to his next visit, and its length.
    static constexpr float APPEARANCE_THRESHOLD = 100.0f;
    static constexpr float APPEARANCE_DURATION = 60.0f;
    // The first shop without a store-wide upgrade asks again this often.
    static constexpr double UPGRADE_RECHECK = 15.0;
    // The offer: REWARD_FACTOR x the income, and MIN_REWARD while the income is below MIN_REWARD.
    static constexpr std::int32_t REWARD_FACTOR = 50;
    static constexpr std::int32_t MIN_REWARD = 5;

    class SaveData final : public Data::SaveRecord<SaveData>
    {
    public:
        static constexpr std::string_view TYPE = "Core.Level.InvestorManager+SaveData, Core";

        // The next reward needs no advertisement: given once per player.
        bool IsFree = true;

        static constexpr auto Fields() { return std::tuple{Data::Field("IsFree", &SaveData::IsFree)}; }
    };

    struct Collaborators
    {
        TimedAppearance::Collaborators Appearance;
        // Null in a level without screens: the investor then never comes.
        IInvestorPopup* Popup = nullptr;
        std::function<Data::BigDecimal()> TotalIncome;
        Data::Currency* Currency = nullptr;
        ICurrencyPanel* CurrencyPanel = nullptr;
        std::function<std::int32_t()> CurrentLevelIndex;
        std::function<bool()> AnyUpgraded;
        // The loot-box gift's Hided; null while the level has no gift.
        Engine::Event<>* GiftHided = nullptr;
    };

    static Data::BigDecimal RewardFor(const Data::BigDecimal& totalIncome);

    // Takes the figure, the popup and the popup registry, the machines' income, the wallet and its
    // display, the level index, the store-wide upgrades, the gift, the routines and the game clock.
    void Inject(Engine::Container& container);
    void Setup(Collaborators collaborators);
    void Initialize() override;
    void Tick() override;

    // Raised when the investor comes onto the floor.
    Engine::Event<> Appeared;
    // Raised when the investor leaves: his offer taken, and again when his minute is over.
    Engine::Event<> Hided;
    // Raised with every amount paid into the wallet.
    Engine::Event<const Data::BigDecimal&> PaidOut;

    bool IsFree() const { return _isFree; }
    bool IsPresent() const { return _appearance.IsPresent(); }
    InvestorView* View() const;
    double NextAppearanceTime() const { return _appearance.NextAppearanceTime(); }

    std::unique_ptr<Data::ISaveData> Serialize() const override;
    // A record of another type, or none, leaves the free reward as it is.
    void Deserialize(const Data::ISaveData* saveData) override;
    bool IsClearable() const override { return false; }
    std::string_view SaveKey() const override { return SAVE_KEY; }

private:
    void StartAppearance();
    void UpdateAppearanceTime();
    void ShowPopup();
    void OnRewarded();

    TimedAppearance _appearance;
    IInvestorPopup* _popup = nullptr;
    std::function<Data::BigDecimal()> _totalIncome;
    Data::Currency* _currency = nullptr;
    ICurrencyPanel* _currencyPanel = nullptr;
    std::function<std::int32_t()> _currentLevelIndex;
    std::function<bool()> _anyUpgraded;
    Engine::Event<>* _giftHided = nullptr;
    bool _isFree = true;
    Engine::Subscription _clicked;
    Engine::Subscription _rewarded;
    Engine::Subscription _freeClicked;
    Engine::Subscription _giftLeft;
};
} // namespace Core::Level
