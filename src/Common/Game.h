#pragma once

#include "Common/ProjectInstaller.h"
#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameHost.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Random.h"
#include "Ostrakit/AdsOptions.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Core::Level
{
class LevelContext;
}

namespace Engine
{
class IGuidGenerator;
class IWallClock;
class SceneOperation;
} // namespace Engine

namespace Ostrakit
{
class AdsManager;
class PublisherAnalytics;
class TestMediationService;
} // namespace Ostrakit

namespace Common
{
struct DiagnosticServices;

// The whole game without its window: the engine host, every component type the scene files may
// name, the project container, and a level container for each level scene while it is open.
// The window, the headless programs and the scenario tests all run it by stepping frames.
class Game
{
public:
    static constexpr const char* LEVELS_FILE = "levels.json";

    struct Settings
    {
        std::filesystem::path AssetsFolder;
        // Empty: LEVELS_FILE in the assets folder.
        std::filesystem::path LevelsFile;
        Engine::Application::Settings Application;
        // Empty: the system's.
        Engine::IWallClock* WallClock = nullptr;
        // Empty: the system's (libuuid); a seeded one makes a run repeatable.
        Engine::IGuidGenerator* Guids = nullptr;
        int ScreenWidth = 540;
        int ScreenHeight = 960;
        // Component types from outside the core (the window's renderers, tests' probes).
        std::function<void(Engine::ComponentRegistry&)> RegisterMoreComponents;
        // The scene opened before anything else, holding the loading screen. Empty: none.
        std::string StartScene = START_SCENE;
        // Off: no level loads at start (tests that open level scenes themselves).
        bool LoadStoredLevel = true;
        // The publisher layer lives on the start scene: without one the run has no advertisements.
        Ostrakit::AdsOptions Ads;
        // The test network's own random stream starts from this (the game's seed).
        std::uint32_t AdsSeed = Engine::Random::DEFAULT_SEED;
        // The window draws the test advertisements and the player closes them; headless, the
        // viewer policy does.
        bool PlayerViewsAds = false;
    };

    static constexpr const char* START_SCENE = "Start";

    // Reads the level list (a broken one throws Data::DataError naming the file), opens the start
    // scene (a broken one throws Engine::SceneFileError), then builds the project container, which
    // starts loading the stored level.
    explicit Game(Settings settings);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    // Levels go first, then the project, then the engine with the scenes.
    ~Game();

    // The game's own component types, those of the engine included. The start scene's diagnostics
    // work over the services the function gives when they are built; without it they stay idle.
    static void RegisterComponents(Engine::ComponentRegistry& registry,
                                   std::function<const DiagnosticServices*()> diagnostics = {});

    Engine::GameHost& Host() { return _host; }
    Engine::Application& GetApplication() { return _application; }
    Engine::PlayerPrefs& Prefs() { return _prefs; }
    Engine::Container& ProjectContainer() { return _project; }
    const std::vector<Data::Level>& Levels() const { return _installer.Levels(); }

    // Loads a level scene additively; its container is composed when it has loaded (the scene is
    // made active first) and goes when it is unloaded. A level that cannot be composed is logged
    // and stays without a container. The game loads its levels through LoadLevelManager.
    std::shared_ptr<Engine::SceneOperation> LoadLevelScene(const std::string& sceneName);
    Core::Level::LevelContext* FindLevel(const Engine::Scene& scene) const;
    // The level composed last, if any is open.
    Core::Level::LevelContext* CurrentLevel() const;

    const Engine::FrameTime& Step(double seconds) { return _host.Step(seconds); }

    // The publisher layer: its analytics (always there) and, when the start scene carries it,
    // the ads manager over the local test network.
    Ostrakit::PublisherAnalytics& PublisherAnalytics() { return *_publisherAnalytics; }
    Ostrakit::AdsManager* Ads() const { return _ads; }
    Ostrakit::TestMediationService* TestMediation() const { return _mediation.get(); }

private:
    static Engine::ComponentRegistry MakeRegistry(const Settings& settings,
                                                  std::function<const DiagnosticServices*()> diagnostics);
    static std::filesystem::path LevelsFileOf(const Settings& settings);

    void StartAds(const Settings& settings);
    void OnSceneLoaded(Engine::Scene& scene);
    void OnSceneUnloading(Engine::Scene& scene);

    // Made before the registry that hands it to the start scene, filled once the services exist.
    std::unique_ptr<DiagnosticServices> _diagnosticServices;
    Engine::ComponentRegistry _registry;
    Engine::Application _application;
    Engine::PlayerPrefs _prefs;
    std::unique_ptr<Engine::IWallClock> _systemWallClock;
    std::unique_ptr<Engine::IGuidGenerator> _systemGuids;
    // The network outlives the host, whose start scene holds the ads manager listening to it.
    std::unique_ptr<Ostrakit::PublisherAnalytics> _publisherAnalytics;
    std::unique_ptr<Ostrakit::TestMediationService> _mediation;
    Engine::GameHost _host;
    Engine::IWallClock* _wallClock;
    ProjectInstaller _installer;
    Engine::Container _project;
    std::vector<std::unique_ptr<Core::Level::LevelContext>> _levels;
    Ostrakit::AdsManager* _ads = nullptr;
    std::vector<Engine::Subscription> _subscriptions;
};
} // namespace Common
