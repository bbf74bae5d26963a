#pragma once

#include "Core/Level/BoostKind.h"
#include "Data/ISavable.h"
#include "Data/SaveRecord.h"
#include "Data/StatType.h"
#include "Engine/Event.h"
#include "Engine/IInitializable.h"
#include "Engine/ITickable.h"

#include <cstdint>
#include <string_view>
#include <tuple>

namespace Engine
{
class Clock;
class Container;
class IWallClock;
} // namespace Engine

namespace Core::Level
{
class CashiersManager;
class IBoostButton;
class IBoostPopup;
class MachinesManager;
class StatsManager;

// A timed boost: doubles one stat of the whole store for a while after a rewarded advertisement, watched from its
// heads-up button or its popup. The end is a wall-clock moment, saved, so a boost runs on while the game is closed
// and across shops. The button is offered now and then on the game clock and shows the time left while it runs.
class BoostManager : public Engine::IInitializable, public Engine::ITickable, public Data::ISavable
{
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    // How long an unanswered offer stays on screen, how often it comes back and how often the view refreshes
    // (game seconds).
    static constexpr double OFFER_BOOST_TIME = 15.0;
    static constexpr double OFFER_INTERVAL = 90.0;
    static constexpr double UPDATE_INTERVAL = 0.1;

    // The record of every boost; Owner names its "$type" marker (Owner::SAVE_TYPE).
    template <typename Owner> class SaveData final : public Data::SaveRecord<SaveData<Owner>>
    {
    public:
        static constexpr std::string_view TYPE = Owner::SAVE_TYPE;

        // The end of the boost, local date and time in ticks; 0 when never boosted.
        std::int64_t BoostEndTime = 0;

        static constexpr auto Fields() { return std::tuple{Data::Field("BoostEndTime", &SaveData::BoostEndTime)}; }
    };

    struct Collaborators
    {
        StatsManager* Stats = nullptr;
        CashiersManager* Cashiers = nullptr;
        MachinesManager* Machines = nullptr;
        const Engine::Clock* GameClock = nullptr;
        const Engine::IWallClock* WallClock = nullptr;
        // Null in a level without screens: the boost then only comes back from a save.
        IBoostButton* Button = nullptr;
        IBoostPopup* Popup = nullptr;
    };

    // Takes the stats, the cashiers, the machines, both clocks and, when the level has screens, its button and popup.
    void Inject(Engine::Container& container);
    void Setup(Collaborators collaborators);
    void Initialize() override;
    void Tick() override;

    virtual BoostKind Kind() const = 0;
    // The length one reward adds, in wall-clock ticks.
    virtual std::int64_t BonusDuration() const = 0;
    virtual Data::StatType BoostedStat() const = 0;
    // Game seconds from the level's start to the first offer.
    virtual double OfferStartShow() const = 0;

    bool IsActive() const;
    // The end time minus now, in ticks: negative or zero when not active.
    std::int64_t ActiveTimeLeft() const;
    // Whether the stat is doubled now. It follows IsActive, but only at the refreshes: the wall clock may pass the end
    // between two of them.
    bool IsApplied() const { return _applied; }
    std::int64_t BoostEndTime() const { return _boostEndTime; }
    // When the button was last offered, in game seconds.
    double ShownOfferTime() const { return _shownOfferTime; }
    IBoostPopup* Popup() const { return _popup; }

    // Raised after every reward, from the button or the popup.
    Engine::Event<> Rewarded;

    void Deserialize(const Data::ISaveData* saveData) override;
    bool IsClearable() const override { return false; }

protected:
    BoostManager() = default;

    CashiersManager& Cashiers() const { return *_cashiers; }
    MachinesManager& Machines() const { return *_machines; }
    // The boost's effect on the floor (glows on cashiers or machines); none by default.
    virtual void ActivateBoostFX(bool /*isActive*/) {}
    // The end time a record of this boost holds, or null for a record of another kind.
    virtual const std::int64_t* EndTimeIn(const Data::ISaveData* saveData) const = 0;

    template <typename Owner> static const std::int64_t* EndTimeOf(const Data::ISaveData* saveData)
    {
        const auto* record = dynamic_cast<const SaveData<Owner>*>(saveData);
        return record != nullptr ? &record->BoostEndTime : nullptr;
    }
    template <typename Owner> std::unique_ptr<Data::ISaveData> RecordOf() const
    {
        auto record = std::make_unique<SaveData<Owner>>();
        record->BoostEndTime = _boostEndTime;
        return record;
    }

private:
    void ApplyBoost();
    void RemoveBoost();
    void OnRewarded();
    void OnBeforeCashierCreated();
    void OnCashierCreated();
    void TryRemoveBoost(bool active);
    void TickOfferBoost(bool active, double now);
    double GameTime() const;
    std::int64_t TimeLeftAt(std::int64_t now) const;

    StatsManager* _stats = nullptr;
    CashiersManager* _cashiers = nullptr;
    MachinesManager* _machines = nullptr;
    const Engine::Clock* _gameClock = nullptr;
    const Engine::IWallClock* _wallClock = nullptr;
    IBoostButton* _button = nullptr;
    IBoostPopup* _popup = nullptr;

    std::int64_t _boostEndTime = 0;
    double _nextUpdateTime = 0.0;
    bool _lastActive = false;
    // The doubling is on the holders: its own state, so it is taken off exactly once whatever the clock does.
    bool _applied = false;
    double _nextShowOfferTime = 0.0;
    double _shownOfferTime = 0.0;
    Engine::Subscription _beforeCashierCreated;
    Engine::Subscription _cashierCreated;
    Engine::Subscription _buttonRewarded;
    Engine::Subscription _popupRewarded;
};
} // namespace Core::Level
