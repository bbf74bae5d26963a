/*
 * Adds up the boost rewards taken and the game time spent boosted over a whole run, then prints
 * both. Follow binds to the managers of the open level, binds again when the level changes, and
 * adds the current frame to the totals; nothing here resets these, so they carry on from level to
 * level. AddTo and WriteText read the totals by the same index as KINDS.
 */
#include "petshop-sim/SimBoostReport.h"

#include "Common/Game.h"
#include "Core/Level/CashierBoostManager.h"
#include "Core/Level/IncomeBoostManager.h"
#include "Core/Level/LevelContext.h"
#include "Core/Level/MachineBoostManager.h"
#include "Engine/Clock.h"
#include "Engine/Container.h"
#include "Engine/GameHost.h"
#include "Engine/Runtime.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace Sim
{
void SimBoostReport::Follow(Common::Game& game)
{
    Core::Level::LevelContext* level = game.CurrentLevel();
    if (level != _level)
    {
        _level = level;
        _boosts = {};
        // Lets go of the handles held for the previous level before new ones are made.
        _rewarded = {};
        if (level != nullptr)
        {
            Engine::Container& container = level->GetContainer();
            // The order must be that of KINDS, because the index picks the slot in Taken and
            // SecondsBoosted and the printed name. A level may lack a manager; its slot then stays
            // null and is skipped.
            std::array<Core::Level::BoostManager*, 3> boosts = {
                container.TryResolve<Core::Level::IncomeBoostManager>(),
                container.TryResolve<Core::Level::CashierBoostManager>(),
                container.TryResolve<Core::Level::MachineBoostManager>()};
            for (std::size_t i = 0; i < boosts.size(); ++i)
            {
                _boosts[i] = boosts[i];
                // The handler keeps this, so the report must not move while the subscriptions
                // live.
                if (boosts[i] != nullptr)
                    _rewarded[i] = boosts[i]->Rewarded.SubscribeScoped([this, i] { ++Taken[i]; });
            }
        }
    }
    // Adds the length of the latest frame on each call, so a second call for one frame would count
    // it twice.
    const double frame = game.Host().GetRuntime().GetClock().Frame().DeltaTime;
    for (std::size_t i = 0; i < _boosts.size(); ++i)
        if (_boosts[i] != nullptr && _boosts[i]->IsApplied())
            SecondsBoosted[i] += frame;
}

void SimBoostReport::AddTo(nlohmann::ordered_json& json) const
{
    nlohmann::ordered_json taken;
    nlohmann::ordered_json seconds;
    for (std::size_t i = 0; i < KINDS.size(); ++i)
    {
        taken[KINDS[i]] = Taken[i];
        // Kept to a tenth of a second: 12.34 becomes 12.3.
        seconds[KINDS[i]] = std::round(SecondsBoosted[i] * 10.0) / 10.0;
    }
    json["boosts_taken"] = taken;
    json["seconds_boosted"] = seconds;
}

void SimBoostReport::WriteText(std::ostream& out) const
{
    out << "boosts taken:";
    for (std::size_t i = 0; i < KINDS.size(); ++i)
        out << fmt::format(" {} {} ({:.0f} s)", KINDS[i], Taken[i], SecondsBoosted[i]);
    out << '\n';
}
} // namespace Sim
