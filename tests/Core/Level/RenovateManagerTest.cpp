#include "Core/Level/RenovateManager.h"

#include "Common/Game.h"
#include "Core/Level/LevelContext.h"
#include "Core/Level/LoadLevelManager.h"
#include "Core/Level/LootBoxesManager.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/SaveManager.h"
#include "Data/Currency.h"
#include "Engine/ManualWallClock.h"
#include "Engine/Random.h"
#include "Engine/SceneOperation.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using Data::BigDecimal;

namespace
{
constexpr double FRAME = 1.0 / 60.0;
const std::filesystem::path DATA = PETSHOP_TEST_DATA_DIR;

// The game over two test shops (three machines each, the start money 100), one data folder across restarts.
class RenovateManagerTest : public ::testing::Test
{
protected:
    void Start()
    {
        _game.reset();
        Engine::Random::Shared().Seed(Engine::Random::DEFAULT_SEED);
        Common::Game::Settings settings;
        settings.AssetsFolder = DATA;
        settings.LevelsFile = DATA / "ShopLevels.json";
        settings.Application.DataPath = _data.Path();
        settings.WallClock = &_wallClock;
        _game.emplace(std::move(settings));
        FinishSwap();
    }
    void FinishSwap()
    {
        for (int i = 0; i < 600 && (Loader().IsLoading() || _game->CurrentLevel() == nullptr); ++i)
            _game->Step(FRAME);
        ASSERT_NE(_game->CurrentLevel(), nullptr) << "no level opened";
    }
    Core::Level::LoadLevelManager& Loader()
    {
        return _game->ProjectContainer().Resolve<Core::Level::LoadLevelManager>();
    }
    template <typename T> T& Get() { return _game->CurrentLevel()->GetContainer().Resolve<T>(); }
    void MaxEveryMachine()
    {
        Core::Level::MachinesManager::SaveData record;
        for (const auto& machine : Get<Core::Level::MachinesManager>().Machines())
            record.MachineLevels.push_back(machine->Upgrades().MaxLevel());
        Get<Core::Level::MachinesManager>().Deserialize(&record);
    }
    BigDecimal Balance() { return Get<Data::Currency>().Soft(); }
    // The records in the file on storage, by key.
    std::vector<std::string> SavedKeys()
    {
        const auto text = Get<Core::Level::SaveManager>().ReadFromFile();
        std::vector<std::string> keys;
        if (!text)
            return keys;
        const nlohmann::ordered_json document = nlohmann::ordered_json::parse(*text);
        for (const auto& [key, value] : document["Data"].items())
            keys.push_back(key);
        return keys;
    }

    TestSupport::TempFolder _data;
    Engine::ManualWallClock _wallClock{638400000000000000};
    std::optional<Common::Game> _game;
};
} // namespace

TEST_F(RenovateManagerTest, ThePriceIsEveryMachinesCostToItsMaximumTimesOneAndAFifthAndNeedsEveryMachineThere)
{
    Start();
    auto& renovate = Get<Core::Level::RenovateManager>();
    BigDecimal sum;
    for (const auto& machine : Get<Core::Level::MachinesManager>().Machines())
        sum += machine->Upgrades().UpgradePriceForMaxLevel();
    EXPECT_EQ(renovate.RenovatePrice() * BigDecimal(5), sum * BigDecimal(6));

    Core::Level::MachinesManager::SaveData almost;
    almost.MachineLevels = {50, 50, 49};
    Get<Core::Level::MachinesManager>().Deserialize(&almost);
    Get<Data::Currency>().Add(renovate.RenovatePrice() * BigDecimal(10));
    EXPECT_FALSE(renovate.CanRenovateByLevel());
    EXPECT_FALSE(renovate.CanRenovate()) << "one machine below its maximum, whatever the balance";
}

// Paying exactly the price leaves nothing; the next shop opens with its start money, the reward and the loot boxes
// kept, and nothing of the old shop's progress, even when the game pauses and quits during the swap.
TEST_F(RenovateManagerTest, RenovatingMovesOnOnceWithTheRewardAndTheOldShopNeverWritesOverTheNewSave)
{
    Start();
    Get<Core::Level::LootBoxesManager>().AddBoxes(1);
    MaxEveryMachine();
    auto& renovate = Get<Core::Level::RenovateManager>();
    Get<Data::Currency>().TryToSpend(Balance());
    Get<Data::Currency>().Add(renovate.RenovatePrice() * BigDecimal(2));
    ASSERT_TRUE(renovate.CanRenovate());
    Get<Data::Currency>().TryToSpend(renovate.RenovatePrice());

    renovate.OnRenovateClicked();
    EXPECT_EQ(Balance(), BigDecimal());
    EXPECT_EQ(Get<Core::Level::LootBoxesManager>().LootBoxesCount(), 3);
    // A second press during the swap, and the old shop pausing and quitting, change nothing.
    Get<Data::Currency>().Add(renovate.RenovatePrice());
    renovate.OnRenovateClicked();
    EXPECT_EQ(Get<Core::Level::LootBoxesManager>().LootBoxesCount(), 3);
    EXPECT_EQ(Balance(), renovate.RenovatePrice());
    _game->GetApplication().NotifyPause(true);
    _game->GetApplication().NotifyPause(false);
    EXPECT_EQ(SavedKeys(),
              (std::vector<std::string>{"Core.Level.IncomeBoostManager", "Core.Level.CashierBoostManager",
                                        "Core.Level.MachineBoostManager", "Core.Level.InvestorManager",
                                        "Core.Level.OfflineIncomeManager", "Core.Level.EquipManager",
                                        "Core.Level.LootBoxesManager", "Core.Level.Tutorial.TutorialManager"}))
        << "only the player's records";

    FinishSwap();
    ASSERT_EQ(_game->CurrentLevel()->GetScene().Name(), "NextShopLevel");
    EXPECT_EQ(Balance(), BigDecimal(100));
    EXPECT_EQ(Get<Core::Level::LootBoxesManager>().LootBoxesCount(), 3);
    for (const auto& machine : Get<Core::Level::MachinesManager>().Machines())
        EXPECT_EQ(machine->Upgrades().Level(), 0);
    Get<Data::Currency>().Add(BigDecimal(23));
    _game->GetApplication().NotifyPause(true);

    // A restart in the middle of the new shop continues it: no second start bonus.
    Start();
    ASSERT_EQ(_game->CurrentLevel()->GetScene().Name(), "NextShopLevel");
    EXPECT_EQ(Balance(), BigDecimal(123));
    EXPECT_EQ(Get<Core::Level::LootBoxesManager>().LootBoxesCount(), 3);
}

// The game stops in the second of the swap: the file was cleared for the next shop and the note that its bonus is
// due went with the process. The next start still opens that shop with its start money, and only once.
TEST_F(RenovateManagerTest, AGameStoppedDuringTheSwapStillOpensTheNextShopWithItsStartMoney)
{
    Start();
    MaxEveryMachine();
    auto& renovate = Get<Core::Level::RenovateManager>();
    Get<Data::Currency>().Add(renovate.RenovatePrice());
    renovate.OnRenovateClicked();
    ASSERT_TRUE(Loader().IsLoading());
    _game->GetApplication().NotifyQuit();

    Start();
    ASSERT_EQ(_game->CurrentLevel()->GetScene().Name(), "NextShopLevel");
    EXPECT_EQ(Balance(), BigDecimal(100));
    EXPECT_EQ(Get<Core::Level::LootBoxesManager>().LootBoxesCount(), 2);
    EXPECT_EQ(SavedKeys().size(), 13u) << "the new shop is on storage at once";

    Start();
    EXPECT_EQ(Balance(), BigDecimal(100)) << "no second start money";
}
