#pragma once

#include <functional>

namespace Engine
{
class Application;
}

namespace Engine::Backend
{
// The game's life in a browser page (the web build only). The page, not a loop of ours, calls
// each frame from its animation callback; a page that is hidden pauses the application, which
// saves, and the page then copies the data folder to the browser's storage.
class WebPage
{
public:
    // Runs frame() from the page's animation callback until it returns false; never returns.
    // The application must live as long as the page.
    [[noreturn]] static void RunFrames(Application& application, std::function<bool()> frame);
    // Tells the page a frame was drawn, and whether the world (a shop) was in it.
    static void FrameDrawn(bool worldShown);
    // The page became hidden or visible again (also called by the page itself).
    static void SetHidden(bool hidden);
};
} // namespace Engine::Backend
