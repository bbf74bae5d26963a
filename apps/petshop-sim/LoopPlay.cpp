/*
 * Follows one play through the levels it opens and keeps the figures that must outlast each of
 * them. AfterFrame sets the time, lets go of a level with Detach when loading begins and takes up
 * the next with Attach, while BeforeFrame lets the bot act. Subscriptions to the level's managers
 * record purchases and renovations as events. A total is the sum saved from earlier levels plus
 * the count of the present one.
 */
#include "petshop-sim/LoopPlay.h"

#include "petshop-sim/Bot.h"
#include "petshop-sim/ShopStats.h"

#include "Common/Game.h"
#include "Core/Level/GlobalUpgradesManager.h"
#include "Core/Level/LevelContext.h"
#include "Core/Level/LoadLevelManager.h"
#include "Core/Level/LootBoxesManager.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/RenovateManager.h"
#include "Core/Level/Tutorial/TutorialManager.h"
#include "Engine/Container.h"

#include <algorithm>

namespace Sim
{
LoopPlay::LoopPlay(Common::Game& game, Core::Level::LoadLevelManager& loader, std::int32_t renovations, bool newPlayer)
    : _game(game), _loader(loader), _renovations(renovations), _newPlayer(newPlayer)
{
}

// Bot and ShopStats are complete types here, which deleting them through their owning pointers
// requires.
LoopPlay::~LoopPlay() = default;

// Returns false without changing anything when no level is ready, and AfterFrame tries again on
// the next frame.
bool LoopPlay::Attach()
{
    Engine::Scene* scene = _loader.CurrentLoadedLevel();
    Core::Level::LevelContext* level = scene != nullptr ? _game.FindLevel(*scene) : nullptr;
    if (level == nullptr)
        return false;
    _level = level;
    _scene = scene;
    _levelName = _loader.Current().SceneName;
    Engine::Container& container = level->GetContainer();
    _stats = std::make_unique<ShopStats>(container);
    // A new player's run may go on past its renovations for the tutorial's end, but renovates no more.
    const bool mayRenovate = static_cast<std::int32_t>(_renovatedAt.size()) < _renovations;
    _bot = std::make_unique<Bot>(_game.Host(), container, *scene, mayRenovate, _newPlayer);
    _levelOpenedAt = _now;
    // _now only moves forward, so the openings stay sorted, as the search in LongestPurchaseWait
    // needs.
    _levelOpenings.push_back(_now);
    _allMaxAt.reset();
    auto& machines = container.Resolve<Core::Level::MachinesManager>();
    // The subscriptions capture this and belong to the level's managers; Detach drops them before
    // that level goes.
    _subscriptions.push_back(machines.AnyMachineUpgraded.SubscribeScoped([this] { Note("machine"); }));
    _subscriptions.push_back(machines.NewMachineUnlocked.SubscribeScoped([this] { Note("machine"); }));
    if (auto* upgrades = container.TryResolve<Core::Level::GlobalUpgradesManager>())
        _subscriptions.push_back(upgrades->Purchased.SubscribeScoped(
            [this](const Data::GlobalUpgrade&)
            {
                ++_upgradesBought;
                Note("upgrade");
            }));
    if (auto* renovate = container.TryResolve<Core::Level::RenovateManager>())
        _subscriptions.push_back(renovate->Renovated.SubscribeScoped(
            [this]
            {
                _renovatedAt.push_back(_now);
                Note("renovation");
            }));
    if (auto* boxes = container.TryResolve<Core::Level::LootBoxesManager>())
        _lootBoxes = boxes->LootBoxesCount();
    if (auto* tutorial = container.TryResolve<Core::Level::Tutorial::TutorialManager>())
    {
        // The list only grows, so the times of steps finished in an earlier level are kept.
        _tutorialStepAt.resize(std::max(_tutorialStepAt.size(), tutorial->StepsCount()));
        _tutorialFinished = tutorial->IsFinished();
        _subscriptions.push_back(tutorial->StepFinished.SubscribeScoped(
            [this, tutorial](std::int32_t index)
            {
                // The sign is tested before the cast, as a negative index would turn into a huge
                // one.
                if (index >= 0 && static_cast<std::size_t>(index) < _tutorialStepAt.size())
                    _tutorialStepAt[static_cast<std::size_t>(index)] = _now;
                _tutorialFinished = tutorial->IsFinished();
            }));
    }
    else
        _tutorialFinished = true;
    return true;
}

void LoopPlay::Note(std::string kind)
{
    _events.push_back(Event{_now, std::move(kind), _levelName, _stats != nullptr ? _stats->Balance().ToDouble() : 0.0});
}

// The counts are read before the bot and the stats are destroyed, and added to the sums in the
// same step, so no total drops or counts twice. Calling it with no level attached does nothing.
void LoopPlay::Detach()
{
    if (_level == nullptr)
        return;
    if (auto* boxes = _level->GetContainer().TryResolve<Core::Level::LootBoxesManager>())
        _lootBoxes = boxes->LootBoxesCount();
    _earnedBefore += _stats->Earned();
    _servedBefore += _stats->CustomersServed();
    _soldBefore += _stats->PetsSold();
    _tapsBefore += _bot->GetCounters().Taps;
    _dragsBefore += _bot->GetCounters().Drags;
    _buttonTapsBefore += _bot->GetCounters().ButtonTaps;
    _subscriptions.clear();
    _bot.reset();
    _stats.reset();
    _level = nullptr;
    _scene = nullptr;
}

void LoopPlay::BeforeFrame()
{
    // No input during loading, when the level the bot was made for is on its way out.
    if (_bot != nullptr && !_loader.IsLoading())
        _bot->BeforeFrame();
}

void LoopPlay::AfterFrame(std::int64_t played)
{
    // Set before Attach, which takes it as the time the level opened. The cast keeps the fraction
    // of a minute.
    _now = static_cast<double>(played) / FRAMES_PER_MINUTE;
    // The old level goes within the swap: let go of it before its container does.
    if (_level != nullptr && _loader.IsLoading())
        Detach();
    if (_level == nullptr)
    {
        if (!_loader.IsLoading())
            Attach();
        return;
    }
    _stats->Poll();
    // Kept from the first frame on which it holds, in minutes since this level opened.
    if (!_allMaxAt && _stats->AllMachinesMax())
        _allMaxAt = _now - _levelOpenedAt;
}

bool LoopPlay::Done() const
{
    // Asks for an attached level too, so the play ends in the level after the last renovation and
    // not during its loading. With 0 renovations it is never done.
    return _renovations > 0 && static_cast<std::int32_t>(_renovatedAt.size()) >= _renovations && _level != nullptr &&
           (!_newPlayer || _tutorialFinished);
}

std::int32_t LoopPlay::LootBoxes() const
{
    if (_level != nullptr)
        if (auto* boxes = _level->GetContainer().TryResolve<Core::Level::LootBoxesManager>())
            return boxes->LootBoxesCount();
    // Between levels the count that Detach saved is the answer.
    return _lootBoxes;
}

Data::BigDecimal LoopPlay::Earned() const { return _earnedBefore + (_stats ? _stats->Earned() : Data::BigDecimal()); }
std::int64_t LoopPlay::CustomersServed() const { return _servedBefore + (_stats ? _stats->CustomersServed() : 0); }
std::int64_t LoopPlay::PetsSold() const { return _soldBefore + (_stats ? _stats->PetsSold() : 0); }
std::int64_t LoopPlay::Taps() const { return _tapsBefore + (_bot ? _bot->GetCounters().Taps : 0); }
std::int64_t LoopPlay::Drags() const { return _dragsBefore + (_bot ? _bot->GetCounters().Drags : 0); }
std::int64_t LoopPlay::ButtonTaps() const { return _buttonTapsBefore + (_bot ? _bot->GetCounters().ButtonTaps : 0); }

// Looks at the gaps between neighbouring events of any kind; with fewer than two events, or no gap
// that counts, the result is empty.
std::optional<double> LoopPlay::LongestPurchaseWait() const
{
    std::optional<double> longest;
    for (std::size_t i = 1; i < _events.size(); ++i)
    {
        // A wait counts in the level where it ends, once that level has settled.
        const double end = _events[i].Minute;
        // Finds the first opening after the event, so the one before it is the event's level. With
        // openings at 0 and 30, an event at 42 belongs to the level opened at 30.
        const auto opened = std::upper_bound(_levelOpenings.begin(), _levelOpenings.end(), end);
        const double levelStart = opened == _levelOpenings.begin() ? 0.0 : *(opened - 1);
        // The second test drops gaps that span a level change: with the level opened at 30, the
        // gap from 28 to 42 does not count.
        if (end - levelStart <= SETTLING_MINUTES || _events[i - 1].Minute < levelStart)
            continue;
        const double wait = end - _events[i - 1].Minute;
        if (!longest || wait > *longest)
            longest = wait;
    }
    return longest;
}
} // namespace Sim
