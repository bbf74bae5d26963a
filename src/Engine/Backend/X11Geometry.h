#pragma once

struct SDL_Window;

namespace Engine::Backend
{
// The size an SDL window has on the X server. Without a window manager (a bare Xvfb) an X window
// keeps its size when SDL switches it to full screen, while SDL reports the desktop's size.
class X11Geometry
{
public:
    // False where the window is not an X11 one or the server cannot be asked.
    static bool WindowSize(SDL_Window* window, int& width, int& height);
};
} // namespace Engine::Backend
