#include "Engine/Backend/WebPage.h"

#ifdef __EMSCRIPTEN__
#include "Engine/Application.h"

#include <emscripten.h>

#include <utility>

// The page's own functions (web/index.html, web/petshop-pre.js), where it has them.
EM_JS(void, petshop_page_store_data, (), {
    if (Module.petshopSync)
        Module.petshopSync();
});
EM_JS(void, petshop_page_frame_drawn, (int worldShown), {
    if (Module.petshopFrameDrawn)
        Module.petshopFrameDrawn(worldShown != 0);
});

namespace Engine::Backend
{
namespace
{
struct PageState
{
    Application* App = nullptr;
    std::function<bool()> Frame;
};

PageState& State()
{
    static PageState state;
    return state;
}

void OneFrame()
{
    PageState& state = State();
    if (state.Frame && !state.Frame())
    {
        emscripten_cancel_main_loop();
        state.Frame = nullptr;
        if (state.App != nullptr)
            state.App->NotifyQuit();
        petshop_page_store_data();
    }
}
} // namespace

void WebPage::RunFrames(Application& application, std::function<bool()> frame)
{
    State().App = &application;
    State().Frame = std::move(frame);
    // 0 frames per second: the browser's own rate (requestAnimationFrame), which also stops while
    // the page is hidden. Simulating an endless loop keeps the caller's stack, so the objects of
    // main() stay alive between frames.
    emscripten_set_main_loop(OneFrame, 0, 1);
    __builtin_unreachable();
}

void WebPage::FrameDrawn(bool worldShown) { petshop_page_frame_drawn(worldShown ? 1 : 0); }

void WebPage::SetHidden(bool hidden)
{
    // The pause hook saves the level; the page's storage copy follows, after the files are written.
    if (State().App != nullptr)
        State().App->NotifyPause(hidden);
    if (hidden)
        petshop_page_store_data();
}
} // namespace Engine::Backend

// The page's visibility handler calls this.
extern "C" EMSCRIPTEN_KEEPALIVE void petshop_web_set_hidden(int hidden)
{
    Engine::Backend::WebPage::SetHidden(hidden != 0);
}
#endif
