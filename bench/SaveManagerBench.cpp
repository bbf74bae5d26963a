/*
 * Times a SaveManager at work inside a container: saving to disk, restoring from disk, serializing
 * alone, and deserializing a document stuffed with unknown records. FullLevel assembles the
 * setting: it binds thirteen savables with their starting values, registers the record type of
 * each, adds the application, preferences and clock, then binds the manager and builds the
 * container. Each benchmark makes its own FullLevel before its loop, so setup is not timed and no
 * level is shared. The restoring run has to save once first, as its folder starts out fresh.
 */
#include "Core/Level/SaveManager.h"
#include "Data/Currency.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/Application.h"
#include "Engine/Container.h"
#include "Engine/ManualWallClock.h"
#include "Engine/PlayerPrefs.h"
#include "Support/EquipmentSavable.h"
#include "Support/OneFieldSavable.h"
#include "Utils/TempFolder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Core::Level::SaveManager;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace
{
// The level's managers stand in by records of one field; the tag gives key, marker, field and value.
template <typename Tag> using OneField = TestSupport::OneFieldSavable<Tag>;

// Defines one tag struct. The initial value comes last and is variadic because the preprocessor
// does not group by braces: {120, 85, 40} arrives as three arguments, and __VA_ARGS__ joins them
// again into return {120, 85, 40}. VALUE has no such help, so a type with a bare comma, such as a
// map, would need an alias. The trailing underscores keep the parameters from replacing the member
// names KEY, TYPE and FIELD.
#define PETSHOP_RECORD(NAME, KEY_, TYPE_, FIELD_, VALUE, CLEARABLE_, ...)                                              \
    struct NAME                                                                                                        \
    {                                                                                                                  \
        using Value = VALUE;                                                                                           \
        static constexpr std::string_view KEY = KEY_;                                                                  \
        static constexpr std::string_view TYPE = TYPE_;                                                                \
        static constexpr std::string_view FIELD = FIELD_;                                                              \
        static constexpr bool CLEARABLE = CLEARABLE_;                                                                  \
        static Value Initial() { return __VA_ARGS__; }                                                                 \
    }

PETSHOP_RECORD(SeatsTag, "Core.Level.SeatsManager", "Core.Level.SeatsManager+SaveData, Core", "UnlockedSeatsCount",
               std::int32_t, true, 8);
PETSHOP_RECORD(CashiersTag, "Core.Level.CashiersManager", "Core.Level.CashiersManager+SaveData, Core", "CashiersCount",
               std::int32_t, true, 4);
PETSHOP_RECORD(MachinesTag, "Core.Level.MachinesManager", "Core.Level.MachinesManager+SaveData, Core", "MachineLevels",
               std::vector<std::int32_t>, true, {120, 85, 40, 12, 1, 0, 0, 0, 0, 0});
PETSHOP_RECORD(UpgradesTag, "Core.Level.GlobalUpgradesManager", "Core.Level.GlobalUpgradesManager+SaveData, Core",
               "PurchasedUpgrades", std::vector<std::string>, true,
               {"Seats1", "Seats2", "Cashier1", "Income1", "Income2", "ProduceTime1"});
// The boost records share a field name, so key and marker tell them apart. Commas inside a string
// literal do not split macro arguments.
PETSHOP_RECORD(IncomeBoostTag, "Core.Level.IncomeBoostManager",
               "Core.Level.BoostManager`2+SaveData[[UI.IncomeBoostButton, UI],[UI.IncomeBoostPopup, UI]], Core",
               "BoostEndTime", std::int64_t, false, 638400012345678901);
PETSHOP_RECORD(CashierBoostTag, "Core.Level.CashierBoostManager",
               "Core.Level.BoostManager`2+SaveData[[UI.CashierBoostButton, UI],[UI.CashierBoostPopup, UI]], Core",
               "BoostEndTime", std::int64_t, false, 0);
PETSHOP_RECORD(MachineBoostTag, "Core.Level.MachineBoostManager",
               "Core.Level.BoostManager`2+SaveData[[UI.MachinesBoostButton, UI],[UI.MachinesBoostPopup, UI]], Core",
               "BoostEndTime", std::int64_t, false, 638400012345000000);
// The first false is CLEARABLE, the second the initial value.
PETSHOP_RECORD(InvestorTag, "Core.Level.InvestorManager", "Core.Level.InvestorManager+SaveData, Core", "IsFree", bool,
               false, false);
PETSHOP_RECORD(OfflineTag, "Core.Level.OfflineIncomeManager", "Core.Level.OfflineIncomeManager+SaveData, Core",
               "LeaveTime", std::int64_t, false, 638400000000000000);
PETSHOP_RECORD(LootBoxesTag, "Core.Level.LootBoxesManager", "Core.Level.LootBoxesManager+SaveData, Core",
               "LootBoxesCount", std::int32_t, false, 3);
PETSHOP_RECORD(TutorialTag, "Core.Level.Tutorial.TutorialManager", "Core.Level.Tutorial.TutorialManager+SaveData, Core",
               "CurrentStep", std::int32_t, false, 8);
#undef PETSHOP_RECORD

// The equipment record: a hat and an inventory of eight items.
TestSupport::EquipmentSavable::SaveData Equipped()
{
    TestSupport::EquipmentSavable::SaveData record;
    record.Hat = "CowboyHat";
    // The same alternating items as the codec benchmark's inventory: hats at even i, scoops at
    // odd.
    for (int i = 0; i < 8; ++i)
        record.Inventory.push_back(
            {i % 2 == 0 ? "CowboyHat" : "GoldenScoop", "3f2c9a1e-7b4d-4c1a-9e0f-5d6b7a8c9d" + std::to_string(10 + i)});
    return record;
}

// A level of every savable in binding order, a player well into it (a 25-digit wallet), saving into a fresh folder.
class FullLevel
{
public:
    FullLevel() : _folder("petshop-bench")
    {
        // The folder member already exists here, so its path can go into the settings; the
        // preferences in turn need the finished application.
        Engine::Application::Settings settings;
        settings.DataPath = _folder.Path();
        _application = std::make_unique<Engine::Application>(settings);
        _prefs = std::make_unique<Engine::PlayerPrefs>(*_application);

        Add<OneField<SeatsTag>>();
        Add<OneField<CashiersTag>>();
        Add<OneField<MachinesTag>>();
        Add<OneField<UpgradesTag>>();
        // The wallet is bound by hand, and the reference from Get() is used at once to add the
        // amount. Its record type therefore needs its own registration below, which Add does for
        // the other savables.
        _container.Bind<Data::Currency>().As<Data::ISavable>().Get().Add(
            Data::BigDecimal::Parse("1234567890123456789012345"));
        Add<OneField<IncomeBoostTag>>();
        Add<OneField<CashierBoostTag>>();
        Add<OneField<MachineBoostTag>>();
        Add<OneField<InvestorTag>>();
        Add<OneField<OfflineTag>>();
        Add<TestSupport::EquipmentSavable>().State = Equipped();
        Add<OneField<LootBoxesTag>>();
        Add<OneField<TutorialTag>>();
        _registry.Add<Data::Currency::SaveData>();
        _container.BindInstance(*_application);
        _container.BindInstance(*_prefs);
        _container.BindInstance(_clock).As<Engine::IWallClock>();
        // Comes after the savables and services are bound, and before Build closes the setup. The
        // registry is passed as an argument rather than bound.
        Save = &_container.Bind<SaveManager>(_registry).Get();
        _container.Build();
    }
    // Save and the bindings refer to this level's own objects, so a copy would point into the
    // original. Deleting the copy operations also leaves the class without a move.
    FullLevel(const FullLevel&) = delete;
    FullLevel& operator=(const FullLevel&) = delete;
    // The destructor body runs before any member is destroyed, so the application, preferences and
    // clock still exist while the container is disposed.
    ~FullLevel() { _container.Dispose(); }

    // Borrowed from the container: it is not deleted here and must not be used once the level is
    // gone.
    SaveManager* Save;

private:
    // Binding and registration sit together so that a savable cannot be added without its record
    // type. T must have a nested SaveData. The returned reference lets the caller replace the
    // state, as is done with Equipped.
    template <typename T> T& Add()
    {
        T& savable = _container.Bind<T>().template As<Data::ISavable>().Get();
        _registry.Add<typename T::SaveData>();
        return savable;
    }

    // Declaration order matters: members are destroyed in reverse, so the container goes before
    // the registry, clock, preferences and application it was given, and the folder goes last.
    Utils::TempFolder _folder;
    std::unique_ptr<Engine::Application> _application;
    std::unique_ptr<Engine::PlayerPrefs> _prefs;
    Engine::ManualWallClock _clock{638400000000000000};
    Data::SaveDataRegistry _registry;
    Engine::Container _container;
};

// Serialize, encode and the safe write (temporary file, flush to the disk, rename): what a pause costs.
void BM_SaveManagerSaveGame(benchmark::State& state)
{
    FullLevel level;
    for (auto _ : state)
        level.Save->SaveGame();
    // Read after the loop, once a save has been made; file_size throws if the file does not exist.
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(level.Save->SaveFilePath()));
}
BENCHMARK(BM_SaveManagerSaveGame)->Unit(benchmark::kMicrosecond);

// Read, decode, parse, build every record and hand it to its savable: what a level start costs.
void BM_SaveManagerReadLocalSave(benchmark::State& state)
{
    FullLevel level;
    level.Save->SaveGame();
    // A false result marks the run as failed, so a broken restore is not reported as a valid time.
    for (auto _ : state)
        if (!level.Save->ReadLocalSave())
            state.SkipWithError("the save did not restore");
}
BENCHMARK(BM_SaveManagerReadLocalSave)->Unit(benchmark::kMicrosecond);

// The document alone, without the file.
void BM_SaveManagerSerialize(benchmark::State& state)
{
    FullLevel level;
    for (auto _ : state)
        benchmark::DoNotOptimize(level.Save->Serialize());
}
BENCHMARK(BM_SaveManagerSerialize)->Unit(benchmark::kMicrosecond);

// A document of many records nobody owns (a later version's, or a hostile file's): reading grows with the count, not
// its square.
void BM_SaveManagerDeserializeManyRecords(benchmark::State& state)
{
    FullLevel level;
    // For a range of 2 the finished text is {"Time":1,"Data":{"Later.Record0":{"$type":"Later,
    // Core"},"Later.Record1":{"$type":"Later, Core"}}}.
    std::string document = R"({"Time":1,"Data":{)";
    for (std::int64_t i = 0; i < state.range(0); ++i)
    {
        // The comma goes before every record but the first, since JSON allows no trailing comma.
        if (i != 0)
            document += ',';
        // The number keeps the keys distinct, and none of them equals a key bound in FullLevel.
        document += "\"Later.Record";
        document += std::to_string(i);
        document += R"(":{"$type":"Later, Core"})";
    }
    document += "}}";
    for (auto _ : state)
        level.Save->Deserialize(document);
    state.SetComplexityN(state.range(0));
}
// Runs with 1000, 10000 and 100000 records. Complexity fits a growth curve to the three times,
// using the N set above: linear reading takes about ten times longer per step, quadratic about a
// hundred times.
BENCHMARK(BM_SaveManagerDeserializeManyRecords)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
} // namespace
