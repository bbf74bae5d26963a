#pragma once

#include "Engine/Container.h"
#include "Engine/Event.h"

#include <vector>

namespace Common
{
class IInstaller;
}

namespace Engine
{
class Runtime;
class Scene;
} // namespace Engine

namespace Core::Level
{
// The container of one loaded level scene and its lifetime. It is composed from the installers on
// the scene, in this fixed order: the level's TaskOwner first, then PersistentInstaller, then the
// user interface's installer (any other installer on the scene, at most one), then
// LevelInstaller; then it is built (inject, then initialise, in binding order) and ticked every
// frame after the project container. Destroying it ends the level's routines, disposes the
// bindings and destroys them, before the scene itself goes.
//
// While it lives, the application pausing or quitting makes the level save (every ISaveGame bound in it).
class LevelContext
{
public:
    // Whether a scene carries installers and so is a level.
    static bool IsLevel(const Engine::Scene& scene);

    // Composes and builds the scene's container under the project container. Throws
    // std::runtime_error naming the scene when the installers are not one PersistentInstaller,
    // one LevelInstaller and at most one other, or when an installer or the build fails; nothing
    // is left ticking then.
    LevelContext(Engine::Scene& scene, Engine::Container& project, Engine::Runtime& runtime);
    LevelContext(const LevelContext&) = delete;
    LevelContext& operator=(const LevelContext&) = delete;
    ~LevelContext();

    Engine::Scene& GetScene() const { return _scene; }
    Engine::Container& GetContainer() { return _container; }

private:
    static std::vector<Common::IInstaller*> InstallersOf(const Engine::Scene& scene);
    void SaveGame();

    Engine::Scene& _scene;
    Engine::Runtime& _runtime;
    Engine::Container _container;
    std::vector<Engine::Subscription> _hooks;
};
} // namespace Core::Level
