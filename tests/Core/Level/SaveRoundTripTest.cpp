/*
 * Plays a shop into a known state, quits, then starts a second shop over the same data folder and
 * compares the two. The comparison is made twice: on the records the savable services serialize,
 * and on a snapshot read from the live seats, cashiers, machines and wallet. The second catches a
 * service that reports the right numbers but has not applied them to the floor. The first shop
 * must be gone before the second starts, so it lives in its own block.
 */
#include "Core/Level/BoxView.h"
#include "Core/Level/CashiersManager.h"
#include "Core/Level/IMachinePanel.h"
#include "Core/Level/MachineGrade.h"
#include "Core/Level/Seat.h"
#include "Core/Level/SeatsManager.h"
#include "Data/ISavable.h"
#include "Engine/Application.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/PlayShop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

using TestSupport::PlayShop;

namespace
{
// Every record the level saves, by key, as it would be written.
std::map<std::string, nlohmann::ordered_json> Records(Engine::Container& level)
{
    std::map<std::string, nlohmann::ordered_json> records;
    for (const Data::ISavable* savable : level.ResolveAll<Data::ISavable>())
    {
        const auto record = savable->Serialize();
        nlohmann::ordered_json json;
        // Goes in before the record's own fields because ordered_json keeps insertion order, so
        // the type name stays first.
        json["$type"] = std::string(record->TypeName());
        record->WriteJson(json);
        // Two savables sharing a key would overwrite each other here and show up as a smaller map,
        // which the count of 13 in the test would catch.
        records[std::string(savable->SaveKey())] = json;
    }
    return records;
}

// What a player sees of the saved state: open seats, cashiers, machine levels with their open slots, the wallet.
struct Floor
{
    int OpenSeats = 0;
    std::size_t Cashiers = 0;
    std::vector<std::int32_t> Levels;
    std::vector<int> OpenSlots;
    Data::BigDecimal Wallet;

    explicit Floor(PlayShop& shop)
        : Cashiers(shop.Get<Core::Level::CashiersManager>().Cashiers().size()), Levels(shop.MachineLevels()),
          Wallet(shop.Get<Data::Currency>().Soft())
    {
        for (const auto& seat : shop.Get<Core::Level::SeatsManager>().Seats())
            OpenSeats += seat->IsUnlocked() ? 1 : 0;
        for (const auto& machine : shop.Get<Core::Level::MachinesManager>().Machines())
        {
            // Counted per machine, so a slot restored on the wrong machine changes the list even
            // when the total is right.
            int open = 0;
            for (const Core::Level::MachineGrade* grade : machine->View().Grades())
                open += grade->Unlocked() ? 1 : 0;
            OpenSlots.push_back(open);
        }
    }
};

void OpenEveryBox(PlayShop& shop)
{
    // The boxes are gathered before the first click, so the loop walks this list and not a scene
    // that clicks may be changing.
    std::vector<Core::Level::BoxView*> boxes;
    shop.Scene->GetComponentsInScene(boxes, false);
    for (Core::Level::BoxView* box : boxes)
        box->Click();
}
} // namespace

TEST(SaveRoundTripTest, ANewGameOverTheSameDataFolderRestoresEveryRecordOfTheShop)
{
    const TestSupport::TempFolder data;
    // Declared outside the block because these values must outlive the first shop.
    std::map<std::string, nlohmann::ordered_json> saved;
    Data::BigDecimal wallet;
    {
        PlayShop shop(data.Path());
        shop.Get<Data::Currency>().Add(Data::BigDecimal(5000));
        auto& panel = shop.Get<Core::Level::IMachinePanel>();
        // The cats bought (which closes the panel) and taken to level 5, which opens their second slot; the dogs
        // bought.
        shop.MachineAt(0).View().Click();
        panel.UpgradeClick().Raise();
        shop.MachineAt(0).View().Click();
        // Buying gave level 1, so four more raises reach 5.
        for (int i = 0; i < 4; ++i)
            panel.UpgradeClick().Raise();
        shop.MachineAt(1).View().Click();
        panel.UpgradeClick().Raise();
        shop.Get<Core::Level::CashiersManager>().AddCashier(1, {});
        shop.Get<Core::Level::SeatsManager>().UnlockSeat(1);
        OpenEveryBox(shop);
        // The slots open half a second after their boxes; customers come and pay meanwhile.
        shop.Game.Frames(20 * 60);

        // No frame runs between this snapshot, the records below and the quit, so no customer can
        // pay in between and make them disagree.
        const Floor before(shop);
        // Asserted, not expected: if play did not reach this state, comparing the restored shop
        // with it would prove little. The third machine is never bought, which covers level 0 and
        // no open slots.
        ASSERT_EQ(before.Levels, (std::vector<std::int32_t>{5, 1, 0}));
        ASSERT_EQ(before.OpenSlots, (std::vector<int>{2, 1, 0}));
        ASSERT_EQ(before.Cashiers, 2u);
        ASSERT_EQ(before.OpenSeats, 2);
        wallet = before.Wallet;
        saved = Records(*shop.Level);
        ASSERT_EQ(saved.size(), 13u)
            << "seats, cashiers, machines, store-wide upgrades, the wallet, the three boosts, the investor's free "
               "reward, the moment of leaving, the equipment, the loot boxes and the tutorial";
        shop.Game.Game().GetApplication().NotifyQuit();
    }

    PlayShop again(data.Path());
    // Compared before any frame runs in the new shop, so the records show what was restored and
    // not later play.
    EXPECT_EQ(Records(*again.Level), saved);
    const Floor after(again);
    EXPECT_EQ(after.Levels, (std::vector<std::int32_t>{5, 1, 0}));
    EXPECT_EQ(after.OpenSlots, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(after.Cashiers, 2u);
    EXPECT_EQ(after.OpenSeats, 2);
    EXPECT_EQ(after.Wallet, wallet) << "and no second start bonus";
}
