#pragma once

#include "Engine/Event.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <ostream>

namespace Common
{
class Game;
}

namespace Core::Level
{
class BoostManager;
class LevelContext;
} // namespace Core::Level

namespace Sim
{
// The boosts' part of a headless run's summary, per kind (income, cashier, machine): the rewards taken and the game
// seconds the stat was doubled, over every level played.
struct SimBoostReport
{
    static constexpr std::array<const char*, 3> KINDS = {"income", "cashier", "machine"};

    std::array<std::int64_t, 3> Taken{};
    std::array<double, 3> SecondsBoosted{};

    // After each frame: follows the boosts of the level open now, across level swaps, and counts the frame's game
    // time for every boost that is on.
    void Follow(Common::Game& game);
    // "boosts_taken" and "seconds_boosted" ({"income", "cashier", "machine"}).
    void AddTo(nlohmann::ordered_json& json) const;
    void WriteText(std::ostream& out) const;

private:
    const Core::Level::LevelContext* _level = nullptr;
    std::array<const Core::Level::BoostManager*, 3> _boosts{};
    std::array<Engine::Subscription, 3> _rewarded;
};
} // namespace Sim
