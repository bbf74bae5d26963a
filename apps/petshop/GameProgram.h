#pragma once

#include "Common/Game.h"
#include "Engine/Backend/GameWindow.h"
#include "Engine/Backend/InputTranslator.h"
#include "Utils/Touch.h"
#include "petshop/GameOptions.h"
#include "petshop/TapScript.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Petshop
{
// Where a machine of the current level is in the window, to aim a tap at it.
struct MachinePoint
{
    int Index = 0;
    std::string Kind;
    // Window points from the top-left.
    int X = 0;
    int Y = 0;
};

// The game in its window: the whole game over the assets, started at the stored level behind the
// start scene's loading screen, shown through the game window. The mouse (or a touch screen's
// first finger) is the finger; Escape closes what is open; taps asked on the command line are
// made through the same input path; pausing and quitting save the level.
class GameProgram
{
public:
    static constexpr const char* NEEDS_DISPLAY =
        "petshop: needs a display to open its window (DISPLAY and WAYLAND_DISPLAY are unset, or "
        "SDL_VIDEODRIVER draws off screen).\n"
        "  petshop-sim plays the game headless; petshop --frames N draws N frames off screen.\n";

    // Whether the options can run here: a window needs a display unless the run is counted.
    static bool CanRun(const GameOptions& options);

    // Opens the game and its window (throws when either cannot start).
    explicit GameProgram(const GameOptions& options, const std::filesystem::path& assets = PETSHOP_ASSETS_DIR);
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    // Frames until the window closes or the counted frames are done; the exit code.
    int Run();

    // The machines of the current level as the last frame showed them (none without a level or
    // a camera).
    std::vector<MachinePoint> MachinePoints();

    Common::Game& GetGame() { return _game; }
    Engine::Backend::GameWindow& Window() { return _window; }

private:
    static Common::Game::Settings GameSettings(const GameOptions& options, const std::filesystem::path& assets);
    static Engine::Backend::GameWindowOptions WindowSettings(const GameOptions& options,
                                                             const std::filesystem::path& assets);
    void OnFrameStarting(long frame);
    void OnKey(Engine::Backend::InputKey key);

    GameOptions _options;
    Utils::Touch::ModeScope _touchMode;
    Common::Game _game;
    Engine::Backend::GameWindow _window;
    TapScript _taps;
    Engine::Backend::InputTranslator _translator;
    std::vector<Engine::Subscription> _subscriptions;
};
} // namespace Petshop
