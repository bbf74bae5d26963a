#include "Engine/Input/Input.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{
GameObject& Element(GameObject& parent, const std::string& name, Rect r)
{
    GameObject& o = parent.CreateChild(name);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({r.x, r.y});
    rt.SetSizeDelta({r.width, r.height});
    return o;
}

// A level's screen: a HUD of 30 buttons (face, label, icon) on one canvas, and 20 popups of 10
// lines each on a canvas above, all but one hidden, as in play.
struct LevelScreen
{
    Screen Display{1080, 1920};
    Scene World{"Level"};
    Input Fingers;
    EventSystem Events{Fingers};

    LevelScreen()
    {
        GameObject& hud = World.CreateGameObject("HUD");
        hud.AddComponent<RectTransform>();
        hud.AddComponent<Canvas>().SetScreen(&Display);
        for (int i = 0; i < 30; ++i)
        {
            GameObject& b = Element(
                hud, "Button" + std::to_string(i),
                {static_cast<float>(i % 5) * 200.0f + 40.0f, static_cast<float>(i / 5) * 300.0f + 40.0f, 180, 120});
            b.AddComponent<Image>();
            b.AddComponent<Button>();
            Element(b, "Label", {10, 10, 160, 40}).AddComponent<Text>().SetRaycastTarget(false);
            Element(b, "Icon", {60, 60, 50, 50}).AddComponent<Image>();
        }
        GameObject& popups = World.CreateGameObject("Popups");
        popups.AddComponent<RectTransform>();
        auto& popupCanvas = popups.AddComponent<Canvas>();
        popupCanvas.SetScreen(&Display);
        popupCanvas.SetSortOrder(1);
        for (int p = 0; p < 20; ++p)
        {
            GameObject& popup = Element(popups, "Popup" + std::to_string(p), {90, 300, 900, 1300});
            popup.AddComponent<CanvasGroup>();
            popup.AddComponent<Image>();
            for (int line = 0; line < 10; ++line)
            {
                GameObject& l = Element(popup, "Line", {50, static_cast<float>(line) * 120.0f + 20.0f, 800, 100});
                l.AddComponent<Image>();
                Element(l, "Buy", {600, 10, 180, 80}).AddComponent<Button>();
            }
            popup.SetActive(p == 0);
        }
    }
};
} // namespace

// One screen ray cast into a reused list, as the touch facade does when a finger lands.
static void BM_UiRaycast(benchmark::State& state)
{
    LevelScreen screen;
    std::vector<RaycastResult> hits;
    const Vector2 point{700, 500}; // over the open popup, a line and a HUD button underneath
    for (auto _ : state)
    {
        screen.Events.Raycast(point, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UiRaycast);

// A frame of input and pointer dispatch with one finger held on the screen.
static void BM_UiFrameWithOneFinger(benchmark::State& state)
{
    LevelScreen screen;
    screen.Fingers.FingerDown(0, {700, 500});
    for (auto _ : state)
    {
        screen.Fingers.BeginFrame();
        screen.Events.Update();
    }
}
BENCHMARK(BM_UiFrameWithOneFinger);
