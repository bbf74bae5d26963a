#pragma once

#include "Data/BigDecimal.h"
#include "Data/ISavable.h"
#include "Data/SaveRecord.h"
#include "Engine/Event.h"
#include "Engine/IInitializable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>

namespace Data
{
class Currency;
}

namespace Engine
{
class Container;
class IWallClock;
} // namespace Engine

namespace Core::Level
{
class ICurrencyPanel;
class IOfflineIncomePopup;

// Pays for the time the shop was closed: the machines' income for up to four hours, offered in a
// popup when the save is restored. Closing the popup collects the amount; watching its rewarded
// advertisement pays twice the amount on top. The moment of leaving is the save's.
class OfflineIncomeManager final : public Data::ISavable, public Engine::IInitializable
{
public:
    static constexpr std::string_view SAVE_KEY = "Core.Level.OfflineIncomeManager";
    // The longest absence that is paid, and the shortest.
    static constexpr std::int32_t MAX_AFK_TIME = 14400;
    static constexpr std::int32_t MIN_AFK_TIME = 60;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

    class SaveData final : public Data::SaveRecord<SaveData>
    {
    public:
        static constexpr std::string_view TYPE = "Core.Level.OfflineIncomeManager+SaveData, Core";

        // Local date and time of leaving, in ticks; 0: nothing to check.
        std::int64_t LeaveTime = 0;

        static constexpr auto Fields() { return std::tuple{Data::Field("LeaveTime", &SaveData::LeaveTime)}; }
    };

    // Whole seconds away, cut toward zero, MAX_AFK_TIME from 14,401 s on; negative when the clock
    // went back. Worked out in 64 bits without overflow, whatever the two moments.
    static std::int64_t AwaySeconds(std::int64_t leaveTime, std::int64_t now);
    // CeilSmall(totalIncome / 60 x seconds).
    static Data::BigDecimal RewardFor(const Data::BigDecimal& totalIncome, std::int64_t seconds);

    struct Collaborators
    {
        // The machines' income per minute.
        std::function<Data::BigDecimal()> TotalIncome;
        Data::Currency* Currency = nullptr;
        const Engine::IWallClock* WallClock = nullptr;
        // Null in a level without screens: an absence is then paid at once.
        IOfflineIncomePopup* Popup = nullptr;
        ICurrencyPanel* CurrencyPanel = nullptr;
    };

    // Takes the machines' income, the wallet, the wall clock and, when the level has screens, the
    // popup and the wallet's display.
    void Inject(Engine::Container& container);
    void Setup(Collaborators collaborators);
    void Initialize() override;

    // The reward offered and not yet paid in full (the popup is open).
    bool HasUnpaidReward() const { return _unpaidLeaveTime.has_value(); }
    // Everything paid in this level.
    const Data::BigDecimal& Paid() const { return _paid; }
    // Raised once a reward is offered: the amount and the seconds away.
    Engine::Event<const Data::BigDecimal&, std::int32_t> Offered;
    // Raised with each amount paid into the wallet.
    Engine::Event<const Data::BigDecimal&> PaidOut;

    // The leave time is now, unless a reward is still unpaid: then the original one, so the
    // absence is offered again at the next start.
    std::unique_ptr<Data::ISaveData> Serialize() const override;
    // An offline income record checks the absence at once; any other record is ignored.
    void Deserialize(const Data::ISaveData* saveData) override;
    bool IsClearable() const override { return false; }
    std::string_view SaveKey() const override { return SAVE_KEY; }

private:
    void CheckOfflineIncome();
    void ApplyReward(const Data::BigDecimal& amount);
    void OnRewarded();
    void OnPopupClosed();

    std::function<Data::BigDecimal()> _totalIncome;
    Data::Currency* _currency = nullptr;
    const Engine::IWallClock* _wallClock = nullptr;
    IOfflineIncomePopup* _popup = nullptr;
    ICurrencyPanel* _currencyPanel = nullptr;
    std::int64_t _leaveTime = 0;
    std::optional<std::int64_t> _unpaidLeaveTime;
    Data::BigDecimal _paid;
    Engine::Subscription _rewarded;
    Engine::Subscription _closed;
};
} // namespace Core::Level
