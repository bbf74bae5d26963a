#pragma once

#include "Engine/Backend/Audio.h"
#include "Engine/Backend/CanvasDrawList.h"
#include "Engine/Backend/CanvasRenderer.h"
#include "Engine/Backend/FramePacer.h"
#include "Engine/Backend/GpuFont.h"
#include "Engine/Backend/InputFeed.h"
#include "Engine/Backend/SceneRenderer.h"
#include "Engine/Backend/SoundFeed.h"
#include "Engine/Backend/SpriteBatch.h"
#include "Engine/Backend/ViewTargets.h"
#include "Engine/Backend/Window.h"
#include "Engine/Backend/WorldCamera.h"
#include "Engine/Event.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Application;
class GameHost;
class Scene;
} // namespace Engine

namespace Engine::Backend
{
struct GameWindowOptions
{
    WindowOptions Window;
    // Where fonts/, sprites/ and audio/ are.
    std::filesystem::path AssetsFolder{PETSHOP_ASSETS_DIR};
    // Ends the run after this many frames; none: when the window is closed or Close is called.
    std::optional<long> Frames;
    // Writes the last frame drawn as a PNG picture.
    std::string Screenshot;
    // Steps every frame by this many seconds instead of the time measured (0: measured), so a run
    // of a number of frames always ends the same.
    double FixedDeltaTime = 0.0;
    // The frame rate held where presenting does not wait for the screen, unless the application
    // asks for another.
    double FramesPerSecond = 60.0;
    // Off: each frame follows the last as soon as it is drawn, whatever rate the application asks
    // for (counted runs off screen, where nobody watches, and benchmarks).
    bool Paced = true;
};

// The game in a window. Each frame it hands the window's input to the engine, steps the host by
// the frame's time, plays what the audio sources were asked, draws the open scenes through the
// world camera and every canvas over them, and presents. Losing focus pauses the application
// (and the host is not stepped until it comes back); closing the window quits it.
class GameWindow
{
public:
    // Opens the window (throws std::runtime_error when it cannot) and reads the font. The host
    // and the application must outlive the window.
    GameWindow(GameHost& host, Application& application, GameWindowOptions options);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    // Frames until the window is closed or the frames are done, then the application quits.
    // Returns 0, or 1 when the screenshot could not be written.
    int Run();
    // One frame; false once the run should end.
    bool Frame();
    // Ends the run after the frame under way.
    void Close() { _closing = true; }

    // A key went down: Escape (also a phone's back button) or F11 (which toggles full screen too).
    Event<InputKey> KeyPressed;
    // A frame begins, numbered from 1, after the window's own events were taken: the moment to
    // push input of one's own into it.
    Event<long> FrameStarting;
    // Input that did not come from the window (a scripted tap), fed into the frame under way, or
    // into the next one, after the window's own events.
    void PushInput(const InputEvent& event) { _pushedInput.push_back(event); }

    Window& GetWindow() { return _window; }
    long FramesDrawn() const { return _framesDrawn; }
    // What the last frame drew.
    const CanvasDrawList& Canvases() const { return _canvases; }
    const SceneRenderer& World() const { return _renderer; }
    const SpriteBatch& Screens() const { return _sprites; }

private:
    double NextDeltaTime();
    void Pace(bool paused);
    void Draw();
    bool Capture();

    GameHost& _host;
    Application& _application;
    GameWindowOptions _options;
    // The window goes first and last: every GL object below needs its context.
    Window _window;
    SceneRenderer _renderer;
    SpriteBatch _sprites;
    std::unique_ptr<GpuFont> _font;
    CanvasRenderer _canvasRenderer;
    CanvasDrawList _canvases;
    ViewTargets _views;
    WorldCamera _worldCamera;
    std::vector<const Scene*> _scenes;
    Audio _audio;
    SoundFeed _sound;
    InputFeed _input;
    FramePacer _pacer;
    double _pacerRate;
    FramePacer _idlePacer;
    std::chrono::steady_clock::time_point _lastStep;
    bool _stepped = false;
    bool _closing = false;
    bool _captured = false;
    long _framesDrawn = 0;
    std::vector<InputEvent> _pushedInput;
    std::vector<Subscription> _subscriptions;
};
} // namespace Engine::Backend
