/*
 * Composes the whole game and takes it apart again. The constructor opens the start scene, sets up
 * its advertisements, subscribes to scene events and only then builds the project container, whose
 * build may already load a level. From there scene events do the work: a loaded level scene gets a
 * LevelContext at the end of _levels, and an unloading one loses it. Much of the safety rests on
 * the order of the members in the class, which fixes both how they are initialised and how they
 * are destroyed.
 */
#include "Common/Game.h"

#include "Common/DiagnosticServices.h"
#include "Common/FPSCounter.h"
#include "Common/LogHandler.h"
#include "Core/Level/LevelContext.h"
#include "Core/Level/RegisterComponents.h"
#include "Data/LevelList.h"
#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/SceneManager.h"
#include "Engine/SystemWallClock.h"
#include "Engine/UI/UiComponents.h"
#include "Engine/UuidGenerator.h"
#include "Ostrakit/AdsManager.h"
#include "Ostrakit/PublisherAnalytics.h"
#include "Ostrakit/PublisherConfig.h"
#include "Ostrakit/RegisterComponents.h"
#include "Ostrakit/TestAdView.h"
#include "Ostrakit/TestMediationService.h"
#include "UI/RegisterComponents.h"

#include <algorithm>

namespace Common
{
namespace
{
// Returns the given clock, or creates one into own, which then keeps it alive. The constructor
// passes a member as own, so that member must be declared before the one initialised from this
// result; otherwise it would be filled before its own construction.
Engine::IWallClock& WallClockOf(Engine::IWallClock* given, std::unique_ptr<Engine::IWallClock>& own)
{
    if (given != nullptr)
        return *given;
    own = std::make_unique<Engine::SystemWallClock>();
    return *own;
}

Engine::IGuidGenerator& GuidsOf(Engine::IGuidGenerator* given, std::unique_ptr<Engine::IGuidGenerator>& own)
{
    if (given != nullptr)
        return *given;
    own = std::make_unique<Engine::UuidGenerator>();
    return *own;
}
} // namespace

// Members are initialised in the order the class declares them, not the order written here. The
// registry's function captures this and reads _diagnosticServices only when called, so it can be
// handed over while that pointer is still null.
Game::Game(Settings settings)
    : _registry(MakeRegistry(settings, [this] { return _diagnosticServices.get(); })),
      _application(settings.Application),
      _prefs(_application, [](const std::string& problem) { Engine::Log::Error(problem); }),
      _publisherAnalytics(std::make_unique<Ostrakit::PublisherAnalytics>(&_application)),
      _host({.AssetsFolder = settings.AssetsFolder,
             .ScreenWidth = settings.ScreenWidth,
             .ScreenHeight = settings.ScreenHeight},
            _registry),
      _wallClock(&WallClockOf(settings.WallClock, _systemWallClock)),
      _installer(
          {_host, Engine::Random::Shared(), _application, _prefs, *_wallClock, GuidsOf(settings.Guids, _systemGuids)},
          Data::LevelList::Load(LevelsFileOf(settings)), settings.LoadStoredLevel)
{
    // Filled before the start scene loads: a LogHandler built from that scene asks for these
    // services at once and stays idle for good if it gets null.
    _diagnosticServices = std::make_unique<DiagnosticServices>(
        DiagnosticServices{_host.GetRuntime().GetClock(), _application, _host.GetScreen(), _prefs, *_wallClock});
    Engine::SceneManager& scenes = _host.Scenes();
    // Open before the project is built: the level loader finds its loading screen there.
    if (!settings.StartScene.empty())
    {
        scenes.LoadScene(settings.StartScene);
        StartAds(settings);
    }
    // Subscribed after the start scene has loaded but before the project is built, so a level that
    // the build starts loading is not missed.
    _subscriptions.push_back(
        scenes.SceneLoaded.SubscribeScoped([this](Engine::Scene& scene) { OnSceneLoaded(scene); }));
    _subscriptions.push_back(
        scenes.SceneUnloading.SubscribeScoped([this](Engine::Scene& scene) { OnSceneUnloading(scene); }));
    _installer.InstallBindings(_project);
    _project.Build();
    _host.GetRuntime().AddContainer(_project);
}

Game::~Game()
{
    // Dropped first, because the callbacks capture this: no scene event may reach _levels while it
    // is being emptied, and no frame step may reach _mediation.
    _subscriptions.clear();
    // Popped from the back so that levels go in the reverse order of their composition; clearing
    // the vector would promise no order.
    while (!_levels.empty())
        _levels.pop_back();
    _host.GetRuntime().RemoveContainer(_project);
    _project.Dispose();
}

// The function is passed on without being called. LogHandler calls it each time a handler is
// built, which lets a Game register its components before its services exist.
void Game::RegisterComponents(Engine::ComponentRegistry& registry,
                              std::function<const DiagnosticServices*()> diagnostics)
{
    registry.RegisterEngineComponents();
    Engine::UiComponents::Register(registry);
    Core::Level::RegisterComponents(registry);
    UI::RegisterComponents(registry);
    FPSCounter::Register(registry, diagnostics);
    LogHandler::Register(registry, diagnostics);
    Ostrakit::RegisterComponents(registry);
}

// Needs the start scene open and _publisherAnalytics made. The ads manager is settled first, then
// the mediation service, then the views and the frame step that use it, and the manager is started
// last, when all it is given exists.
void Game::StartAds(const Settings& settings)
{
    Engine::SceneManager& scenes = _host.Scenes();
    Ostrakit::PublisherConfig config;
    try
    {
        config = Ostrakit::PublisherConfig::Load(settings.AssetsFolder);
    }
    catch (const std::exception& error)
    {
        Engine::Log::Error(std::string(error.what()) + "; the game runs without advertisements");
        // Drops whatever was read and goes on with defaults; the options from the settings are
        // still applied on top.
        config = {};
    }
    settings.Ads.ApplyTo(config);
    _ads = scenes.FindObjectOfType<Ostrakit::AdsManager>(true);
    if (_ads == nullptr)
    {
        // The start scene carries no ads manager, so one is added to it on a new object. If no
        // scene is found under that name, _ads and _mediation both stay null, which is what Ads()
        // and TestMediation() then return.
        Engine::Scene* start = scenes.GetSceneByName(settings.StartScene);
        if (start == nullptr)
            return;
        _ads = &start->CreateGameObject("Publisher").AddComponent<Ostrakit::AdsManager>();
    }
    _mediation = std::make_unique<Ostrakit::TestMediationService>(config.TestMediation, settings.Ads.Policy,
                                                                  settings.AdsSeed, settings.PlayerViewsAds);
    std::vector<Ostrakit::TestAdView*> views;
    scenes.FindObjectsOfType(views, true);
    for (Ostrakit::TestAdView* view : views)
        view->SetService(_mediation.get());
    Engine::Clock& clock = _host.GetRuntime().GetClock();
    // Runs the mediation service on unscaled time, so changing the game's time scale does not
    // stretch or stop it. The subscription sits with the scene ones and is cleared before
    // _mediation goes.
    _subscriptions.push_back(_host.GetRuntime().AddStepScoped(Engine::FramePhase::Ticks,
                                                              [this, &clock](const Engine::FrameTime&)
                                                              { _mediation->Update(clock.UnscaledTime()); }));
    _ads->Start({.Service = _mediation.get(),
                 .Config = config.Ads,
                 .Clock = &clock,
                 .Analytics = _publisherAnalytics.get(),
                 .UserId = _application.Identifier() + "-desktop"});
}

// Static because it runs for the first initialised members, when the rest of the Game does not
// exist yet. The extra types are registered after the game's own.
Engine::ComponentRegistry Game::MakeRegistry(const Settings& settings,
                                             std::function<const DiagnosticServices*()> diagnostics)
{
    Engine::ComponentRegistry registry;
    RegisterComponents(registry, std::move(diagnostics));
    if (settings.RegisterMoreComponents)
        settings.RegisterMoreComponents(registry);
    return registry;
}

std::filesystem::path Game::LevelsFileOf(const Settings& settings)
{
    // A given path is used as it stands and not joined to the assets folder, so a relative one
    // counts from the working directory.
    return settings.LevelsFile.empty() ? settings.AssetsFolder / LEVELS_FILE : settings.LevelsFile;
}

// Only starts the load; OnSceneLoaded composes the container later, so FindLevel returns null for
// the scene until then.
std::shared_ptr<Engine::SceneOperation> Game::LoadLevelScene(const std::string& sceneName)
{
    return _host.Scenes().LoadSceneAsync(sceneName);
}

// Compares scenes by address, so two open scenes of the same name stay apart. Null also means a
// level whose composition failed.
Core::Level::LevelContext* Game::FindLevel(const Engine::Scene& scene) const
{
    for (const auto& level : _levels)
        if (&level->GetScene() == &scene)
            return level.get();
    return nullptr;
}

// With A and then B composed this is B; once B unloads it is A again.
Core::Level::LevelContext* Game::CurrentLevel() const { return _levels.empty() ? nullptr : _levels.back().get(); }

void Game::OnSceneLoaded(Engine::Scene& scene)
{
    if (!Core::Level::LevelContext::IsLevel(scene))
        return;
    // What the level's managers create while they initialise belongs to the level.
    _host.Scenes().SetActiveScene(scene);
    try
    {
        // If composing throws, nothing has been added to _levels yet. The scene stays loaded and
        // active, and OnSceneUnloading later finds no entry for it.
        _levels.push_back(std::make_unique<Core::Level::LevelContext>(scene, _project, _host.GetRuntime()));
    }
    catch (const std::exception& error)
    {
        Engine::Log::Exception(error);
    }
}

void Game::OnSceneUnloading(Engine::Scene& scene)
{
    const auto it = std::find_if(_levels.begin(), _levels.end(),
                                 [&scene](const auto& level) { return &level->GetScene() == &scene; });
    // Reached for scenes that are not levels and for levels that were never composed.
    if (it == _levels.end())
        return;
    // Out of the list before it goes, so nothing reached from its teardown finds it.
    std::unique_ptr<Core::Level::LevelContext> level = std::move(*it);
    // The move left a null pointer in this slot, which FindLevel would dereference if the slot
    // stayed.
    _levels.erase(it);
    level.reset();
}
} // namespace Common
