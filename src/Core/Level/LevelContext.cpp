#include "Core/Level/LevelContext.h"

#include "Common/IInstaller.h"
#include "Core/Level/ISaveGame.h"
#include "Core/Level/LevelInstaller.h"
#include "Core/Level/PersistentInstaller.h"
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Scene.h"
#include "Engine/TaskOwner.h"

#include <stdexcept>

namespace Core::Level
{
bool LevelContext::IsLevel(const Engine::Scene& scene)
{
    return scene.FindComponent<Common::IInstaller>(true) != nullptr;
}

std::vector<Common::IInstaller*> LevelContext::InstallersOf(const Engine::Scene& scene)
{
    std::vector<Common::IInstaller*> found;
    scene.GetComponentsInScene(found, true);
    PersistentInstaller* persistent = nullptr;
    LevelInstaller* level = nullptr;
    Common::IInstaller* userInterface = nullptr;
    for (Common::IInstaller* installer : found)
    {
        const char* duplicate = nullptr;
        if (auto* p = dynamic_cast<PersistentInstaller*>(installer))
            duplicate = std::exchange(persistent, p) != nullptr ? "PersistentInstaller" : nullptr;
        else if (auto* l = dynamic_cast<LevelInstaller*>(installer))
            duplicate = std::exchange(level, l) != nullptr ? "LevelInstaller" : nullptr;
        else
            duplicate = std::exchange(userInterface, installer) != nullptr ? "user interface installer" : nullptr;
        if (duplicate != nullptr)
            throw std::runtime_error(std::string("more than one ") + duplicate);
    }
    if (persistent == nullptr)
        throw std::runtime_error("no PersistentInstaller");
    if (level == nullptr)
        throw std::runtime_error("no LevelInstaller");
    // The level's managers open popups and take labels while they initialise (restoring the save
    // opens the offline income popup), so the user interface is bound and initialised before
    // them; it only takes the wallet by reference, which the inject step allows in any order.
    std::vector<Common::IInstaller*> ordered{persistent};
    if (userInterface != nullptr)
        ordered.push_back(userInterface);
    ordered.push_back(level);
    return ordered;
}

LevelContext::LevelContext(Engine::Scene& scene, Engine::Container& project, Engine::Runtime& runtime)
    : _scene(scene), _runtime(runtime), _container(project)
{
    Engine::Application* application = nullptr;
    try
    {
        const std::vector<Common::IInstaller*> installers = InstallersOf(scene);
        application = &_container.Resolve<Engine::Application>();
        // First, so the level's routines end before any other binding is disposed.
        _container.Bind<Engine::TaskOwner>(runtime.Scheduler());
        for (Common::IInstaller* installer : installers)
            installer->InstallBindings(_container);
        _container.Build();
    }
    catch (const std::exception& error)
    {
        throw std::runtime_error("level scene '" + scene.Name() + "': " + error.what());
    }
    _runtime.AddContainer(_container);

    _hooks.push_back(application->PauseChanged.SubscribeScoped(
        [this](bool paused)
        {
            if (paused)
                SaveGame();
        }));
    _hooks.push_back(application->Quitting.SubscribeScoped([this] { SaveGame(); }));
}

LevelContext::~LevelContext()
{
    _hooks.clear();
    _runtime.RemoveContainer(_container);
    _container.Dispose();
}

void LevelContext::SaveGame()
{
    try
    {
        // The save manager, and whatever else a level binds to be written with it.
        for (ISaveGame* save : _container.ResolveAll<ISaveGame>())
            save->SaveGame();
    }
    catch (const std::exception& error)
    {
        Engine::Log::Exception(error);
    }
}
} // namespace Core::Level
