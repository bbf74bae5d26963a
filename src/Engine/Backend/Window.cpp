#include "Engine/Backend/Window.h"

#include "Engine/Backend/Log.h"
#include "Engine/Backend/PlayArea.h"
#include "Engine/Backend/X11Geometry.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace Engine::Backend
{
namespace
{
bool EnvironmentSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

bool OffscreenDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

void SetContextAttributes(int samples)
{
#ifdef __EMSCRIPTEN__
    // A browser gives WebGL2, which SDL asks for as OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}
} // namespace

bool Window::HasDisplay()
{
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver != nullptr && OffscreenDriver(driver))
        return false;
#if defined(__linux__)
    return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

Window::Window(const WindowOptions& options)
{
    // Without a display, go straight to the offscreen driver rather than letting SDL try (and
    // complain about) every windowing system first.
    if (!HasDisplay() && !EnvironmentSet("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Window: cannot start SDL video: ") + SDL_GetError());
    _headless = OffscreenDriver(SDL_GetCurrentVideoDriver());

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable)
        flags |= SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // The page's canvas keeps its first context: multisampled first, else plain.
    const bool opened = Open(options, flags, options.Samples) || Open(options, flags, 0);
#else
    // A software rasterizer pays for every sample: 4x multisampling more than doubled a busy shop's
    // frame under llvmpipe on two cores, and switching it off leaves the samples in the window's
    // buffers. So the window opens plain, and opens again multisampled (still hidden) only where
    // the renderer is not a software one.
    flags |= SDL_WINDOW_HIDDEN;
    bool opened = Open(options, flags, 0);
    if (opened && options.Samples > 0 && !IsSoftwareRenderer(Renderer()))
    {
        SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
        _context = nullptr;
        _window = nullptr;
        opened = Open(options, flags, options.Samples) || Open(options, flags, 0);
    }
#endif
    if (!opened)
    {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Window: cannot open an OpenGL 3.3 window: " + error);
    }
    if (epoxy_gl_version() < 33)
    {
        SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Window: the driver gives no OpenGL 3.3");
    }
    // Where a multisampled window was all there was, the edges of a software renderer stay sharp.
    if (IsSoftwareRenderer(Renderer()))
        glDisable(GL_MULTISAMPLE);
    if (options.VSync)
    {
        _vsync = SDL_GL_SetSwapInterval(1) == 0 && !_headless;
        if (!_vsync && !_headless)
            Log::Write(std::string("Window: no vsync (") + SDL_GetError() + ")");
    }
    if ((flags & SDL_WINDOW_HIDDEN) != 0)
        SDL_ShowWindow(_window);
    UpdateSizes();
}

bool Window::Open(const WindowOptions& options, unsigned int flags, int samples)
{
    SetContextAttributes(samples);
    _window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                               options.Height, flags);
    if (_window == nullptr)
        return false;
    _context = SDL_GL_CreateContext(_window);
    if (_context != nullptr)
        return true;
    SDL_DestroyWindow(_window);
    _window = nullptr;
    return false;
}

std::string_view Window::Renderer()
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer != nullptr ? std::string_view(renderer) : std::string_view();
}

bool Window::IsSoftwareRenderer(std::string_view renderer)
{
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (renderer.find(name) != std::string_view::npos)
            return true;
    return false;
}

Window::~Window()
{
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(0) == 0)
        SDL_Quit();
}

void Window::UpdateSizes()
{
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    // After a full-screen switch the picture follows the window the X server has, which without a
    // window manager keeps its old size while SDL reports the desktop's. Asked only then (it is a
    // round trip to the server), until both agree again.
    if (_askServerSize)
    {
        int xw = 0, xh = 0;
        _askServerSize = _fullscreen;
        if (X11Geometry::WindowSize(_window, xw, xh) && xw > 0 && xh > 0 && (xw != ww || xh != wh))
        {
            if (ww > 0 && wh > 0)
            {
                dw = dw * xw / ww;
                dh = dh * xh / wh;
            }
            ww = xw;
            wh = xh;
            _askServerSize = true;
        }
    }
    const bool changed = dw != _drawableWidth || dh != _drawableHeight;
    _windowWidth = ww;
    _windowHeight = wh;
    _drawableWidth = dw;
    _drawableHeight = dh;
    _playArea = PlayArea::Fit(dw, dh);
    _translator.SetSizes(ww, wh, dw, dh, _playArea);
    if (changed && Resized)
        Resized(dw, dh);
}

void Window::PollEvents()
{
    // Asked every frame rather than on a size event alone: a full-screen switch reports its size
    // before the window has it, and some window systems send no event for the size it settles at.
    UpdateSizes();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        switch (event.type)
        {
        case SDL_QUIT:
            _closeRequested = true;
            if (QuitRequested)
                QuitRequested();
            continue;
        case SDL_APP_WILLENTERBACKGROUND:
            if (FocusLost)
                FocusLost();
            continue;
        case SDL_APP_DIDENTERFOREGROUND:
            if (FocusGained)
                FocusGained();
            continue;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && FocusLost)
                FocusLost();
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && FocusGained)
                FocusGained();
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                UpdateSizes();
            continue;
        default:
            break;
        }
        const std::optional<InputEvent> input = _translator.Translate(event);
        if (!input)
            continue;
        if (input->Type == InputEventType::KeyDown && input->Key == InputKey::F11 && !input->Repeat)
            SetFullscreen(!_fullscreen);
        _input.push_back(*input);
        if (InputReceived)
            InputReceived(*input);
    }
}

void Window::Present()
{
    SDL_GL_SwapWindow(_window);
    // Off screen the swap waits for nothing, and the software renderer queues every frame it is
    // handed: a long run grew by hundreds of megabytes a second until the frames are awaited here.
    if (_headless)
        glFinish();
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(_window, _context); }

void Window::SetFullscreen(bool fullscreen)
{
    if (fullscreen == _fullscreen)
        return;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        Log::Write(std::string("Window: cannot change full screen: ") + SDL_GetError());
        return;
    }
    _fullscreen = fullscreen;
    _askServerSize = true;
    UpdateSizes();
}

std::vector<InputEvent> Window::TakeInput()
{
    std::vector<InputEvent> taken;
    taken.swap(_input);
    return taken;
}
} // namespace Engine::Backend
