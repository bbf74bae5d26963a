#include "Engine/Animator.h"
#include "Engine/Application.h"
#include "Engine/Backend/CanvasDrawList.h"
#include "Engine/Backend/DrawList.h"
#include "Engine/Backend/GameWindow.h"
#include "Engine/Backend/GpuFont.h"
#include "Engine/Backend/SceneRenderer.h"
#include "Engine/Backend/SpriteBatch.h"
#include "Engine/Backend/TextLayout.h"
#include "Engine/Backend/Window.h"
#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameHost.h"
#include "Engine/MeshRenderer.h"
#include "Engine/ParticleEffect.h"
#include "Engine/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Backend;

namespace
{
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr int FIGURES = 100; // three shapes each
constexpr int PROPS = 200;   // boxes and seats
constexpr int LABELS = 50;

// A busy shop floor: 500 shapes of every kind spread over a 12 x 18 floor.
void BuildFloor(Scene& scene)
{
    scene.BeginBuild();
    const PrimitiveType props[] = {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Quad};
    for (int i = 0; i < PROPS; ++i)
    {
        GameObject& prop = scene.CreateGameObject("Prop");
        prop.GetTransform().SetLocalPosition(
            {-5.5f + static_cast<float>(i % 20) * 0.55f, 0.3f, -8.5f + static_cast<float>(i / 20) * 1.8f});
        prop.AddComponent<MeshRenderer>(props[i % 3], Color(0.6f, 0.4f, 0.3f), Vector3(0.4f, 0.6f, 0.4f));
    }
    for (int i = 0; i < FIGURES; ++i)
    {
        GameObject& figure = scene.CreateGameObject("Figure");
        figure.GetTransform().SetLocalPosition(
            {-5 + static_cast<float>(i % 10), 0, -8 + static_cast<float>(i / 10) * 1.8f});
        figure.CreateChild("Body").AddComponent<MeshRenderer>(PrimitiveType::Capsule, Color(0.3f, 0.5f, 0.8f),
                                                              Vector3(0.5f, 1, 0.5f), Vector3(0, 0.5f, 0));
        figure.CreateChild("Head").AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color(1, 0.85f, 0.7f),
                                                              Vector3(0.4f, 0.4f, 0.4f), Vector3(0, 1.2f, 0));
        figure.CreateChild("Hat").AddComponent<MeshRenderer>(PrimitiveType::Cone, Color(0.9f, 0.2f, 0.3f),
                                                             Vector3(0.35f, 0.3f, 0.35f), Vector3(0, 1.5f, 0));
    }
    scene.FinishBuild();
}

// Money-like labels, as floating prices show them.
std::vector<std::string> Labels()
{
    std::vector<std::string> labels;
    for (int i = 0; i < LABELS; ++i)
        labels.push_back(std::to_string(125 * i) + ".5k");
    return labels;
}

Camera& AddCamera(Scene& scene)
{
    GameObject& object = scene.CreateGameObject("Camera");
    const Quaternion tilt = Quaternion::Euler(55, 0, 0);
    object.GetTransform().SetRotation(tilt);
    object.GetTransform().SetPosition(tilt * Vector3(0, 0, -30));
    Camera& camera = object.AddComponent<Camera>();
    camera.SetOrthographicSize(9);
    return camera;
}

// Everything a frame needs, made once and shared by the frame benchmarks.
struct Stage
{
    Window window;
    SceneRenderer renderer;
    SpriteBatch sprites;
    std::unique_ptr<GpuFont> font = GpuFont::Load(PETSHOP_ASSETS_DIR "/fonts/DejaVuSans-Bold.ttf");
    Scene shop{"Shop"};
    Scene view{"View"};
    Camera* camera = nullptr;
    std::vector<std::string> labels = Labels();

    static WindowOptions Options(int samples)
    {
        WindowOptions options;
        options.Width = WIDTH;
        options.Height = HEIGHT;
        options.VSync = false; // measure drawing, not waiting for a screen
        options.Samples = samples;
        return options;
    }

    // GL objects must die with their own context current, whichever stage drew last.
    ~Stage() { window.MakeCurrent(); }

    explicit Stage(int samples = WindowOptions{}.Samples) : window(Options(samples))
    {
        BuildFloor(shop);
        camera = &AddCamera(view);
    }

    void DrawFrame(bool withShapes = true, bool withLabels = true)
    {
        renderer.BeginFrame(window.DrawableWidth(), window.DrawableHeight(), Color(0.1f, 0.1f, 0.15f));
        const Scene* scenes[] = {&shop};
        if (withShapes)
            renderer.Render(*camera, scenes);
        sprites.Begin(window.DrawableWidth(), window.DrawableHeight());
        TextStyle style;
        style.PixelSize = 24;
        style.Horizontal = HorizontalAlignment::Center;
        for (int i = 0; withLabels && i < LABELS; ++i)
        {
            const ScreenRect box{static_cast<float>(i % 5) * 100 + 20, static_cast<float>(i / 5) * 90 + 20, 90, 40};
            sprites.DrawRoundedRect(box, 12, {0, 0, 0, 0.5f});
            sprites.DrawText(*font, labels[static_cast<std::size_t>(i)], box, style, Color::White());
        }
        sprites.End();
        // Software GL draws on its own threads; finishing makes the figure the whole frame's cost.
        glFinish();
    }
};

// One stage per multisampling setting, kept for the whole run.
Stage& SharedStage(int samples)
{
    static std::map<int, std::unique_ptr<Stage>> stages;
    auto& stage = stages[samples];
    if (!stage)
        stage = std::make_unique<Stage>(samples);
    stage->window.MakeCurrent();
    return *stage;
}

// One frame of 500 shapes and 50 labels at 540 x 960, on whatever GL the machine has (llvmpipe
// on ours). Real time is the frame's cost; CPU time is the main thread's part of it.
void BM_RenderFrame(benchmark::State& state)
{
    Stage& stage = SharedStage(static_cast<int>(state.range(2)));
    const bool shapes = state.range(0) != 0;
    const bool labels = state.range(1) != 0;
    stage.DrawFrame(shapes, labels);
    for (auto _ : state)
        stage.DrawFrame(shapes, labels);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["shapes"] = shapes ? static_cast<double>(stage.renderer.LastInstanceCount()) : 0.0;
    state.counters["draws"] =
        static_cast<double>((shapes ? stage.renderer.LastDrawCalls() : 0) + stage.sprites.LastDrawCalls());
}
// Both, then each half alone to see where a frame's time goes, then both without multisampling.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"shapes", "labels", "samples"})
    ->Args({1, 1, 4})
    ->Args({1, 0, 4})
    ->Args({0, 1, 4})
    ->Args({1, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From nothing to the first finished frame: window, context, shaders, meshes, a baked font.
void BM_TimeToFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        Stage stage;
        stage.DrawFrame();
    }
}
BENCHMARK(BM_TimeToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Part of the first frame: reading a font and baking its atlas.
void BM_FontBake(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Font::Load(PETSHOP_ASSETS_DIR "/fonts/DejaVuSans.ttf"));
}
BENCHMARK(BM_FontBake)->Unit(benchmark::kMillisecond)->Iterations(5);

// The CPU side alone: walking the scene into instance batches.
void BM_DrawListCollect(benchmark::State& state)
{
    Scene shop("Shop");
    BuildFloor(shop);
    DrawList list;
    for (auto _ : state)
    {
        list.Clear();
        list.Add(shop);
        benchmark::DoNotOptimize(list.InstanceCount());
    }
}
BENCHMARK(BM_DrawListCollect)->Unit(benchmark::kMicrosecond);

// A crowded moment: 30 walkers (body, head and four swinging limbs each) and 20 effects of every
// style playing, the particles worked out anew each frame.
void BM_DrawListWalkersAndEffects(benchmark::State& state)
{
    Scene shop("Shop");
    shop.BeginBuild();
    for (int i = 0; i < 30; ++i)
    {
        GameObject& walker = shop.CreateGameObject("Walker");
        walker.GetTransform().SetLocalPosition(
            {static_cast<float>(i % 6) * 2 - 5, 0, static_cast<float>(i / 6) * 3 - 7});
        walker.AddComponent<Animator>().SetBool("walk", true);
        walker.AddComponent<MeshRenderer>(PrimitiveType::Capsule, Color::White(), Vector3(0.5f, 0.8f, 0.4f));
        walker.CreateChild("Head").AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color::White());
        for (const char* limb : {"LegL", "LegR", "ArmL", "ArmR"})
            walker.CreateChild(limb).AddComponent<MeshRenderer>(PrimitiveType::Capsule, Color::White());
    }
    std::vector<ParticleEffect*> effects;
    for (int i = 0; i < 20; ++i)
    {
        auto& effect = shop.CreateGameObject("Effect" + std::to_string(i)).AddComponent<ParticleEffect>();
        effect.SetLook(ParticleLook::Defaults(static_cast<ParticleLook::Style>(i % 7)));
        effect.SetLoop(true);
        effects.push_back(&effect);
    }
    shop.FinishBuild();
    for (ParticleEffect* effect : effects)
        effect->Play();
    for (int i = 0; i < 20; ++i)
        shop.UpdateBehaviours(FrameTime{1.0f / 60.0f, 1.0f / 60.0f, 0.0f, 0.0f, 0});
    DrawList list;
    for (auto _ : state)
    {
        list.Clear();
        list.Add(shop);
        benchmark::DoNotOptimize(list.InstanceCount());
    }
    state.counters["instances"] = static_cast<double>(list.InstanceCount());
}
BENCHMARK(BM_DrawListWalkersAndEffects)->Unit(benchmark::kMicrosecond);

void BM_TextLayout50Labels(benchmark::State& state)
{
    const auto font = Font::Load(PETSHOP_ASSETS_DIR "/fonts/DejaVuSans-Bold.ttf");
    TextStyle style;
    style.PixelSize = 24;
    const std::vector<std::string> labels = Labels();
    for (auto _ : state)
        for (const std::string& label : labels)
            benchmark::DoNotOptimize(TextLayout::Layout(*font, label, {0, 0, 90, 40}, style));
}
BENCHMARK(BM_TextLayout50Labels)->Unit(benchmark::kMicrosecond);
} // namespace

namespace
{
constexpr int CARDS = 10;  // six screen elements each
constexpr int CROWD = 100; // three shapes each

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

Engine::Image& Picture(GameObject& object, const char* sprite, Color color)
{
    auto& image = object.AddComponent<Engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    return image;
}

// A shop screen of 60 elements on a 1080 x 1920 canvas: ten cards, each a rounded back, a round
// icon, a name, a price and a progress bar (its back and its fill).
void BuildCards(Scene& scene)
{
    scene.BeginBuild();
    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    for (int i = 0; i < CARDS; ++i)
    {
        const Rect r{static_cast<float>(i % 2) * 520.0f + 30.0f, static_cast<float>(i / 2) * 370.0f + 60.0f, 500, 340};
        GameObject& card = Element(root, "Card", r);
        Picture(card, "rounded", {0.1f, 0.12f, 0.2f, 0.85f});
        Picture(Element(card, "Icon", {20, 180, 140, 140}), "circle", {0.95f, 0.55f, 0.2f});
        Text& name = Element(card, "Name", {180, 240, 300, 80}).AddComponent<Text>();
        name.SetText("Machine " + std::to_string(i + 1));
        name.SetFontSize(48);
        Text& price = Element(card, "Price", {180, 160, 300, 70}).AddComponent<Text>();
        price.SetText(std::to_string(125 * (i + 1)) + ".5k");
        price.SetFontSize(44);
        price.SetAlignment(Text::Anchor::MiddleRight);
        GameObject& bar = Element(card, "Bar", {20, 40, 460, 60});
        Picture(bar, "rounded", {0.2f, 0.2f, 0.2f});
        Engine::Image& fill = Picture(Element(bar, "Fill", {8, 8, 444, 44}), "rounded", {0.3f, 0.85f, 0.4f});
        fill.SetType(Engine::Image::Type::Filled);
        fill.SetFillMethod(Engine::Image::FillMethod::Horizontal);
        fill.SetFillAmount(0.1f * static_cast<float>(i));
    }
    scene.FinishBuild();
}

// A crowd of 300 shapes, and the camera over it.
void BuildCrowd(Scene& scene)
{
    scene.BeginBuild();
    for (int i = 0; i < CROWD; ++i)
    {
        GameObject& figure = scene.CreateGameObject("Figure");
        figure.GetTransform().SetLocalPosition(
            {-5 + static_cast<float>(i % 10), 0, -8 + static_cast<float>(i / 10) * 1.8f});
        figure.CreateChild("Body").AddComponent<MeshRenderer>(PrimitiveType::Capsule, Color(0.3f, 0.5f, 0.8f),
                                                              Vector3(0.5f, 1, 0.5f), Vector3(0, 0.5f, 0));
        figure.CreateChild("Head").AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color(1, 0.85f, 0.7f),
                                                              Vector3(0.4f, 0.4f, 0.4f), Vector3(0, 1.2f, 0));
        figure.CreateChild("Hat").AddComponent<MeshRenderer>(PrimitiveType::Cone, Color(0.9f, 0.2f, 0.3f),
                                                             Vector3(0.35f, 0.3f, 0.35f), Vector3(0, 1.5f, 0));
    }
    AddCamera(scene).SetMain(true);
    scene.FinishBuild();
}

// The bridge's own work on a screen of 60 elements: walking the canvases into a draw list.
void BM_BridgeCanvasDrawList(benchmark::State& state)
{
    ComponentRegistry registry;
    GameHost host({.AssetsFolder = PETSHOP_ASSETS_DIR}, registry);
    BuildCards(host.Scenes().CreateScene("Hud"));
    CanvasDrawList list;
    for (auto _ : state)
    {
        list.Build();
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["elements"] = static_cast<double>(list.Items().size());
}
BENCHMARK(BM_BridgeCanvasDrawList)->Unit(benchmark::kMicrosecond);

// A whole window frame through the bridge: input fed, the host stepped, sound caught up, 300
// shapes and 60 screen elements drawn and presented. Real time is the frame; CPU time is the
// main thread's share, which is what the bridge adds to the game.
void BM_BridgeFrame(benchmark::State& state)
{
    // Measure drawing, not a sound card that is not there.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ComponentRegistry registry;
    GameHost host({.AssetsFolder = PETSHOP_ASSETS_DIR, .ScreenWidth = WIDTH, .ScreenHeight = HEIGHT}, registry);
    Application application;
    BuildCrowd(host.Scenes().CreateScene("Shop"));
    BuildCards(host.Scenes().CreateScene("Hud"));
    GameWindowOptions options;
    options.Window = Stage::Options(4);
    options.FixedDeltaTime = 1.0 / 60.0;
    options.FramesPerSecond = 1e6; // no pacing
    GameWindow window(host, application, options);
    window.Frame();
    for (auto _ : state)
    {
        window.Frame();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["shapes"] = static_cast<double>(window.World().LastInstanceCount());
    state.counters["elements"] = static_cast<double>(window.Canvases().Items().size());
    // The stage benchmarks' windows make their own contexts current again.
}
BENCHMARK(BM_BridgeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
