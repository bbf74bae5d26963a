// petshop-viewer: a small shop floor and a heads-up screen built on the engine's model and run
// through the game window, to see (or screenshot) what the bridge draws without the game.
#include "Engine/Animator.h"
#include "Engine/Application.h"
#include "Engine/AudioSource.h"
#include "Engine/Backend/GameWindow.h"
#include "Engine/Behaviour.h"
#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameHost.h"
#include "Engine/MeshRenderer.h"
#include "Engine/ParticleEffect.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiComponents.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

using namespace Engine;

namespace
{
constexpr const char* USAGE = R"(usage: petshop-viewer [options]
  --frames N          draw N frames, then quit (runs without a display)
  --screenshot FILE   write the last frame drawn as a PNG picture
  --size WxH          the window's size (default 540x960)
  --help              show this text
)";

struct Options
{
    std::optional<long> Frames;
    std::string Screenshot;
    int Width = 540;
    int Height = 960;
};

// The floor's, the title's, the bar's and the badge's colours are what the screenshot test looks for.
constexpr Color FLOOR_COLOR{0.91f, 0.82f, 0.65f};
constexpr Color BACKGROUND{0.14f, 0.21f, 0.29f};
constexpr Color BAR_BACK{0.2f, 0.2f, 0.2f};
constexpr Color BAR_FILL{0.3f, 0.85f, 0.4f};

std::optional<Options> Parse(int argc, char** argv, int& exitCode)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help")
        {
            std::fputs(USAGE, stdout);
            exitCode = 0;
            return std::nullopt;
        }
        if (arg == "--frames" && hasValue)
        {
            char* end = nullptr;
            const long frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || frames < 1)
            {
                std::fprintf(stderr, "petshop-viewer: --frames takes a whole number of at least 1, not %s\n", argv[i]);
                exitCode = 2;
                return std::nullopt;
            }
            options.Frames = frames;
        }
        else if (arg == "--screenshot" && hasValue)
            options.Screenshot = argv[++i];
        else if (arg == "--size" && hasValue)
        {
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(argv[++i], "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192)
            {
                std::fprintf(stderr, "petshop-viewer: --size takes WIDTHxHEIGHT (16 to 8192 each), not %s\n", argv[i]);
                exitCode = 2;
                return std::nullopt;
            }
            options.Width = w;
            options.Height = h;
        }
        else
        {
            std::fprintf(stderr, "petshop-viewer: unknown option %s\n%s", arg.c_str(), USAGE);
            exitCode = 2;
            return std::nullopt;
        }
    }
    return options;
}

GameObject& Shape(Scene& scene, GameObject* parent, PrimitiveType shape, Color color, Vector3 position, Vector3 size)
{
    GameObject& object = scene.CreateGameObject(std::string(PrimitiveTypeName(shape)), parent);
    object.GetTransform().SetLocalPosition(position);
    object.AddComponent<MeshRenderer>(shape, color, size);
    return object;
}

// A standing figure: a capsule body, a sphere head and a cone hat, its feet at the origin.
GameObject& Figure(Scene& scene, Vector3 position, Color body, Color hat)
{
    GameObject& root = scene.CreateGameObject("Figure");
    root.GetTransform().SetLocalPosition(position);
    Shape(scene, &root, PrimitiveType::Capsule, body, {0, 0.55f, 0}, {0.55f, 1.1f, 0.55f});
    Shape(scene, &root, PrimitiveType::Sphere, {0.98f, 0.85f, 0.72f}, {0, 1.3f, 0}, {0.5f, 0.5f, 0.5f});
    Shape(scene, &root, PrimitiveType::Cone, hat, {0, 1.65f, 0}, {0.45f, 0.4f, 0.45f});
    return root;
}

// A figure that walks: legs and arms hang from hip and shoulder joints, named as the renderer's
// walk cycle expects, under an animator whose "walk" is true.
GameObject& Walker(Scene& scene, Vector3 position, Color body, Color hat)
{
    GameObject& root = scene.CreateGameObject("Walker");
    root.GetTransform().SetLocalPosition(position);
    root.AddComponent<Animator>().SetBool("walk", true);
    const Color skin{0.98f, 0.85f, 0.72f};
    const Color trousers{0.25f, 0.27f, 0.45f};
    Shape(scene, &root, PrimitiveType::Capsule, body, {0, 0.95f, 0}, {0.5f, 0.8f, 0.4f});
    Shape(scene, &root, PrimitiveType::Sphere, skin, {0, 1.55f, 0}, {0.45f, 0.45f, 0.45f});
    Shape(scene, &root, PrimitiveType::Cone, hat, {0, 1.88f, 0}, {0.4f, 0.35f, 0.4f});
    for (const auto& [name, x, y, length, color] :
         {std::tuple{"LegL", -0.13f, 0.62f, 0.62f, trousers}, std::tuple{"LegR", 0.13f, 0.62f, 0.62f, trousers},
          std::tuple{"ArmL", -0.33f, 1.2f, 0.55f, body}, std::tuple{"ArmR", 0.33f, 1.2f, 0.55f, body}})
    {
        GameObject& joint = scene.CreateGameObject(name, &root);
        joint.GetTransform().SetLocalPosition({x, y, 0});
        joint.AddComponent<MeshRenderer>(PrimitiveType::Capsule, color, Vector3{0.17f, length, 0.17f},
                                         Vector3{0, -length / 2.0f, 0});
    }
    return root;
}

// A looping effect of a style, so every frame shows it in full flow.
ParticleEffect& Effect(Scene& scene, GameObject* parent, const char* name, ParticleLook::Style style, Vector3 position,
                       float duration)
{
    GameObject& object = scene.CreateGameObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.SetLook(ParticleLook::Defaults(style));
    effect.SetDuration(duration);
    effect.SetLoop(true);
    effect.Play();
    return effect;
}

// Calls a function with the frame every frame: the viewer's only behaviour.
class EveryFrame : public Behaviour
{
public:
    explicit EveryFrame(std::function<void(const FrameTime&)> update) : _update(std::move(update)) {}
    void Update(const FrameTime& frame) override { _update(frame); }

private:
    std::function<void(const FrameTime&)> _update;
};

// The shop: floor, two walls, a counter, seats, pet machines (one producing, one sparkling, one
// throwing coins), customers (one asleep), a cashier walking in a circle on a boost aura, a box
// going up in a poof, the camera looking down at 55 degrees and the music. The middle of the
// floor stays clear, where the screenshot test looks for its colour.
void BuildShop(Scene& scene)
{
    scene.BeginBuild();
    Shape(scene, nullptr, PrimitiveType::Plane, FLOOR_COLOR, {0, 0, 0}, {12, 1, 18});
    Shape(scene, nullptr, PrimitiveType::Box, {0.96f, 0.93f, 0.88f}, {0, 1.5f, 9.25f}, {12, 3, 0.5f});
    Shape(scene, nullptr, PrimitiveType::Box, {0.86f, 0.9f, 0.95f}, {-6.25f, 1.5f, 0}, {0.5f, 3, 18.5f});
    Shape(scene, nullptr, PrimitiveType::Box, {0.55f, 0.36f, 0.25f}, {2.5f, 0.6f, 6}, {5, 1.2f, 1});

    const Color machineColors[] = {{0.95f, 0.45f, 0.4f}, {0.4f, 0.65f, 0.95f}, {0.55f, 0.85f, 0.45f}};
    for (int i = 0; i < 3; ++i)
    {
        const float x = -3.5f + 2.4f * static_cast<float>(i);
        GameObject& machine = Shape(scene, nullptr, PrimitiveType::Box, machineColors[i], {x, 1, 8}, {1.6f, 2, 1});
        Shape(scene, &machine, PrimitiveType::Sphere, {1, 1, 1}, {0, 1.3f, 0}, {0.7f, 0.7f, 0.7f});
        if (i == 0)
        {
            machine.AddComponent<Animator>().Play("Produce");
            Effect(scene, &machine, "Busy", ParticleLook::Style::Spin, {0, 1.3f, -0.6f}, 1.0f);
        }
        else
            Effect(scene, &machine, i == 1 ? "Sparkle" : "Coins",
                   i == 1 ? ParticleLook::Style::Sparkle : ParticleLook::Style::Coins, {0, 1.3f, -0.6f}, 1.2f);
    }
    for (int i = 0; i < 4; ++i)
    {
        const float x = -4 + 2.7f * static_cast<float>(i);
        Shape(scene, nullptr, PrimitiveType::Cylinder, {0.45f, 0.3f, 0.6f}, {x, 0.25f, -5}, {0.9f, 0.5f, 0.9f});
        GameObject& customer =
            Figure(scene, {x, 0.5f, -5}, {0.3f + 0.15f * static_cast<float>(i), 0.5f, 0.8f}, {0.9f, 0.2f, 0.3f});
        if (i == 3)
            Effect(scene, &customer, "Sleeping", ParticleLook::Style::Sleep, {0.2f, 2.0f, 0}, 2.0f);
    }
    GameObject& cashier = Walker(scene, {2.5f, 0, 0}, {0.2f, 0.7f, 0.5f}, {1, 0.8f, 0.1f});
    Effect(scene, &cashier, "Boost", ParticleLook::Style::Aura, {0, 0, 0}, 1.0f);
    cashier.AddComponent<EveryFrame>(
        [&cashier](const FrameTime& frame)
        {
            // Round the circle, facing the way it goes.
            const float t = frame.Time;
            cashier.GetTransform().SetLocalPosition({2.5f + 1.2f * std::sin(t), 0, 1.2f * std::cos(t)});
            cashier.GetTransform().SetLocalRotation(
                Quaternion::Euler(0, std::atan2(std::cos(t), -std::sin(t)) * 57.29578f, 0));
        });
    // An unlock box beside the counter, opening.
    Shape(scene, nullptr, PrimitiveType::Box, {0.75f, 0.55f, 0.3f}, {-3.5f, 0.4f, 0}, {0.8f, 0.8f, 0.8f});
    Effect(scene, nullptr, "Poof", ParticleLook::Style::Poof, {-3.5f, 0.8f, 0}, 0.8f);
    // A pet waiting on the counter.
    Shape(scene, nullptr, PrimitiveType::Sphere, {1, 0.6f, 0.2f}, {1.5f, 1.45f, 6}, {0.5f, 0.5f, 0.5f});

    GameObject& cameraObject = scene.CreateGameObject("Camera");
    // A little behind the middle of the floor, so the machines clear the title.
    const Quaternion tilt = Quaternion::Euler(55, 0, 0);
    cameraObject.GetTransform().SetRotation(tilt);
    cameraObject.GetTransform().SetPosition(Vector3(0, 0, 1.5f) + tilt * Vector3(0, 0, -30));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(9);
    camera.SetMain(true);
    camera.SetBackgroundColor(BACKGROUND);

    AudioSource& music = scene.CreateGameObject("Music").AddComponent<AudioSource>();
    music.SetClip("Music");
    music.SetLoop(true);
    music.SetPlayOnAwake(true);
    scene.FinishBuild();
}

// A rectangle on its parent: anchors, pivot, position and size in canvas units.
GameObject& Element(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 position, Vector2 size)
{
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

// Stretched over its parent, inset on every side.
GameObject& Inset(GameObject& parent, const std::string& name, float inset)
{
    return Element(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

Engine::Image& Picture(GameObject& object, const std::string& sprite, Color color)
{
    auto& image = object.AddComponent<Engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    return image;
}

Text& Label(GameObject& object, const std::string& text, int size, Text::Anchor alignment, Color color)
{
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

// The screens' own art at the sizes the level screens use, clear of the floor's middle: the
// bottom bar's tiles (one with its new mark), the round close and settings buttons (up and held
// down), the money pill with its text, a machine's card on its pointer with stars (earned blue
// and green, unearned grey) and its green button, and that button held down.
void BuildScreenArt(GameObject& root)
{
    constexpr std::array<const char*, 4> TILES{"upgrades", "renovate", "equip", "loot-box"};
    for (std::size_t i = 0; i < TILES.size(); ++i)
    {
        GameObject& tile = Element(root, TILES[i], {0, 0}, {0, 0}, {0, 0},
                                   {(i < 2 ? 40.0f : 210.0f) + 210 * static_cast<float>(i), 940}, {200, 160});
        Picture(tile, TILES[i], Color::White());
        if (i == 2)
            Picture(Element(tile, "New", {1, 1}, {1, 1}, {0.5f, 0.5f}, {}, {40, 40}), "new-mark", Color::White());
    }

    GameObject& money = Element(root, "MoneyPanel", {0, 0}, {0, 0}, {0, 0}, {40, 800}, {400, 100});
    Picture(money, "money-panel", Color::White());
    Label(Element(money, "Count", {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-80, 0}), "1.25k", 48,
          Text::Anchor::MiddleCenter, Color::White());
    Picture(Element(root, "Close", {0, 0}, {0, 0}, {0, 0}, {600, 790}, {120, 120}), "close", Color::White());
    Picture(Element(root, "Settings", {0, 0}, {0, 0}, {0, 0}, {740, 790}, {120, 120}), "settings", Color::White());
    Picture(Element(root, "SettingsHeld", {0, 0}, {0, 0}, {0, 0}, {880, 790}, {120, 120}), "settings-pressed",
            Color::White());
    Picture(Element(root, "UpgradeHeld", {0, 0}, {0, 0}, {0, 0}, {120, 420}, {330, 100}), "button-green-pressed",
            Color::White());

    GameObject& card = Element(root, "MachinePanel", {0, 0}, {0, 0}, {0.5f, 0}, {760, 380}, {400, 400});
    Picture(card, "machine-panel", Color::White());
    Picture(Element(card, "Arrow", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {}, {60, 40}), "panel-arrow", Color::White());
    Label(Element(card, "Name", {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 80}), "Cat  Lv 7", 52,
          Text::Anchor::MiddleCenter, Color::White());
    const std::array<Color, 5> stars{*Color::ParseHtml("#3FA9F5"), *Color::ParseHtml("#3FA9F5"),
                                     *Color::ParseHtml("#52D65C"), *Color::ParseHtml("#8E8E93"),
                                     *Color::ParseHtml("#8E8E93")};
    for (std::size_t i = 0; i < stars.size(); ++i)
        Picture(Element(card, "Star" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                        {-120 + 60 * static_cast<float>(i), 40}, {54, 54}),
                "star", stars[i]);
    GameObject& upgrade = Element(card, "Upgrade", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {352, 100});
    Picture(upgrade, "button-green", Color::White());
    Label(Inset(upgrade, "Price", 0), "Upgrade", 48, Text::Anchor::MiddleCenter, Color::White());
}

// The ten pet icons, in the order of the pet kinds.
constexpr std::array<const char*, 10> ICONS{"icons/cat",      "icons/dog",    "icons/goldfish", "icons/wolf",
                                            "icons/fox",      "icons/racoon", "icons/zebra",    "icons/hippo",
                                            "icons/elephant", "icons/rhino"};

// The heads-up screen on a 1080 x 1920 canvas: a title bar, a money label with coins bursting
// from it, a panel of the ten pet icons in order bubbles, a progress bar, a round button with a
// ring filling over it, and a star badge in a fade group at half alpha.
void BuildHud(Scene& scene)
{
    scene.BeginBuild();
    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();

    GameObject& title = Element(root, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -32}, {-64, 192});
    Picture(title, "rounded", {0.1f, 0.12f, 0.2f, 0.85f});
    Label(Inset(title, "Text", 0), "Pet Store", 112, Text::Anchor::MiddleCenter, Color::White());
    GameObject& money = Element(root, "Money", {0, 1}, {1, 1}, {0.5f, 1}, {-8, -244}, {-80, 96});
    Label(money, "1.25k  \xE2\x98\x85 12", 60, Text::Anchor::MiddleRight, {1, 0.9f, 0.4f});
    // The blast sits on an object without a rectangle, as in the game's money panel.
    GameObject& blast = money.CreateChild("Blast");
    blast.GetTransform().SetLocalPosition({300, -20, 0});
    ParticleEffect& coins = blast.AddComponent<ParticleEffect>();
    ParticleLook coinLook = ParticleLook::Defaults(ParticleLook::Style::Coins);
    coinLook.Size = 0.45f;
    coins.SetLook(coinLook);
    coins.SetDuration(1.2f);
    coins.SetLoop(true);
    coins.Play();

    GameObject& icons = Element(root, "Icons", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -450}, {800, 330});
    Picture(icons, "rounded", {1, 1, 1, 0.35f});
    for (std::size_t i = 0; i < ICONS.size(); ++i)
    {
        const float x = -320 + 160 * static_cast<float>(i % 5);
        const float y = i < 5 ? 78 : -78;
        GameObject& bubble = Element(icons, std::string("Bubble") + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {x, y}, {150, 150});
        Picture(bubble, "circle", {1, 1, 1, 0.95f});
        Picture(Inset(bubble, "Icon", 12), ICONS[i], Color::White()).SetPreserveAspect(true);
    }

    // The floor's labels as the game shows them: an order bubble with its pet and count, a
    // cashier's progress ring over its track, and a price tag with its coin.
    GameObject& labels = Element(root, "Labels", {0, 0}, {0, 0}, {0, 0}, {40, 560}, {460, 180});
    GameObject& order = Element(labels, "Order", {0, 0}, {0, 0}, {0, 0}, {0, 40}, {180, 100});
    Picture(order, "order-bubble", Color::White());
    Picture(Element(order, "Icon", {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 55}, {80, 80}), "icons/dog", Color::White())
        .SetPreserveAspect(true);
    Label(Element(order, "Count", {0, 0}, {0, 0}, {0.5f, 0.5f}, {135, 55}, {80, 80}), "3", 48,
          Text::Anchor::MiddleCenter, {0.2f, 0.2f, 0.2f});
    GameObject& track = Element(labels, "Progress", {0, 0}, {0, 0}, {0, 0}, {200, 45}, {90, 90});
    Picture(track, "ring-back", Color::White());
    Engine::Image& ringFill = Picture(Inset(track, "Fill", 0), "ring", {0.32f, 0.84f, 0.36f});
    ringFill.SetType(Engine::Image::Type::Filled);
    ringFill.SetFillMethod(Engine::Image::FillMethod::Radial360);
    ringFill.SetFillOrigin(2);
    ringFill.SetFillAmount(0.6f);
    GameObject& price = Element(labels, "Price", {0, 0}, {0, 0}, {0, 0}, {310, 55}, {150, 70});
    Picture(Element(price, "Coin", {0, 0}, {0, 0}, {0, 0}, {0, 5}, {60, 60}), "coin", Color::White());
    Label(Element(price, "Amount", {0, 0}, {0, 0}, {0, 0}, {68, 0}, {90, 70}), "1.2k", 40, Text::Anchor::MiddleLeft,
          Color::White());

    GameObject& bar = Element(root, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {-160, 56});
    Picture(bar, "rounded", BAR_BACK);
    Engine::Image& fill = Picture(Inset(bar, "Fill", 8), "rounded", BAR_FILL);
    fill.SetType(Engine::Image::Type::Filled);
    fill.SetFillMethod(Engine::Image::FillMethod::Horizontal);

    GameObject& boost = Element(root, "Boost", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-140, 260}, {176, 176});
    Picture(boost, "circle", {0.95f, 0.55f, 0.2f});
    Button& button = boost.AddComponent<Button>();
    Engine::Image& ring = Picture(Inset(boost, "Ring", 16), "ring", {1, 1, 1, 0.6f});
    ring.SetType(Engine::Image::Type::Filled);
    ring.SetFillMethod(Engine::Image::FillMethod::Radial360);
    ring.SetFillOrigin(2); // from the top
    ring.SetRaycastTarget(false);
    Text& label = Label(Inset(boost, "Label", 0), "Boost", 40, Text::Anchor::MiddleCenter, Color::White());
    button.OnClick.Subscribe(
        [&label, clicks = 0]() mutable
        {
            ++clicks;
            label.SetText("Boost " + std::to_string(clicks));
        });

    BuildScreenArt(root);

    GameObject& badge = Element(root, "Badge", {0, 0}, {0, 0}, {0, 0}, {40, 200}, {160, 160});
    Picture(badge, "", Color::Black());
    GameObject& glow = Inset(badge, "Glow", 0);
    glow.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Picture(glow, "star", Color::White());

    root.AddComponent<EveryFrame>(
        [&fill, &ring](const FrameTime& frame)
        {
            const float progress = 0.35f + 0.3f * (0.5f + 0.5f * std::sin(frame.Time));
            fill.SetFillAmount(progress);
            ring.SetFillAmount(progress);
        });
    scene.FinishBuild();
}

int Run(const Options& options)
{
    if (!options.Frames && !Backend::Window::HasDisplay())
    {
        std::fputs("petshop-viewer: needs a display to show a window (DISPLAY is unset, or SDL_VIDEODRIVER draws "
                   "off screen); run with --frames N to draw off screen\n",
                   stderr);
        return 1;
    }
    ComponentRegistry registry;
    registry.RegisterEngineComponents();
    UiComponents::Register(registry);
    GameHost host({PETSHOP_ASSETS_DIR, options.Width, options.Height}, registry);
    Application application;
    BuildShop(host.Scenes().CreateScene("Shop"));
    BuildHud(host.Scenes().CreateScene("Hud"));

    Backend::GameWindowOptions windowOptions;
    windowOptions.Window.Title = "Pet Store viewer";
    windowOptions.Window.Width = options.Width;
    windowOptions.Window.Height = options.Height;
    windowOptions.Frames = options.Frames;
    windowOptions.Screenshot = options.Screenshot;
    // Counted frames take fixed steps, so a screenshot after N frames is always the same.
    if (options.Frames)
        windowOptions.FixedDeltaTime = 1.0 / 60.0;
    Backend::GameWindow window(host, application, windowOptions);
    window.KeyPressed.Subscribe(
        [&window](Backend::InputKey key)
        {
            if (key == Backend::InputKey::Escape)
                window.Close();
        });
    const int result = window.Run();
    if (!options.Screenshot.empty() && result == 0)
        std::printf("petshop-viewer: wrote %s (%dx%d)\n", options.Screenshot.c_str(),
                    window.GetWindow().DrawableWidth(), window.GetWindow().DrawableHeight());
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const std::optional<Options> options = Parse(argc, argv, exitCode);
    if (!options)
        return exitCode;
    try
    {
        return Run(*options);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "petshop-viewer: %s\n", e.what());
        return 1;
    }
}
