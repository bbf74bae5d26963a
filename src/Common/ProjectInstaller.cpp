#include "Common/ProjectInstaller.h"

#include "Common/AD.h"
#include "Common/AggressiveMonetizationManager.h"
#include "Common/AnalyticManager.h"
#include "Common/HeadlessGameReports.h"
#include "Core/Level/LoadLevelManager.h"
#include "Engine/Application.h"
#include "Engine/Container.h"
#include "Engine/GameHost.h"
#include "Engine/IGuidGenerator.h"
#include "Engine/IWallClock.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Random.h"
#include "Engine/Scene.h"
#include "Engine/TaskOwner.h"
#include "Engine/UI/RectTransform.h"
#include "UI/GlobalUpgradesButton.h"
#include "UI/IncomeBoostButton.h"
#include "UI/RenovateButton.h"

namespace Common
{
namespace
{
// The rectangle of the first screen element of type T in a level scene.
template <typename T> AggressiveMonetizationManager::LiftedButton Lifted(std::string name)
{
    return {std::move(name),
            [](Engine::Scene& scene) -> Engine::RectTransform*
            {
                std::vector<T*> found;
                scene.GetComponentsInScene(found);
                return found.empty() ? nullptr : found.front()->Owner().template GetComponent<Engine::RectTransform>();
            }};
}
} // namespace

// The bindings, in this order; a manager that is not written yet is named where it goes. To add
// one, bind it at its place (Bind<T>(...)), register it under the interfaces it serves with
// .As<...>(), and take its collaborators in its Inject(Container&).
//
//  1. the project's routines (TaskOwner), then the engine services as instances: the task
//     scheduler, the game clock, tweens, scenes, physics, input, screen events, the screen, the
//     shared random generator, the application, the stored preferences, the wall clock, the
//     identifiers of owned equipment, and the publisher's game reports (headless: logged)  (bound)
//  2. AnalyticManager  (bound)
//  3. AggressiveMonetizationManager, given the heads-up buttons it lifts above the banner  (bound)
//  4. AD  (bound)
//  5. LoadLevelManager, given the levels; it loads the stored level as the project is built  (bound)
void ProjectInstaller::InstallBindings(Engine::Container& container)
{
    Engine::GameHost& host = _services.Host;
    Engine::Runtime& runtime = host.GetRuntime();
    container.Bind<Engine::TaskOwner>(runtime.Scheduler());
    container.BindInstance(runtime.Scheduler());
    container.BindInstance(runtime.GetClock());
    container.BindInstance(host.Tweens());
    container.BindInstance(host.Scenes());
    container.BindInstance(host.GetPhysics());
    container.BindInstance(host.GetInput());
    container.BindInstance(host.GetEventSystem());
    container.BindInstance(host.GetScreen());
    container.BindInstance(_services.Random);
    container.BindInstance(_services.Application);
    container.BindInstance(_services.Prefs);
    container.BindInstance<Engine::IWallClock>(_services.WallClock);
    container.BindInstance<Engine::IGuidGenerator>(_services.Guids);
    container.Bind<HeadlessGameReports>().As<IGameReports>();

    container.Bind<AnalyticManager>(_services.Application, _services.Prefs, runtime.GetClock());
    container.Bind<AggressiveMonetizationManager>(
        runtime.GetClock(), host.Scenes(),
        std::vector<AggressiveMonetizationManager::LiftedButton>{Lifted<UI::RenovateButton>("renovate button"),
                                                                 Lifted<UI::IncomeBoostButton>("income boost button"),
                                                                 Lifted<UI::GlobalUpgradesButton>("upgrades button")});
    container.Bind<AD>();
    container.Bind<Core::Level::LoadLevelManager>(_levels, _loadStoredLevel);
}
} // namespace Common
