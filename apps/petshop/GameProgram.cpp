#include "petshop/GameProgram.h"

#include "Common/FPSCounter.h"
#include "Core/Level/LevelContext.h"
#include "Core/Level/Machine.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/SaveManager.h"
#include "Data/MachineTypeExtensions.h"
#include "Engine/Backend/PlayArea.h"
#include "Engine/Backend/Window.h"
#include "Engine/Backend/WorldCamera.h"
#include "Engine/BoxCollider.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Ostrakit/AdsManager.h"
#include "Utils/DesktopTouchMode.h"
#include "petshop/BackKey.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace Petshop
{
namespace
{
// Counted runs step by a fixed frame, so the same command always draws the same picture.
constexpr double COUNTED_FRAME = 1.0 / 60.0;

// Seeding comes before the game exists: its first draws happen while the first level loads. A
// player's session gets a fresh seed; a counted run keeps the engine's fixed one unless told, so
// the same command draws the same picture.
const GameOptions& Seeded(const GameOptions& options)
{
    if (options.Seed)
        Engine::Random::Shared().Seed(*options.Seed);
    else if (!options.IsCounted())
        Engine::Random::Shared().Seed(std::random_device{}());
    else
        Engine::Random::Shared().Seed(Engine::Random::DEFAULT_SEED);
    return options;
}
} // namespace

bool GameProgram::CanRun(const GameOptions& options)
{
    return options.IsCounted() || Engine::Backend::Window::HasDisplay();
}

GameProgram::GameProgram(const GameOptions& options, const std::filesystem::path& assets)
    : _options(Seeded(options)), _touchMode(std::make_unique<Utils::DesktopTouchMode>()),
      _game(GameSettings(_options, assets)),
      _window(_game.Host(), _game.GetApplication(), WindowSettings(_options, assets)), _taps(_options.Taps)
{
    _subscriptions.push_back(_window.FrameStarting.SubscribeScoped([this](long frame) { OnFrameStarting(frame); }));
    _subscriptions.push_back(_window.KeyPressed.SubscribeScoped([this](Engine::Backend::InputKey key) { OnKey(key); }));
}

Common::Game::Settings GameProgram::GameSettings(const GameOptions& options, const std::filesystem::path& assets)
{
    Common::Game::Settings settings;
    settings.AssetsFolder = assets;
    settings.Application.DataPath = options.DataDir;
    // The screen is the play area; the window says its exact size from the first frame on.
    const Engine::Backend::ScreenRect area = Engine::Backend::PlayArea::Fit(options.Width, options.Height);
    settings.ScreenWidth = static_cast<int>(area.Width);
    settings.ScreenHeight = static_cast<int>(area.Height);
    settings.Ads = options.Ads;
    // Its own stream, from the game's seed where there is one, so a counted run draws the same.
    settings.AdsSeed =
        options.Seed.value_or(options.IsCounted() ? Engine::Random::DEFAULT_SEED : std::random_device{}());
    settings.PlayerViewsAds = true;
    return settings;
}

Engine::Backend::GameWindowOptions GameProgram::WindowSettings(const GameOptions& options,
                                                               const std::filesystem::path& assets)
{
    Engine::Backend::GameWindowOptions window;
    window.Window.Title = "Pet Store";
    window.Window.Width = options.Width;
    window.Window.Height = options.Height;
    window.AssetsFolder = assets;
    window.Frames = options.Frames;
    window.Screenshot = options.Screenshot;
    if (options.IsCounted())
    {
        window.FixedDeltaTime = COUNTED_FRAME;
        // Nobody watches a counted run off screen: it need not wait for real time.
        window.Paced = Engine::Backend::Window::HasDisplay();
    }
    return window;
}

int GameProgram::Run()
{
    int result = _window.Run();
    // The window saved on quit; a save that did not reach the disk fails the run.
    if (const auto* save = Core::Level::SaveManager::Instance(); save != nullptr && save->LastWriteError())
    {
        std::fprintf(stderr, "petshop: the game could not be saved: %s\n", save->LastWriteError()->c_str());
        result = 1;
    }
    if (!_options.Screenshot.empty() && result == 0)
        std::printf("petshop: wrote %s (%dx%d)\n", _options.Screenshot.c_str(), _window.GetWindow().DrawableWidth(),
                    _window.GetWindow().DrawableHeight());
    if (_options.PrintMachines)
        for (const MachinePoint& point : MachinePoints())
            std::printf("machine %d %s %d,%d\n", point.Index, point.Kind.c_str(), point.X, point.Y);
    std::fflush(stdout);
    return result;
}

void GameProgram::OnFrameStarting(long frame)
{
    if (_taps.Empty())
        return;
    const Engine::Backend::Window& window = _window.GetWindow();
    _translator.SetSizes(window.WindowWidth(), window.WindowHeight(), window.DrawableWidth(), window.DrawableHeight(),
                         window.GetPlayArea());
    for (const Engine::Backend::InputEvent& event : _taps.EventsFor(frame, _translator))
        _window.PushInput(event);
}

void GameProgram::OnKey(Engine::Backend::InputKey key)
{
    if (key == Engine::Backend::InputKey::F3)
    {
        if (auto* counter = _game.Host().Scenes().FindObjectOfType<Common::FPSCounter>(true))
            counter->Toggle();
        return;
    }
    // F11 is the window's own (full screen).
    if (key != Engine::Backend::InputKey::Escape)
        return;
    // A full-screen advertisement has the screen: the key must not close what lies beneath it.
    if (const Ostrakit::AdsManager* ads = _game.Ads(); ads != nullptr && ads->IsFullScreenPending())
        return;
    if (Core::Level::LevelContext* level = _game.CurrentLevel())
        BackKey::Press(level->GetContainer());
}

std::vector<MachinePoint> GameProgram::MachinePoints()
{
    std::vector<MachinePoint> points;
    Core::Level::LevelContext* level = _game.CurrentLevel();
    Engine::Backend::WorldCamera cameras;
    const Engine::Camera* camera = cameras.Find(_game.Host().Scenes());
    if (level == nullptr || camera == nullptr)
        return points;
    const auto* machines = level->GetContainer().TryResolve<Core::Level::MachinesManager>();
    if (machines == nullptr)
        return points;
    const Engine::Backend::Window& window = _window.GetWindow();
    const double toWindowX = static_cast<double>(window.WindowWidth()) / window.DrawableWidth();
    const double toWindowY = static_cast<double>(window.WindowHeight()) / window.DrawableHeight();
    const Engine::Backend::ScreenRect area = window.GetPlayArea();
    int index = 0;
    for (const auto& machine : machines->Machines())
    {
        const Core::Level::MachineView& view = machine->View();
        // A tap lands on what the floor's ray hits: the machine's collider, where it has one.
        const auto* collider = view.Owner().GetComponentInChildren<Engine::BoxCollider>();
        const Engine::Vector3 world = collider != nullptr ? collider->WorldCenter() : view.GetTransform().Position();
        const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
        points.push_back(
            {.Index = index++,
             .Kind = Data::MachineTypeExtensions::ToName(view.Type()),
             .X = static_cast<int>(std::floor((area.X + screen.x) * toWindowX)),
             .Y = static_cast<int>(std::floor((window.DrawableHeight() - (area.Y + screen.y)) * toWindowY))});
    }
    return points;
}
} // namespace Petshop
