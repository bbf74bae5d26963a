#include "Core/Level/CashiersManager.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/SaveManager.h"
#include "Core/Level/SeatsManager.h"
#include "Data/Currency.h"
#include "Engine/Application.h"
#include "Engine/Container.h"
#include "Engine/LogCapture.h"
#include "Engine/ManualWallClock.h"
#include "Engine/PlayerPrefs.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// A save written by the game of an earlier build: Level2 after 60 minutes of the headless player, seed 7. Its
// document is
// {"Time":639028692010833333,"Data":{"Core.Level.SeatsManager":{"$type":"Core.Level.SeatsManager+SaveData, Core",
// "UnlockedSeatsCount":0},"Core.Level.CashiersManager":{"$type":"Core.Level.CashiersManager+SaveData, Core",
// "CashiersCount":0},"Core.Level.MachinesManager":{"$type":"Core.Level.MachinesManager+SaveData, Core",
// "MachineLevels":[25,25,22,12]},"Data.Currency":{"$type":"Data.Currency+SaveData, Data","SoftCurrency":
// {"Mantissa":"357764","Exponent":1}}}}
const fs::path FIXTURE = fs::path(PETSHOP_TEST_DATA_DIR) / "saves" / "Level2.pet.store";
const std::int64_t WRITTEN_AT = 639028692010833333;

// Holds the record of one of the level's managers under the manager's key, without the level around it.
template <typename Owner> class Held final : public Data::ISavable
{
public:
    typename Owner::SaveData State;

    std::unique_ptr<Data::ISaveData> Serialize() const override
    {
        return std::make_unique<typename Owner::SaveData>(State);
    }
    void Deserialize(const Data::ISaveData* saveData) override
    {
        if (const auto* record = dynamic_cast<const typename Owner::SaveData*>(saveData))
            State = *record;
    }
    bool IsClearable() const override { return true; }
    std::string_view SaveKey() const override { return Owner::SAVE_KEY; }
};

Engine::Application::Settings InFolder(const fs::path& folder)
{
    Engine::Application::Settings settings;
    settings.DataPath = folder;
    return settings;
}

// The records of a level in its binding order, the game's own record classes and registry, the wallet itself; the
// test builds the container.
struct Level
{
    explicit Level(const fs::path& folder)
        : App(InFolder(folder), [](std::string_view) { return std::nullopt; }),
          Prefs(App, [](const std::string& problem) { ADD_FAILURE() << problem; })
    {
        Seats = &Container.Bind<Held<Core::Level::SeatsManager>>().As<Data::ISavable>().Get();
        Cashiers = &Container.Bind<Held<Core::Level::CashiersManager>>().As<Data::ISavable>().Get();
        Machines = &Container.Bind<Held<Core::Level::MachinesManager>>().As<Data::ISavable>().Get();
        Wallet = &Container.Bind<Data::Currency>().As<Data::ISavable>().Get();
        Container.BindInstance(App);
        Container.BindInstance(Prefs);
        Container.BindInstance(Clock).As<Engine::IWallClock>();
        Save = &Container.Bind<Core::Level::SaveManager>().Get();
    }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    ~Level() { Container.Dispose(); }

    Engine::Application App;
    Engine::PlayerPrefs Prefs;
    Engine::ManualWallClock Clock{WRITTEN_AT};
    Engine::Container Container;
    Held<Core::Level::SeatsManager>* Seats;
    Held<Core::Level::CashiersManager>* Cashiers;
    Held<Core::Level::MachinesManager>* Machines;
    Data::Currency* Wallet;
    Core::Level::SaveManager* Save;
};
} // namespace

TEST(SaveFormat, ASaveWrittenByAnEarlierBuildReadsAsItWasWritten)
{
    const TestSupport::TempFolder folder;
    fs::copy_file(FIXTURE, folder / "pet.store");
    Engine::LogCapture log;
    Level level(folder.Path());
    // Values no file holds, so that the zeros below are seen to come from the file.
    level.Seats->State.UnlockedSeatsCount = -1;
    level.Cashiers->State.CashiersCount = -1;
    level.Container.Build();
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
    EXPECT_EQ(level.Seats->State.UnlockedSeatsCount, 0);
    EXPECT_EQ(level.Cashiers->State.CashiersCount, 0);
    EXPECT_EQ(level.Machines->State.MachineLevels, (std::vector<std::int32_t>{25, 25, 22, 12}));
    EXPECT_EQ(level.Wallet->Soft(), Data::BigDecimal(3577640));
}

TEST(SaveFormat, TheSameStateIsWrittenByteForByteAsTheEarlierBuildWroteIt)
{
    const TestSupport::TempFolder folder;
    {
        Level level(folder.Path());
        level.Container.Build();
        level.Seats->State.UnlockedSeatsCount = 0;
        level.Cashiers->State.CashiersCount = 0;
        level.Machines->State.MachineLevels = {25, 25, 22, 12};
        level.Wallet->Add(Data::BigDecimal(3577640));
        level.Save->SaveGame();
    }
    EXPECT_EQ(TestSupport::ReadAll(folder / "pet.store"), TestSupport::ReadAll(FIXTURE));
}
