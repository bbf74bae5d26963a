/*
 * Measures what one simulated frame costs in the level whose scene file lists the most seats,
 * cashiers and machines. The helpers pick that level by reading the scene files as plain JSON. The
 * benchmark then loads it in a Game, hands filled-in save records to the level's managers and
 * steps the game until the shop is busy, all outside the timed loop. The order matters: the
 * managers come from the loaded level's container, and the seats for the label are counted after
 * the warm-up.
 */
#include "Common/Game.h"
#include "Core/Level/CashiersManager.h"
#include "Core/Level/LevelContext.h"
#include "Core/Level/LevelInstaller.h"
#include "Core/Level/Machine.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/Seat.h"
#include "Core/Level/SeatsManager.h"
#include "Data/Currency.h"
#include "Data/LevelList.h"
#include "Engine/LogCapture.h"
#include "Engine/ManualWallClock.h"
#include "Engine/Random.h"
#include "Engine/Scene.h"
#include "Engine/SceneOperation.h"
#include "Utils/TempFolder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace
{
constexpr double FRAME = 1.0 / 60.0;

std::size_t CountOf(const nlohmann::json& component, const char* key)
{
    // The presence check comes first because operator[] on a const object must not be given a
    // missing key; a missing or non-array entry counts as 0.
    return component.contains(key) && component[key].is_array() ? component[key].size() : 0;
}

// How much a level's floor holds: its seats, cashier bodies and machines, read from its scene file.
std::size_t FloorSize(const nlohmann::json& node)
{
    // Adds up this node and everything below it: 4 seats and 1 cashier here and 2 machines in a
    // child give 7. Missing components or children read as an empty array.
    std::size_t size = 0;
    for (const auto& component : node.value("components", nlohmann::json::array()))
        if (component.value("type", "") == "LevelInstaller")
            size += CountOf(component, "seats") + CountOf(component, "cashiers") + CountOf(component, "machines");
    for (const auto& child : node.value("children", nlohmann::json::array()))
        size += FloorSize(child);
    return size;
}

// The shipped level with the most seats, cashiers and machines.
std::string BusiestLevel(const std::filesystem::path& assets)
{
    std::string busiest;
    std::size_t most = 0;
    for (const Data::Level& level : Data::LevelList::Load(assets / Common::Game::LEVELS_FILE))
    {
        std::ifstream file(assets / "scenes" / (level.SceneName + ".json"));
        std::stringstream text;
        text << file.rdbuf();
        // The last two arguments make a syntax error throw and allow comments in the scene files.
        // A file that can't be opened leaves the text empty, which throws here too.
        const nlohmann::json scene = nlohmann::json::parse(text.str(), nullptr, true, true);
        std::size_t size = 0;
        for (const auto& object : scene["objects"])
            size += FloorSize(object);
        // The first level is taken even at size 0, and a tie keeps the earlier one: sizes 12, 20,
        // 20 choose the second level.
        if (busiest.empty() || size > most)
        {
            busiest = level.SceneName;
            most = size;
        }
    }
    return busiest;
}

// A frame of the busiest shipped level in full swing: every seat open and taken, every cashier working, every
// machine at its maximum with all its slots open.
void BM_ShopFrame(benchmark::State& state)
{
    const Engine::LogCapture quiet;
    const Utils::TempFolder data("petshop-bench");
    // Declared ahead of the game, whose settings hold its address, so it is destroyed after the
    // game.
    Engine::ManualWallClock wallClock;
    Engine::Random::Shared().Seed(7);
    Common::Game::Settings settings;
    settings.AssetsFolder = PETSHOP_ASSETS_DIR;
    settings.Application.DataPath = data.Path();
    settings.WallClock = &wallClock;
    settings.StartScene.clear();
    settings.LoadStoredLevel = false;
    Common::Game game(settings);
    const std::string name = BusiestLevel(PETSHOP_ASSETS_DIR);
    const auto load = game.LoadLevelScene(name);
    // Loading moves on as the game is stepped; 600 frames allow it ten seconds of game time.
    for (int i = 0; i < 600 && !load->IsDone(); ++i)
        game.Step(FRAME);
    Core::Level::LevelContext* level = load->GetScene() != nullptr ? game.FindLevel(*load->GetScene()) : nullptr;
    if (level == nullptr)
    {
        state.SkipWithError(("level '" + name + "' did not load").c_str());
        return;
    }
    Engine::Container& container = level->GetContainer();
    const auto& installer = *load->GetScene()->FindComponent<Core::Level::LevelInstaller>();

    Core::Level::SeatsManager::SaveData seats;
    seats.UnlockedSeatsCount = static_cast<std::int32_t>(installer.Seats().size());
    container.Resolve<Core::Level::SeatsManager>().Deserialize(&seats);
    Core::Level::CashiersManager::SaveData cashiers;
    // The cast comes before the subtraction, so the arithmetic is signed; 4 cashiers in the
    // installer give a count of 3.
    cashiers.CashiersCount = static_cast<std::int32_t>(installer.Cashiers().size()) - 1;
    container.Resolve<Core::Level::CashiersManager>().Deserialize(&cashiers);
    auto& machinesManager = container.Resolve<Core::Level::MachinesManager>();
    Core::Level::MachinesManager::SaveData machines;
    for (const auto& machine : machinesManager.Machines())
        machines.MachineLevels.push_back(machine->Upgrades().MaxLevel());
    machinesManager.Deserialize(&machines);
    // A minute for the seats to fill and the cashiers to get going.
    for (int i = 0; i < 3600; ++i)
        game.Step(FRAME);

    std::size_t taken = 0;
    const auto& allSeats = container.Resolve<Core::Level::SeatsManager>().Seats();
    for (const auto& seat : allSeats)
        taken += seat->IsFree() ? 0 : 1;
    for (auto _ : state)
        game.Step(FRAME);
    // kIsRate divides by the measured time: 1000 iterations in 2 seconds show as 500.
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(name + ": " + std::to_string(taken) + "/" + std::to_string(allSeats.size()) + " seats taken, " +
                   std::to_string(container.Resolve<Core::Level::CashiersManager>().Cashiers().size()) + " cashiers, " +
                   std::to_string(machinesManager.Machines().size()) + " machines");
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond);
} // namespace
