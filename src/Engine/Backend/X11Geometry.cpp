/*
 * Asks the X server for a window's size through an XGetGeometry looked up at run time, and
 * elsewhere just reports failure. The outputs are written only on success.
 */
#include "Engine/Backend/X11Geometry.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace Engine::Backend
{
bool X11Geometry::WindowSize(SDL_Window* window, int& width, int& height)
{
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    // SDL has loaded libX11 itself; nothing links it here.
    static auto* getGeometry = []
    {
        // RTLD_NOLOAD finds the library only if the process already has it. The lookup runs once,
        // so a null result stays for later calls.
        void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        return library != nullptr ? reinterpret_cast<decltype(&XGetGeometry)>(dlsym(library, "XGetGeometry")) : nullptr;
    }();
    if (getGeometry == nullptr)
        return false;
    ::Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int w = 0;
    unsigned int h = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (getGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth) == 0)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}
} // namespace Engine::Backend
