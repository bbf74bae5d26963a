#pragma once

#include "Common/IInstaller.h"
#include "Data/Level.h"

#include <vector>

namespace Engine
{
class Application;
class GameHost;
class IGuidGenerator;
class IWallClock;
class PlayerPrefs;
class Random;
} // namespace Engine

namespace Common
{
// The project container's bindings: the engine services the game reaches by type, and the
// managers that live for the whole run.
class ProjectInstaller : public IInstaller
{
public:
    struct Services
    {
        Engine::GameHost& Host;
        Engine::Random& Random;
        Engine::Application& Application;
        Engine::PlayerPrefs& Prefs;
        Engine::IWallClock& WallClock;
        Engine::IGuidGenerator& Guids;
    };

    // Without loadStoredLevel the stored level is not loaded at start (tests that open levels).
    ProjectInstaller(Services services, std::vector<Data::Level> levels, bool loadStoredLevel = true)
        : _services(services), _levels(std::move(levels)), _loadStoredLevel(loadStoredLevel)
    {
    }

    void InstallBindings(Engine::Container& container) override;

    // Every level of the game, in play order.
    const std::vector<Data::Level>& Levels() const { return _levels; }

private:
    Services _services;
    std::vector<Data::Level> _levels;
    bool _loadStoredLevel;
};
} // namespace Common
