// The shipped game as the petshop program runs it: the stored level behind the loading screen in
// an off-screen window at 540 x 960, every machine bought, every seat and cashier open, so the
// floor is as busy as that level gets.
#include "Common/Game.h"
#include "Core/Level/CashierView.h"
#include "Core/Level/CashiersManager.h"
#include "Core/Level/LevelContext.h"
#include "Core/Level/LoadLevelManager.h"
#include "Core/Level/Machine.h"
#include "Core/Level/MachineUpgradeController.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/SeatsManager.h"
#include "Data/LevelList.h"
#include "Engine/Backend/GameWindow.h"
#include "Engine/Random.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "UI/BasePopup.h"
#include "UI/LoadingUI.h"
#include "UI/PopupsManager.h"
#include "Utils/TempFolder.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr double FRAME = 1.0 / 60.0;
// The loading screen's second, the scene's load and the fade; then customers have walked in.
constexpr int WARM_UP_FRAMES = 600;

// A data folder of its own, starting at one level, removed afterwards.
class BenchData
{
public:
    explicit BenchData(int levelIndex) : _folder("petshop-bench")
    {
        std::ofstream(_folder / "prefs.json")
            << "{\"" << Core::Level::LoadLevelManager::CURRENT_LEVEL_INDEX_ID << "\": " << levelIndex << "}";
    }
    const std::filesystem::path& Path() const { return _folder.Path(); }

private:
    Utils::TempFolder _folder;
};

// Opens everything the level has: each machine at its highest level (every slot), every seat,
// every cashier body.
void OpenEverything(Core::Level::LevelContext& level)
{
    Engine::Container& container = level.GetContainer();
    auto& machines = container.Resolve<Core::Level::MachinesManager>();
    Core::Level::MachinesManager::SaveData machineLevels;
    for (const auto& machine : machines.Machines())
        machineLevels.MachineLevels.push_back(machine->Upgrades().MaxLevel());
    machines.Deserialize(&machineLevels);

    Core::Level::SeatsManager::SaveData seats;
    seats.UnlockedSeatsCount = 1000; // clamped to the seats there are
    container.Resolve<Core::Level::SeatsManager>().Deserialize(&seats);

    std::vector<Core::Level::CashierView*> bodies;
    level.GetScene().GetComponentsInScene(bodies);
    auto& cashiers = container.Resolve<Core::Level::CashiersManager>();
    Core::Level::CashiersManager::SaveData more;
    more.CashiersCount = static_cast<std::int32_t>(bodies.size() - cashiers.Cashiers().size());
    cashiers.Deserialize(&more);
}

struct ShippedGame
{
    BenchData Data;
    Common::Game Game;
    Engine::Backend::GameWindow Window;

    explicit ShippedGame(int levelIndex)
        : Data(levelIndex), Game(Settings(Data.Path())), Window(Game.Host(), Game.GetApplication(), WindowOptions())
    {
        // The game is stepped without drawing until the floor is busy: the same frames, a minute
        // sooner than drawing each under llvmpipe.
        Window.Frame();
        for (int i = 0; i < WARM_UP_FRAMES && Game.CurrentLevel() == nullptr; ++i)
            Game.Step(FRAME);
        if (Core::Level::LevelContext* level = Game.CurrentLevel())
            OpenEverything(*level);
        for (int i = 0; i < WARM_UP_FRAMES; ++i)
            Game.Step(FRAME);
        ClosePopups();
        for (int i = 0; i < 60; ++i)
            Window.Frame();
        // Off screen nothing waits for the frames drawn so far; the first measured one must not.
        glFinish();
    }

    // The floor as it is played: the new shop's greeting, or the rating prompt that comes up
    // later, closed as a player would.
    void ClosePopups()
    {
        if (Core::Level::LevelContext* level = Game.CurrentLevel())
            if (auto* popups = level->GetContainer().TryResolve<UI::PopupsManager>())
                while (popups->AnyActive())
                    popups->ActivePopups().back()->Close();
    }

    static Common::Game::Settings Settings(const std::filesystem::path& data)
    {
        Engine::Random::Shared().Seed(Engine::Random::DEFAULT_SEED);
        Common::Game::Settings settings;
        settings.AssetsFolder = PETSHOP_ASSETS_DIR;
        settings.Application.DataPath = data;
        settings.ScreenWidth = WIDTH;
        settings.ScreenHeight = HEIGHT;
        return settings;
    }

    static Engine::Backend::GameWindowOptions WindowOptions()
    {
        Engine::Backend::GameWindowOptions options;
        options.Window.Width = WIDTH;
        options.Window.Height = HEIGHT;
        options.FixedDeltaTime = FRAME;
        options.Paced = false; // the frame's own cost
        return options;
    }
};

double ProcessCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

int ShippedLevels() { return static_cast<int>(Data::LevelList::Load(PETSHOP_ASSETS_DIR "/levels.json").size()); }

// No sound device, and off screen without a display; false (and the run skipped) when the
// benchmark's level is not shipped.
bool PrepareShippedLevel(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (std::getenv("DISPLAY") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (state.range(0) >= ShippedLevels())
    {
        state.SkipWithError("no such shipped level");
        return false;
    }
    return true;
}

// A whole frame of the program: input, the game's frame (every level manager, routines, tweens,
// behaviours), sound, drawing the floor and the screens, presenting, waiting for the GPU. Real
// time is the frame under llvmpipe (fps); CPU time is the main thread's: the game's logic and
// the drawing it submits.
void BM_PetshopFrame(benchmark::State& state)
{
    if (!PrepareShippedLevel(state))
        return;
    ShippedGame shipped(static_cast<int>(state.range(0)));
    std::vector<double> frames;
    const double cpuStart = ProcessCpuMilliseconds();
    for (auto _ : state)
    {
        shipped.ClosePopups();
        const auto start = std::chrono::steady_clock::now();
        shipped.Window.Frame();
        glFinish();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Every thread's processor time (the GL driver's rasterizers too) per frame: what a frame costs
    // a two-core machine, and less shaken by other programs than the real time.
    state.counters["cpu_ms"] = (ProcessCpuMilliseconds() - cpuStart) / static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The frame a player notices: one in a hundred is slower than this.
    std::sort(frames.begin(), frames.end());
    if (!frames.empty())
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["shapes"] = static_cast<double>(shipped.Window.World().LastInstanceCount());
    state.counters["elements"] = static_cast<double>(shipped.Window.Canvases().Items().size());
    state.counters["tris_3d"] = static_cast<double>(shipped.Window.World().LastTriangleCount());
    state.counters["draws_3d"] = static_cast<double>(shipped.Window.World().LastDrawCalls());
    state.counters["tris_2d"] = static_cast<double>(shipped.Window.Screens().LastTriangleCount());
    state.counters["draws_2d"] = static_cast<double>(shipped.Window.Screens().LastDrawCalls());
    state.counters["layers_2d"] = shipped.Window.Screens().LastCoveredPixels() / (WIDTH * HEIGHT);
}
BENCHMARK(BM_PetshopFrame)->ArgName("level")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Thirty of those frames on the busiest level, to count the instructions of a frame, which the
// machine's load does not change as it changes time (all threads, the GL driver's included; this
// machine's processor has no counters for perf):
// `valgrind --tool=callgrind --instr-atstart=no petshop_bench --benchmark_filter=FramesCounted`,
// then the total of `callgrind_annotate` over 30.
void BM_PetshopFramesCounted(benchmark::State& state)
{
    if (!PrepareShippedLevel(state))
        return;
    ShippedGame shipped(static_cast<int>(state.range(0)));
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state)
    {
        shipped.ClosePopups();
        shipped.Window.Frame();
        glFinish();
    }
    CALLGRIND_STOP_INSTRUMENTATION;
}
BENCHMARK(BM_PetshopFramesCounted)->ArgName("level")->Arg(2)->Iterations(30)->Unit(benchmark::kMillisecond);

// The same game stepped without drawing: the logic's share of a frame.
void BM_PetshopStep(benchmark::State& state)
{
    if (!PrepareShippedLevel(state))
        return;
    ShippedGame shipped(static_cast<int>(state.range(0)));
    for (auto _ : state)
        shipped.Game.Step(FRAME);
}
BENCHMARK(BM_PetshopStep)->ArgName("level")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Peak resident memory of the whole process so far, in megabytes (Linux's VmHWM).
double PeakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// Heap the program holds now, in megabytes: every allocator block in use.
double HeapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// From the program's start to what the player sees, as the petshop program runs: real frame times,
// paced at 60 a second. game_ms is making the game (data, start scene), window_ms opening the
// window and its GL context, first_frame_ms the first picture presented (the loading screen),
// level_ms the first frame that draws the level (its loading screen starts to fade), shop_ms the
// first with nothing of the loading screen left; the frames counts go with the last two. The game's heap is taken
// before the window opens, after the level has loaded; the window's share (GL driver, LLVM, our buffers) is the rest of
// the peak.
void BM_PetshopStartup(benchmark::State& state)
{
    if (!PrepareShippedLevel(state))
        return;
    for (auto _ : state)
    {
        BenchData data(static_cast<int>(state.range(0)));
        const auto start = std::chrono::steady_clock::now();
        auto since = [&start]
        { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
        Common::Game game(ShippedGame::Settings(data.Path()));
        const double gameMade = since();
        const double gameHeap = HeapMegabytes();
        Engine::Backend::GameWindowOptions options = ShippedGame::WindowOptions();
        options.FixedDeltaTime = 0.0;
        options.Paced = true;
        Engine::Backend::GameWindow window(game.Host(), game.GetApplication(), options);
        const double windowOpen = since();
        window.Frame();
        const double firstFrame = since();
        auto* loading = game.Host().Scenes().FindObjectOfType<UI::LoadingUI>(true);
        double level = 0.0;
        int frames = 1;
        int levelFrames = 0;
        for (int i = 0; i < WARM_UP_FRAMES && (level == 0.0 || (loading != nullptr && loading->IsOnScreen())); ++i)
        {
            window.Frame();
            ++frames;
            if (level == 0.0 && game.CurrentLevel() != nullptr)
            {
                level = since();
                levelFrames = frames;
            }
        }
        const double shop = since();
        state.counters["game_ms"] = gameMade;
        state.counters["window_ms"] = windowOpen - gameMade;
        state.counters["level_frames"] = levelFrames;
        state.counters["shop_frames"] = frames;
        state.counters["first_frame_ms"] = firstFrame;
        state.counters["level_ms"] = level;
        state.counters["shop_ms"] = shop;
        state.counters["game_heap_mb"] = gameHeap;
        state.counters["level_heap_mb"] = HeapMegabytes();
        state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    }
}
BENCHMARK(BM_PetshopStartup)
    ->ArgName("level")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The game's own memory without any window: the busiest state of a level stepped headless, as
// heap in use and the whole process's peak (which also holds this benchmark program's code).
void BM_PetshopHeadlessMemory(benchmark::State& state)
{
    if (!PrepareShippedLevel(state))
        return;
    for (auto _ : state)
    {
        BenchData data(static_cast<int>(state.range(0)));
        Common::Game game(ShippedGame::Settings(data.Path()));
        for (int i = 0; i < WARM_UP_FRAMES && game.CurrentLevel() == nullptr; ++i)
            game.Step(FRAME);
        if (Core::Level::LevelContext* level = game.CurrentLevel())
            OpenEverything(*level);
        for (int i = 0; i < WARM_UP_FRAMES; ++i)
            game.Step(FRAME);
        state.counters["heap_mb"] = HeapMegabytes();
    }
}
BENCHMARK(BM_PetshopHeadlessMemory)->ArgName("level")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
