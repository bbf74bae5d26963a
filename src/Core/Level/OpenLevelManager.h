#pragma once

#include "Core/Level/IStartBonus.h"
#include "Data/BigDecimal.h"
#include "Engine/Task.h"

namespace Data
{
class Currency;
}

namespace Engine
{
class Container;
class TaskOwner;
} // namespace Engine

namespace Common
{
class AnalyticManager;
class IGameReports;
} // namespace Common

namespace Core::Level
{
class IOpenLevelScreen;
class IPopupsState;
class IRateUsPrompt;
class LoadLevelManager;

// The opening of a level that starts without progress: the start money, the level's greeting, the level start
// reported to analytics and the publisher's services, and, once the player has closed every popup, the rating prompt.
class OpenLevelManager final : public IStartBonus
{
public:
    explicit OpenLevelManager(Data::BigDecimal startMoney) : _startMoney(std::move(startMoney)) {}

    // The wallet and the level's routines; the level loader, analytics, the game reports, the greeting, the open
    // popups and the rating prompt when there are.
    void Inject(Engine::Container& container);
    // Runs as a routine of the level: everything up to the wait for the popups happens at once.
    void GrantStartBonus() override;

    const Data::BigDecimal& StartMoney() const { return _startMoney; }

private:
    Engine::Task<> GrantStartBonusRoutine();

    Data::BigDecimal _startMoney;
    Data::Currency* _currency = nullptr;
    Engine::TaskOwner* _tasks = nullptr;
    LoadLevelManager* _levels = nullptr;
    Common::AnalyticManager* _analytics = nullptr;
    Common::IGameReports* _reports = nullptr;
    IOpenLevelScreen* _screen = nullptr;
    IPopupsState* _popups = nullptr;
    IRateUsPrompt* _rateUs = nullptr;
};
} // namespace Core::Level
