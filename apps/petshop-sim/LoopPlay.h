#pragma once

#include "Data/BigDecimal.h"
#include "Engine/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Common
{
class Game;
} // namespace Common

namespace Core::Level
{
class LevelContext;
class LoadLevelManager;
} // namespace Core::Level

namespace Engine
{
class Scene;
} // namespace Engine

namespace Sim
{
class Bot;
class ShopStats;

// The bot's play across level swaps: a bot and the shop's figures for each level it is on, rebuilt when a
// renovation brings the next level, the purchases and renovations as they happen, and the run's totals. With
// `renovations` above 0 the bot renovates whenever it can and the run ends once that many renovations have brought
// their level; at 0 it stays on its level. A new player plays by the tutorial's pointer, and its run also waits for
// the tutorial's end.
class LoopPlay
{
public:
    static constexpr double FRAMES_PER_MINUTE = 3600.0;
    // The longest wait between purchases counts only after this many minutes of a level.
    static constexpr double SETTLING_MINUTES = 10.0;

    struct Event
    {
        double Minute = 0.0;
        std::string Kind; // "machine", "upgrade" or "renovation"
        std::string Level;
        // The balance just after it, as a double for plotting.
        double Balance = 0.0;
    };

    LoopPlay(Common::Game& game, Core::Level::LoadLevelManager& loader, std::int32_t renovations,
             bool newPlayer = false);
    ~LoopPlay();
    LoopPlay(const LoopPlay&) = delete;
    LoopPlay& operator=(const LoopPlay&) = delete;

    // Takes the level the loader has open; false when there is none to play.
    bool Attach();
    // Before each frame: the bot's finger, unless a swap is under way.
    void BeforeFrame();
    // After each frame `played` (from 1): follows the shop, lets go of a level that is being swapped out and takes
    // the next one once it has opened.
    void AfterFrame(std::int64_t played);
    // The renovations asked for have all brought their level (and a new player's tutorial has ended).
    bool Done() const;

    // The level's figures; null while a swap is under way.
    const ShopStats* Stats() const { return _stats.get(); }
    std::string LevelName() const { return _levelName; }
    // Minutes from the current level's opening until every machine stood at its maximum.
    std::optional<double> AllMachinesMaxAtMinute() const { return _allMaxAt; }
    const std::vector<double>& RenovatedAtMinutes() const { return _renovatedAt; }
    // The game minute each tutorial step ended in this run, by step; none for a step not ended here.
    const std::vector<std::optional<double>>& TutorialStepAtMinute() const { return _tutorialStepAt; }
    const std::vector<Event>& Events() const { return _events; }
    std::int64_t UpgradesBought() const { return _upgradesBought; }
    std::int32_t LootBoxes() const;
    // Over every level played: money earned, customers served, pets sold, and the bot's counters.
    Data::BigDecimal Earned() const;
    std::int64_t CustomersServed() const;
    std::int64_t PetsSold() const;
    std::int64_t Taps() const;
    std::int64_t Drags() const;
    std::int64_t ButtonTaps() const;
    // The longest time between two purchases (renovations count) after a level's first SETTLING_MINUTES.
    std::optional<double> LongestPurchaseWait() const;

private:
    void Detach();
    void Note(std::string kind);

    Common::Game& _game;
    Core::Level::LoadLevelManager& _loader;
    std::int32_t _renovations;
    bool _newPlayer;
    bool _tutorialFinished = false;
    std::vector<std::optional<double>> _tutorialStepAt;
    Core::Level::LevelContext* _level = nullptr;
    Engine::Scene* _scene = nullptr;
    std::unique_ptr<ShopStats> _stats;
    std::unique_ptr<Bot> _bot;
    std::vector<Engine::Subscription> _subscriptions;
    std::string _levelName;
    double _now = 0.0;
    double _levelOpenedAt = 0.0;
    std::optional<double> _allMaxAt;
    std::vector<double> _renovatedAt;
    std::vector<double> _levelOpenings;
    std::vector<Event> _events;
    std::int64_t _upgradesBought = 0;
    std::int32_t _lootBoxes = 0;
    // What the levels left behind have done.
    Data::BigDecimal _earnedBefore;
    std::int64_t _servedBefore = 0;
    std::int64_t _soldBefore = 0;
    std::int64_t _tapsBefore = 0;
    std::int64_t _dragsBefore = 0;
    std::int64_t _buttonTapsBefore = 0;
};
} // namespace Sim
