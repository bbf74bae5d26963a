#include "Core/Level/OpenLevelManager.h"

#include "Common/AnalyticManager.h"
#include "Core/Level/LoadLevelManager.h"
#include "Data/Currency.h"
#include "Engine/Container.h"

namespace Core::Level
{
void OpenLevelManager::Inject(Engine::Container& container)
{
    _currency = &container.Resolve<Data::Currency>();
    _levels = container.TryResolve<LoadLevelManager>();
    _analytics = container.TryResolve<Common::AnalyticManager>();
}

void OpenLevelManager::GrantStartBonus()
{
    _currency->Add(_startMoney);
    // The level-opening screen and the rating prompt come with their screens.
    if (_levels != nullptr && _analytics != nullptr && !_levels->Levels().empty())
        _analytics->LevelStarted(_levels->Current().SceneName);
}
} // namespace Core::Level
