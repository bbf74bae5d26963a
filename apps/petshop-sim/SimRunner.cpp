/*
 * Plays one game without a window, from the options to the saved game and the printed report. Run
 * seeds the random numbers, the clock and the identifiers before it creates the game, and then
 * steps frames until the level is loaded. The main loop lets the bot act before and after each
 * frame and brings the reports up to date, until the minutes are used up, the play is done or a
 * stop signal arrives. The figures are gathered next, the game is told to quit so that it saves,
 * and the report is written.
 */
#include "petshop-sim/SimRunner.h"

#include "Utils/TempFolder.h"
#include "petshop-sim/EconomyTimeline.h"
#include "petshop-sim/LoopPlay.h"
#include "petshop-sim/ShopStats.h"
#include "petshop-sim/SimOptions.h"
#include "petshop-sim/SimReport.h"
#include "petshop-sim/SimWallClock.h"
#include "petshop-sim/StopSignals.h"

#include "Common/Game.h"
#include "Core/Level/LevelContext.h"
#include "Core/Level/LoadLevelManager.h"
#include "Core/Level/SaveManager.h"
#include "Engine/Camera.h"
#include "Engine/DateTime.h"
#include "Engine/ManualWallClock.h"
#include "Engine/Random.h"
#include "Engine/SceneOperation.h"
#include "Engine/SeededGuidGenerator.h"
#include "Engine/TaskOwner.h"
#include "Ostrakit/AdViewerPolicies.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>

namespace Sim
{
namespace
{
// Two passes, so a scene name anywhere in the list wins over an equal level name that stands
// earlier. The match is exact, including case, and the first of several equal names is taken.
std::optional<std::int32_t> FindLevel(const std::vector<Data::Level>& levels, const std::string& name)
{
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].SceneName == name)
            return static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].Name == name)
            return static_cast<std::int32_t>(i);
    return std::nullopt;
}

std::string LevelNames(const std::vector<Data::Level>& levels)
{
    std::string names;
    // Both ways a level may be named: "Level1 (Pet Store)".
    for (const Data::Level& level : levels)
        names += (names.empty() ? "" : ", ") + level.SceneName + " (" + level.Name + ")";
    return names.empty() ? "none" : names;
}
} // namespace

// Runs before every frame, so cameras that became active with a newly opened level also get the
// screen's size. Those that already fit are left alone.
void SimRunner::MatchCameras(const Engine::Screen& screen)
{
    std::vector<Engine::Camera*> cameras;
    Engine::Camera::GetActiveCameras(cameras);
    for (Engine::Camera* camera : cameras)
        if (camera->PixelWidth() != screen.Width() || camera->PixelHeight() != screen.Height())
            camera->SetPixelSize(screen.Width(), screen.Height());
}

// With no save, or an empty one, the result is the seed itself; otherwise it is the hash of the
// save's bytes mixed with the seed. It has to run before the game can write to the folder.
std::uint64_t SimRunner::GuidSeed(std::uint32_t seed, const std::filesystem::path& dataFolder)
{
    std::ifstream save(dataFolder / Core::Level::SaveManager::SAVE_NAME, std::ios::binary);
    // FNV-1a over the save, so the seed does not depend on the standard library's hash.
    std::uint64_t hash = 14695981039346656037ull;
    bool any = false;
    char buffer[4096];
    // The last read usually comes up short and reports failure, yet gcount still tells how many
    // bytes arrived. A save of 5000 bytes gives 4096, then 904, then 0, which ends the loop.
    while (save.read(buffer, sizeof buffer) || save.gcount() > 0)
    {
        // Without the cast, bytes from 128 up would be negative where char is signed, and the hash
        // would differ between platforms.
        for (std::streamsize i = 0; i < save.gcount(); ++i)
            hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
        any = true;
    }
    return any ? hash ^ seed : seed;
}

int SimRunner::Run(const SimOptions& options, std::ostream& out, std::ostream& err)
{
    // Declared before the game, so it is destroyed after it: the temporary folder must still be
    // there when the game writes its save.
    std::optional<Utils::TempFolder> scratch;
    std::filesystem::path data = options.DataDir;
    if (data.empty())
        data = scratch.emplace("petshop-sim").Path();
    data = std::filesystem::absolute(data);
    const std::filesystem::path assets = options.Assets.empty() ? PETSHOP_ASSETS_DIR : options.Assets;

    // From here on a stop signal ends the run with a save, as closing the window does.
    const StopSignals stopSignals;
    // Seeded before the game is created, so that numbers drawn during its construction follow from
    // the seed too.
    Engine::Random::Shared().Seed(options.Seed);
    const std::int64_t startTicks = SimWallClock::Start(data, options.AwaySeconds);
    // The game gets pointers to this clock and to the generator below, so both are declared before
    // it and outlive it.
    Engine::ManualWallClock wallClock(startTicks);
    // The same seed and save give the same identifiers to the items the run gains; a run that
    // continues a save draws others than the run that wrote it.
    Engine::SeededGuidGenerator guids(GuidSeed(options.Seed, data));

    Common::Game::Settings settings;
    settings.AssetsFolder = assets;
    settings.Application.DataPath = data;
    settings.WallClock = &wallClock;
    settings.Guids = &guids;
    settings.Ads = options.Ads;
    settings.AdsSeed = options.Seed;
    // An assets folder without the start scene can still be played: the name is cleared and the
    // level is loaded directly.
    if (!std::filesystem::is_regular_file(assets / "scenes" / (std::string(Common::Game::START_SCENE) + ".json")))
        settings.StartScene.clear();
    // The level is chosen here, then loaded as the game loads it.
    settings.LoadStoredLevel = false;
    std::unique_ptr<Common::Game> game;
    try
    {
        game = std::make_unique<Common::Game>(settings);
    }
    catch (const std::exception& error)
    {
        err << "petshop-sim: the game could not start: " << error.what() << '\n';
        return 1;
    }

    auto& loader = game->ProjectContainer().Resolve<Core::Level::LoadLevelManager>();
    // A given name replaces the loader's current index; without one the index stays as the loader
    // has it.
    if (!options.Level.empty())
    {
        const auto index = FindLevel(loader.Levels(), options.Level);
        if (!index)
        {
            err << "petshop-sim: unknown level '" << options.Level
                << "'; the levels are: " << LevelNames(loader.Levels()) << '\n';
            return 2;
        }
        loader.SetCurrentLevelIndex(*index);
    }
    // Reached with an empty list when no level was named; a named one has already ended above with
    // code 2 and "none" as the list.
    if (loader.Levels().empty())
    {
        err << "petshop-sim: there are no levels in " << (assets / Common::Game::LEVELS_FILE).string() << '\n';
        return 1;
    }
    // This just starts the loading; the frames stepped below carry it to its end.
    game->ProjectContainer().Resolve<Engine::TaskOwner>().Start(loader.LoadLevel(false));

    Engine::GameHost& host = game->Host();
    std::int64_t frames = 0;
    const auto step = [&]
    {
        MatchCameras(host.GetScreen());
        game->Step(FRAME);
        ++frames;
        // Worked out from the total count instead of adding a share per frame, so the fraction
        // lost in the integer division does not pile up: after FRAMES_PER_SECOND frames exactly
        // TICKS_PER_SECOND have passed. The loading frames count here as well, though not in the
        // minutes played.
        wallClock.Set(startTicks + frames * Engine::DateTime::TICKS_PER_SECOND / FRAMES_PER_SECOND);
    };
    // Stops when the level is there, at the frame limit, or on a stop signal, so a load that hangs
    // cannot keep the program running.
    while ((loader.IsLoading() || loader.CurrentLoadedLevel() == nullptr) && frames < MAX_LOAD_FRAMES &&
           StopSignals::Requested() == 0)
    {
        // A failed load will not produce a level, so there is no point in stepping up to the
        // limit.
        if (loader.LoadOperation() != nullptr && loader.LoadOperation()->Failed())
            break;
        step();
    }
    Engine::Scene* scene = loader.CurrentLoadedLevel();
    Core::Level::LevelContext* level = scene != nullptr ? game->FindLevel(*scene) : nullptr;
    // However the loop ended, a missing level means there is nothing to play or report. This
    // return comes before the quit notice.
    if (level == nullptr)
    {
        const auto& load = loader.LoadOperation();
        err << "petshop-sim: level '" << loader.Current().SceneName << "' could not be played"
            << (load != nullptr && load->Failed() ? ": " + load->Error() : std::string(" (see the log above)")) << '\n';
        return 1;
    }

    SimReport report;
    report.Level = loader.Current().SceneName;
    report.Minutes = options.Minutes;
    report.Seed = options.Seed;
    LoopPlay play(*game, loader, options.Levels, options.NewPlayer);
    play.Attach();
    // Called once ahead of the loop, so that its subscriptions are in place before the first
    // played frame.
    report.Ads.Follow(*game);
    EconomyTimeline timeline;
    // With --json the output must hold the summary alone, so each progress line is guarded like
    // this one.
    if (!options.Json)
        out << "petshop-sim: " << report.Level << " for " << options.Minutes << " game minutes, seed " << options.Seed
            << '\n';

    // Rounded to whole frames: at 60 frames per second, 0.5 minutes are 1800 frames. A tiny
    // fraction can round to 0; the loop is then skipped and the report still written.
    const auto playFrames = static_cast<std::int64_t>(std::llround(options.Minutes * FRAMES_PER_MINUTE));
    // Timed from here, so the frame rate leaves out starting the game and loading the first level.
    const auto started = std::chrono::steady_clock::now();
    std::int64_t played = 0;
    std::string shownLevel = report.Level;
    while (played < playFrames && !play.Done() && StopSignals::Requested() == 0)
    {
        // The bot acts before the step so that the frame sees its input. The count goes up before
        // AfterFrame, which therefore gets the number of finished frames, starting at 1.
        play.BeforeFrame();
        step();
        ++played;
        play.AfterFrame(played);
        report.Ads.Follow(*game);
        report.Boosts.Follow(*game);
        // Stats is null while no level can be played, so the new name is printed once the next
        // shop is there.
        if (!options.Json && play.Stats() != nullptr && play.LevelName() != shownLevel)
        {
            shownLevel = play.LevelName();
            out << "petshop-sim: " << shownLevel << " opened at minute "
                << static_cast<double>(played) / FRAMES_PER_MINUTE << '\n';
        }
        // What follows runs once per whole game minute; work needed in every frame belongs above
        // this line. A minute that ends while no shop is open gets no row.
        if (played % FRAMES_PER_MINUTE != 0 || play.Stats() == nullptr)
            continue;
        const auto minute = static_cast<int>(played / FRAMES_PER_MINUTE);
        if (!options.Json)
            out << SimReport::TimelineLine(minute, *play.Stats()) << '\n';
        if (!options.Csv.empty())
            timeline.Sample(minute, play.LevelName(), *play.Stats(), play.Earned(), play.UpgradesBought(),
                            play.CustomersServed());
    }
    report.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report.Frames = played;
    // Must come before the lines below, which replace the shop's customers and pets with the
    // counts kept by the play. If the run ended with no shop open, the fields taken from it alone
    // keep their defaults.
    if (play.Stats() != nullptr)
        report.TakeFrom(*play.Stats());
    report.Earned = play.Earned().ToString();
    report.CustomersServed = play.CustomersServed();
    report.PetsSold = play.PetsSold();
    report.AllMachinesMaxAtMinute = play.AllMachinesMaxAtMinute();
    report.Taps = play.Taps();
    report.Drags = play.Drags();
    report.ButtonTaps = play.ButtonTaps();
    report.UpgradesBought = play.UpgradesBought();
    report.RenovatedAtMinutes = play.RenovatedAtMinutes();
    report.LevelReached = play.LevelName();
    report.LootBoxes = play.LootBoxes();
    report.LongestPurchaseWait = play.LongestPurchaseWait();
    report.TutorialStepAtMinute = play.TutorialStepAtMinute();
    report.Ads.Policy = std::string(Ostrakit::AdViewerPolicies::Name(options.Ads.Policy));
    report.Ads.TakeFrom(*game);
    if (!options.Csv.empty())
        timeline.Write(options.Csv, play.Events());

    // A stop signal is not a failure: the run still saves and reports, and the exit code is 0
    // unless the save fails.
    if (StopSignals::Requested() != 0)
        err << "petshop-sim: stopped by signal " << StopSignals::Requested() << " at game minute "
            << static_cast<double>(played) / FRAMES_PER_MINUTE << "; the game is saved as on quit\n";
    // As the game does on quit: the level writes its save.
    game->GetApplication().NotifyQuit();
    // Written before the save is checked, so the summary is there even when the run then ends with
    // code 1.
    if (options.Json)
        report.WriteJson(out);
    else
        report.WriteText(out);
    // A run whose save did not reach the disk lost the player's game: it fails.
    if (const auto* save = Core::Level::SaveManager::Instance(); save != nullptr && save->LastWriteError())
    {
        err << "petshop-sim: the game could not be saved: " << *save->LastWriteError() << '\n';
        return 1;
    }
    return 0;
}
} // namespace Sim
