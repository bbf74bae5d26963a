#include "Engine/Backend/GameWindow.h"

#include "Engine/Application.h"
#include "Engine/Backend/Log.h"
#include "Engine/Backend/Screenshot.h"
#include "Engine/Backend/WebPage.h"
#include "Engine/Camera.h"
#include "Engine/GameHost.h"

#include <SDL.h>

namespace Engine::Backend
{
namespace
{
// While paused the window only watches for coming back.
constexpr double IDLE_FRAMES_PER_SECOND = 10.0;
// Where no camera draws the world.
constexpr Color NO_CAMERA_BACKGROUND{0.0f, 0.0f, 0.0f};

// Beside the play area the window shows the scene's background, darker, so the area's edge shows.
Color BarColor(Color background)
{
    constexpr float SHADE = 0.7f;
    return {background.r * SHADE, background.g * SHADE, background.b * SHADE};
}
} // namespace

GameWindow::GameWindow(GameHost& host, Application& application, GameWindowOptions options)
    : _host(host), _application(application), _options(std::move(options)), _window(_options.Window),
      _font(GpuFont::Load((_options.AssetsFolder / "fonts" / "DejaVuSans-Bold.ttf").string())),
      _canvasRenderer(_options.AssetsFolder / "sprites", *_font), _audio((_options.AssetsFolder / "audio").string()),
      _sound(_audio), _input(host.GetInput(), host.GetScreen()), _pacer(_options.FramesPerSecond),
      _pacerRate(_options.FramesPerSecond), _idlePacer(IDLE_FRAMES_PER_SECOND)
{
    _window.FocusLost = [this]
    {
        // Fingers on a window that lost focus never come up.
        _input.CancelFingers();
        _application.NotifyPause(true);
    };
    _window.FocusGained = [this] { _application.NotifyPause(false); };
    _window.QuitRequested = [this]
    {
        _closing = true;
        _application.NotifyQuit();
    };
    _subscriptions.push_back(_application.UrlOpenRequested.SubscribeScoped(
        [this](const std::string& url)
        {
            if (!_window.IsHeadless() && SDL_OpenURL(url.c_str()) != 0)
                Log::Write("GameWindow: cannot open " + url + " (" + SDL_GetError() + ")");
        }));
}

GameWindow::~GameWindow() = default;

int GameWindow::Run()
{
#ifdef __EMSCRIPTEN__
    // In a browser the page calls each frame; this never returns.
    WebPage::RunFrames(_application,
                       [this]
                       {
                           const bool more = Frame();
                           WebPage::FrameDrawn(_worldCamera.Find(_host.Scenes()) != nullptr);
                           return more;
                       });
#endif
    while (Frame())
    {
    }
    // A window closed early still leaves its last frame.
    if (!_options.Screenshot.empty() && !_captured)
    {
        Draw();
        Capture();
    }
    _application.NotifyQuit();
    return _options.Screenshot.empty() || _captured ? 0 : 1;
}

bool GameWindow::Frame()
{
    if (_closing)
        return false;
    _window.PollEvents();
    if (_closing)
        return false;
    const ScreenRect area = _window.GetPlayArea();
    _input.SetDrawableSize(static_cast<int>(area.Width), static_cast<int>(area.Height));
    std::vector<InputEvent> events = _window.TakeInput();
    FrameStarting.Raise(_framesDrawn + 1);
    events.insert(events.end(), _pushedInput.begin(), _pushedInput.end());
    _pushedInput.clear();
    for (const InputEvent& event : events)
        if (const std::optional<InputKey> key = _input.Feed(event))
            KeyPressed.Raise(*key);

    const bool paused = _application.IsPaused();
    if (paused)
        _stepped = false; // coming back steps a normal frame, not the whole pause
    else
        _host.Step(NextDeltaTime());
    _sound.CatchUp();
    Draw();
    ++_framesDrawn;
    const bool last = _options.Frames && _framesDrawn >= *_options.Frames;
    if (last && !_options.Screenshot.empty())
        Capture();
    _window.Present();
    if (last)
        return false;
    Pace(paused);
    return !_closing;
}

double GameWindow::NextDeltaTime()
{
    const auto now = std::chrono::steady_clock::now();
    const double nominal = 1.0 / _pacerRate;
    double delta = _options.FixedDeltaTime > 0.0 ? _options.FixedDeltaTime : nominal;
    if (_options.FixedDeltaTime <= 0.0 && _stepped)
        delta = std::chrono::duration<double>(now - _lastStep).count();
    _lastStep = now;
    _stepped = true;
    return delta;
}

void GameWindow::Pace(bool paused)
{
#ifdef __EMSCRIPTEN__
    // The browser paces the frames (and stops them while the page is hidden); waiting here would
    // only block its thread.
    (void)paused;
    return;
#endif
    if (paused)
    {
        _idlePacer.Wait();
        return;
    }
    if (!_options.Paced)
        return;
    const int target = _application.TargetFrameRate();
    const double rate = target > 0 ? static_cast<double>(target) : _options.FramesPerSecond;
    if (rate != _pacerRate)
    {
        _pacer = FramePacer(rate);
        _pacerRate = rate;
    }
    // Presenting waits for the screen by itself unless the game asks for a rate of its own.
    if (_window.IsHeadless() || !_window.HasVSync() || target > 0)
        _pacer.Wait();
}

void GameWindow::Draw()
{
    const ScreenRect area = _window.GetPlayArea();
    const int width = static_cast<int>(area.Width);
    const int height = static_cast<int>(area.Height);
    Camera* camera = _worldCamera.Find(_host.Scenes());
    // The camera views first, into their own pictures, which the screens then paint in order.
    _canvases.Build();
    _views.Render(_canvases, _renderer);
    _canvasRenderer.SetViewTargets(&_views);
    const Color background = camera != nullptr ? camera->BackgroundColor() : NO_CAMERA_BACKGROUND;
    _renderer.BeginFrame(_window.DrawableWidth(), _window.DrawableHeight(), area, background, BarColor(background));
    if (camera != nullptr)
    {
        _scenes.clear();
        for (std::size_t i = 0; i < _host.Scenes().SceneCount(); ++i)
            _scenes.push_back(&_host.Scenes().GetSceneAt(i));
        _renderer.Render(*camera, _scenes);
    }
    _sprites.Begin(width, height);
    _canvasRenderer.Draw(_sprites, _canvases);
    _sprites.End();
}

bool GameWindow::Capture()
{
    _captured = Screenshot::Save(_window.DrawableWidth(), _window.DrawableHeight(), _options.Screenshot);
    return _captured;
}
} // namespace Engine::Backend
