// petshop-viewer: a small shop floor drawn through the window backend, to see (or screenshot)
// what the renderer, the text and the 2D layer do without the game.
#include "Engine/Backend/Audio.h"
#include "Engine/Backend/FramePacer.h"
#include "Engine/Backend/GpuFont.h"
#include "Engine/Backend/SceneRenderer.h"
#include "Engine/Backend/Screenshot.h"
#include "Engine/Backend/SpriteBatch.h"
#include "Engine/Backend/Window.h"
#include "Engine/Camera.h"
#include "Engine/MeshRenderer.h"
#include "Engine/Scene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

using namespace Engine;
using namespace Engine::Backend;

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

// The floor's and the title's colours are what the screenshot test looks for.
constexpr Color FLOOR_COLOR{0.91f, 0.82f, 0.65f};
constexpr Color BACKGROUND{0.14f, 0.21f, 0.29f};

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

// The shop: floor, two walls, a counter, seats, pet machines, customers and a cashier. The
// middle of the floor stays clear, where the screenshot test looks for its colour.
GameObject* BuildShop(Scene& scene)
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
    }
    for (int i = 0; i < 4; ++i)
    {
        const float x = -4 + 2.7f * static_cast<float>(i);
        Shape(scene, nullptr, PrimitiveType::Cylinder, {0.45f, 0.3f, 0.6f}, {x, 0.25f, -5}, {0.9f, 0.5f, 0.9f});
        Figure(scene, {x, 0.5f, -5}, {0.3f + 0.15f * static_cast<float>(i), 0.5f, 0.8f}, {0.9f, 0.2f, 0.3f});
    }
    GameObject& cashier = Figure(scene, {-3, 0, 3}, {0.2f, 0.7f, 0.5f}, {1, 0.8f, 0.1f});
    // A pet waiting on the counter.
    Shape(scene, nullptr, PrimitiveType::Sphere, {1, 0.6f, 0.2f}, {1.5f, 1.45f, 6}, {0.5f, 0.5f, 0.5f});
    scene.FinishBuild();
    return &cashier;
}

// Draws the heads-up layer: a title bar, a money label, a progress bar and a round button.
void DrawHud(SpriteBatch& sprites, const GpuFont& bold, const GpuFont& regular, int width, int height, float time)
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const float unit = std::min(w / 540.0f, h / 960.0f);
    sprites.DrawRoundedRect({16 * unit, h - 112 * unit, w - 32 * unit, 96 * unit}, 24 * unit,
                            {0.1f, 0.12f, 0.2f, 0.85f});
    TextStyle title;
    title.PixelSize = 56 * unit;
    title.Horizontal = HorizontalAlignment::Center;
    title.Vertical = VerticalAlignment::Middle;
    sprites.DrawText(bold, "Pet Store", {16 * unit, h - 112 * unit, w - 32 * unit, 96 * unit}, title, Color::White());

    TextStyle money;
    money.PixelSize = 30 * unit;
    money.Horizontal = HorizontalAlignment::Right;
    money.Vertical = VerticalAlignment::Middle;
    sprites.DrawText(regular, "1.25k  \xE2\x98\x85 12", {16 * unit, h - 170 * unit, w - 40 * unit, 48 * unit}, money,
                     {1, 0.9f, 0.4f});

    const ScreenRect bar{40 * unit, 40 * unit, w - 80 * unit, 28 * unit};
    sprites.DrawRoundedRect(bar, 14 * unit, {0, 0, 0, 0.5f});
    const float progress = 0.35f + 0.3f * (0.5f + 0.5f * std::sin(time));
    sprites.DrawFilled({bar.X + 4 * unit, bar.Y + 4 * unit, (bar.Width - 8 * unit), bar.Height - 8 * unit},
                       {0.3f, 0.85f, 0.4f}, FillMethod::Horizontal, FillOrigin::Left, progress);

    const Vector2 button{w - 70 * unit, 130 * unit};
    sprites.DrawCircle(button, 44 * unit, {0.95f, 0.55f, 0.2f});
    sprites.DrawFilledCircle(button, 36 * unit, {1, 1, 1, 0.35f}, FillMethod::Radial360, FillOrigin::Top, progress);
    TextStyle label;
    label.PixelSize = 20 * unit;
    label.Horizontal = HorizontalAlignment::Center;
    label.Vertical = VerticalAlignment::Middle;
    sprites.DrawText(regular, "Boost", {button.x - 44 * unit, button.y - 44 * unit, 88 * unit, 88 * unit}, label,
                     Color::White());
}

int Run(const Options& options)
{
    if (!options.Frames && !Window::HasDisplay())
    {
        std::fputs("petshop-viewer: needs a display to show a window (DISPLAY is unset, or SDL_VIDEODRIVER draws "
                   "off screen); run with --frames N to draw off screen\n",
                   stderr);
        return 1;
    }
    WindowOptions windowOptions;
    windowOptions.Title = "Pet Store viewer";
    windowOptions.Width = options.Width;
    windowOptions.Height = options.Height;
    Window window(windowOptions);
    bool paused = false;
    bool quit = false;
    window.QuitRequested = [&] { quit = true; };
    window.FocusLost = [&] { paused = true; };
    window.FocusGained = [&] { paused = false; };

    Audio audio(PETSHOP_ASSETS_DIR "/audio");
    audio.PlayMusic("Music");

    SceneRenderer renderer;
    SpriteBatch sprites;
    const auto bold = GpuFont::Load(PETSHOP_ASSETS_DIR "/fonts/DejaVuSans-Bold.ttf");
    const auto regular = GpuFont::Load(PETSHOP_ASSETS_DIR "/fonts/DejaVuSans.ttf");

    Scene shop("Shop");
    GameObject* cashier = BuildShop(shop);
    Scene view("View");
    GameObject& cameraObject = view.CreateGameObject("Camera");
    // Looking down at 55 degrees, a little behind the middle of the floor so the machines clear the title.
    const Quaternion tilt = Quaternion::Euler(55, 0, 0);
    cameraObject.GetTransform().SetRotation(tilt);
    cameraObject.GetTransform().SetPosition(Vector3(0, 0, 1.5f) + tilt * Vector3(0, 0, -30));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(9);
    const Scene* scenes[] = {&shop};

    FramePacer pacer(60.0);
    float time = 0;
    bool captured = false;
    auto draw = [&]
    {
        renderer.BeginFrame(window.DrawableWidth(), window.DrawableHeight(), BACKGROUND);
        renderer.Render(camera, scenes);
        sprites.Begin(window.DrawableWidth(), window.DrawableHeight());
        DrawHud(sprites, *bold, *regular, window.DrawableWidth(), window.DrawableHeight(), time);
        sprites.End();
    };
    auto capture = [&]
    {
        captured = Screenshot::Save(window.DrawableWidth(), window.DrawableHeight(), options.Screenshot);
        if (captured)
            std::printf("petshop-viewer: wrote %s (%dx%d)\n", options.Screenshot.c_str(), window.DrawableWidth(),
                        window.DrawableHeight());
    };

    for (long frame = 0; !options.Frames || frame < *options.Frames; ++frame)
    {
        window.PollEvents();
        for (const InputEvent& input : window.TakeInput())
            if (input.Type == InputEventType::KeyDown && input.Key == InputKey::Escape)
                quit = true;
        if (quit)
            break;
        if (!paused)
            time += 1.0f / 60.0f; // fixed steps, so a screenshot after N frames is always the same
        cashier->GetTransform().SetLocalPosition({-3 + 1.5f * std::sin(time), 0, 3 + 1.5f * std::cos(time)});
        draw();
        if (!options.Screenshot.empty() && options.Frames && frame + 1 == *options.Frames)
            capture();
        window.Present();
        pacer.Wait();
    }
    // A window closed by the user still leaves its last frame.
    if (!options.Screenshot.empty() && !captured)
    {
        draw();
        capture();
    }
    return options.Screenshot.empty() || captured ? 0 : 1;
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
