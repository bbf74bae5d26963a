/*
 * Runs the opening steps of a fresh level as one coroutine: money first, then greeting and start
 * reports, then a wait for the popups, then the rating prompt. Inject must come first, because the
 * wallet and the task owner are used unchecked; the other collaborators may be null, and their
 * step is then skipped.
 */
#include "Core/Level/OpenLevelManager.h"

#include "Common/AnalyticManager.h"
#include "Common/IGameReports.h"
#include "Core/Level/IOpenLevelScreen.h"
#include "Core/Level/IPopupsState.h"
#include "Core/Level/IRateUsPrompt.h"
#include "Core/Level/LoadLevelManager.h"
#include "Data/Currency.h"
#include "Engine/Container.h"
#include "Engine/TaskOwner.h"
#include "Engine/Wait.h"

namespace Core::Level
{
void OpenLevelManager::Inject(Engine::Container& container)
{
    _currency = &container.Resolve<Data::Currency>();
    _tasks = &container.Resolve<Engine::TaskOwner>();
    _levels = container.TryResolve<LoadLevelManager>();
    _analytics = container.TryResolve<Common::AnalyticManager>();
    _reports = container.TryResolve<Common::IGameReports>();
    _screen = container.TryResolve<IOpenLevelScreen>();
    _popups = container.TryResolve<IPopupsState>();
    _rateUs = container.TryResolve<IRateUsPrompt>();
}

void OpenLevelManager::GrantStartBonus() { _tasks->Start(GrantStartBonusRoutine()); }

Engine::Task<> OpenLevelManager::GrantStartBonusRoutine()
{
    _currency->Add(_startMoney);
    // Guards the calls for the current level against a missing loader and an empty level list. The
    // fallback index 0 is never passed on, since its uses also require hasLevels.
    const bool hasLevels = _levels != nullptr && !_levels->Levels().empty();
    const std::int32_t index = hasLevels ? _levels->CurrentLevelIndex() : 0;
    if (hasLevels)
    {
        if (_screen != nullptr)
            _screen->Open(_levels->Current());
        if (_analytics != nullptr)
            _analytics->LevelStarted(_levels->Current().SceneName);
        if (_reports != nullptr)
            _reports->OnGameStarted(index);
    }
    // Without a popup state there is nothing to wait for and the routine runs straight through.
    // The index was read before the wait, so the prompt gets the level that was opened.
    if (_popups != nullptr)
        co_await Engine::WaitUntil([this] { return !_popups->AnyActive(); });
    if (_rateUs != nullptr && hasLevels)
        _rateUs->TryShow(index);
}
} // namespace Core::Level
