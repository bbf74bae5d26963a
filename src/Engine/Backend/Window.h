#pragma once

#include "Engine/Backend/InputEvent.h"
#include "Engine/Backend/InputTranslator.h"
#include "Engine/Backend/ScreenRect.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace Engine::Backend
{
struct WindowOptions
{
    std::string Title = "Pet Store";
    // A portrait phone.
    int Width = 540;
    int Height = 960;
    bool Resizable = true;
    bool VSync = true;
    // Multisampling smooths the edges of the shop's shapes; 0 turns it off.
    int Samples = 4;
};

// The SDL2 window with its OpenGL 3.3 core context (through libepoxy). Without a screen SDL's
// offscreen driver still gives a context, so programs can draw and take screenshots headless.
// Input arrives as InputEvents in drawable pixels from the bottom-left; F11 toggles full screen.
class Window
{
public:
    // Throws std::runtime_error when no window or context can be made.
    explicit Window(const WindowOptions& options = {});
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Whether a window can be shown: a display is set and SDL is not told to draw off screen.
    static bool HasDisplay();
    // Whether OpenGL's renderer string names a software rasterizer, where multisampling is left
    // off because every sample costs a processor's time.
    static bool IsSoftwareRenderer(std::string_view renderer);
    // True when SDL draws into an offscreen surface (no screen shows the window).
    bool IsHeadless() const { return _headless; }
    // Whether presenting waits for the screen's refresh (never off screen).
    bool HasVSync() const { return _vsync; }

    // Handles the pending events: window changes call the hooks below, input is queued.
    void PollEvents();
    // Shows the frame drawn since the last call.
    void Present();
    // Makes this window's context the one OpenGL calls go to (after another window had it).
    void MakeCurrent();

    bool CloseRequested() const { return _closeRequested; }
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return _fullscreen; }

    // The frame's size in pixels (larger than the window's on high-DPI screens).
    int DrawableWidth() const { return _drawableWidth; }
    int DrawableHeight() const { return _drawableHeight; }
    int WindowWidth() const { return _windowWidth; }
    int WindowHeight() const { return _windowHeight; }
    // Where the game is drawn and what its screen is, in drawable pixels (PlayArea): the whole
    // frame in a portrait window, its middle in a wider one.
    ScreenRect GetPlayArea() const { return _playArea; }

    // The input events queued since the last call, oldest first.
    std::vector<InputEvent> TakeInput();

    // Hooks for the application: the window lost or got focus (the game pauses and resumes),
    // the user asked to close it, its drawable size changed, an input event arrived.
    std::function<void()> FocusLost;
    std::function<void()> FocusGained;
    std::function<void()> QuitRequested;
    std::function<void(int, int)> Resized;
    std::function<void(const InputEvent&)> InputReceived;

private:
    // Makes the window and its context with that many samples (0: plain); false when either fails.
    bool Open(const WindowOptions& options, unsigned int flags, int samples);
    // The current context's renderer name.
    static std::string_view Renderer();

    void UpdateSizes();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _headless = false;
    bool _vsync = false;
    bool _closeRequested = false;
    bool _fullscreen = false;
    // Whether the sizes are taken from the X server (after a full-screen switch).
    bool _askServerSize = false;
    int _windowWidth = 0;
    int _windowHeight = 0;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    ScreenRect _playArea;
    InputTranslator _translator;
    std::vector<InputEvent> _input;
};
} // namespace Engine::Backend
