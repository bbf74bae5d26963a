/*
 * Each test writes a hand-made save document as pet.store into a temporary folder, starts a whole
 * shop on that folder and compares what was restored with an expectation. The documents are glued
 * together from record prefixes, so one case can spoil a single value and keep the records around
 * it good. Loading happens while the shop is built, but the file on storage is touched only by a
 * later write, which the tests bring about with a quit notification. A refused document must leave
 * the shop equal to a fresh one and its file kept aside; an accepted one must leave no such copy.
 */
#include "Core/Level/CashiersManager.h"
#include "Core/Level/LootBoxesManager.h"
#include "Core/Level/SaveFile.h"
#include "Core/Level/SeatsManager.h"
#include "Engine/LogCapture.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/PlayShop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using TestSupport::PlayShop;
namespace fs = std::filesystem;

namespace
{
// The test shop: three machines (each of balance maximum 50), three cashier bodies, the player's cashier hired.
const std::string SEATS = R"("Core.Level.SeatsManager":{"$type":"Core.Level.SeatsManager+SaveData, Core",)";
// Like the other two manager prefixes, this leaves the record's object open: whoever appends the
// field must also append the closing brace.
const std::string CASHIERS = R"("Core.Level.CashiersManager":{"$type":"Core.Level.CashiersManager+SaveData, Core",)";
const std::string MACHINES = R"("Core.Level.MachinesManager":{"$type":"Core.Level.MachinesManager+SaveData, Core",)";
// Unlike the prefixes above, this one runs on to the field's value, so Money closes two objects,
// the value and the record.
const std::string WALLET = R"("Data.Currency":{"$type":"Data.Currency+SaveData, Data","SoftCurrency":)";

// The records go in as raw text, separated by the caller's commas; the two braces at the end close
// Data and the document.
std::string Document(const std::string& records) { return R"({"Time":1,"Data":{)" + records + "}}"; }
std::string Money(const std::string& mantissa, const std::string& exponent)
{
    // The value is the mantissa times ten to the exponent: "15" and "2" make 1500. The mantissa is
    // quoted and the exponent is not, and both are pasted unchecked so that a case can pass "abc"
    // or a huge number.
    return WALLET + R"({"Mantissa":")" + mantissa + R"(","Exponent":)" + exponent + "}}";
}
// A shop well played: every record of it changed from a new game's.
std::string Played(const std::string& cashiers = "1", const std::string& wallet = Money("15", "2"))
{
    // The count is text, so that "1.5" can be passed too. The wallet comes last: when it is the
    // spoilt record, three good ones stand before it, and a loader that applied records as it read
    // them would be caught.
    return SEATS + R"("UnlockedSeatsCount":2},)" + CASHIERS + R"("CashiersCount":)" + cashiers + "}," + MACHINES +
           R"("MachineLevels":[5,1,0]},)" + wallet;
}

// What a player sees of the state the save restores.
struct Floor
{
    // One more than the saved count, as the first seat is open without being counted: a count of 2
    // gives 3, no record gives 1, and 99 stops at the level's 4.
    int OpenSeats = 0;
    // Includes the player's own cashier, so a saved count of 1 gives 2 and the three bodies leave
    // room for a count of at most 2.
    std::size_t Cashiers = 0;
    std::vector<std::int32_t> Levels;
    Data::BigDecimal Wallet;

    // Takes the values out of the shop, so a Floor stays usable after its shop is destroyed; Fresh
    // depends on that.
    explicit Floor(PlayShop& shop)
        : Cashiers(shop.Get<Core::Level::CashiersManager>().Cashiers().size()), Levels(shop.MachineLevels()),
          Wallet(shop.Get<Data::Currency>().Soft())
    {
        for (const auto& seat : shop.Get<Core::Level::SeatsManager>().Seats())
            OpenSeats += seat->IsUnlocked() ? 1 : 0;
    }
    // Being defaulted, it compares a newly added field without further work; PrintTo has to be
    // extended by hand.
    bool operator==(const Floor&) const = default;
};

// GoogleTest finds this function through the namespace of Floor and uses it to show both sides of
// a failed comparison; without it the message would be a dump of bytes.
void PrintTo(const Floor& floor, std::ostream* out)
{
    *out << "seats " << floor.OpenSeats << ", cashiers " << floor.Cashiers << ", levels";
    for (const std::int32_t level : floor.Levels)
        *out << ' ' << level;
    *out << ", wallet " << floor.Wallet.ToString();
}

// Directory order is unspecified, so callers may rely on the number of files and, when there is
// just one, on that one.
std::vector<fs::path> KeptAside(const fs::path& folder)
{
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("pet.store.unreadable-"))
            kept.push_back(entry.path());
    return kept;
}

class SaveLoaderTest : public testing::Test
{
protected:
    // The state of a new game, start bonus included.
    Floor Fresh()
    {
        // Declared before the shop, so the folder is removed only after the shop that uses it is
        // gone.
        const TestSupport::TempFolder empty;
        PlayShop shop(empty.Path());
        return Floor(shop);
    }

    Engine::LogCapture Log;
};
} // namespace

// A save no game could have written is refused whole: the new game is exactly a fresh one (with the start bonus),
// the fault names the record and the field, and the file is kept aside before the first write over it.
TEST_F(SaveLoaderTest, ASaveNoGameWroteChangesNothingAndIsKeptAside)
{
    struct Case
    {
        const char* What;
        std::string Document;
        // A part of the expected message, enough to prove that the intended check refused the
        // document and not some other one.
        std::string Logged;
    };
    // Brackets that match, so only the depth is wrong. A parser that recursed without a limit
    // could exhaust the stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Several values sit just past a limit. 3990 digits with exponent 11 pass the exponent check
    // but make 3990 + 11 = 4001 digits, one too many; level 251 is one above the accepted 250,
    // although this shop's own machines end at 50.
    const Case cases[] = {
        // Each refused after records that would otherwise have been applied.
        {"more cashiers than bodies", Document(Played("3")), "CashiersCount is 3, but the level has bodies for only 2"},
        {"a mantissa that is no number", Document(Played("1", Money("abc", "0"))),
         "at /Data/Data.Currency/SoftCurrency/Mantissa: expected decimal digits"},
        {"negative money", Document(Played("1", Money("-162", "0"))), "a balance is never negative"},
        {"an exponent far beyond any balance", Document(Played("1", Money("1", "2147483647"))),
         "at /Data/Data.Currency/SoftCurrency/Exponent: expected at most 4000"},
        {"an exponent that would grow the file", Document(Played("1", Money("1", "10000000"))),
         "SoftCurrency/Exponent: expected at most 4000"},
        {"money of more than 4000 digits", Document(Played("1", Money(std::string(3990, '7'), "11"))),
         "a balance has at most 4000 digits, found 4001"},
        {"a machine level above any balance's maximum",
         Document(SEATS + R"("UnlockedSeatsCount":2},)" + MACHINES + R"("MachineLevels":[5,251,0]})"),
         "in the record 'Core.Level.MachinesManager+SaveData, Core' at "
         "/Data/Core.Level.MachinesManager/MachineLevels/1: "
         "expected at most 250, found 251"},
        {"a machine level that would take hours to replay",
         Document(SEATS + R"("UnlockedSeatsCount":2},)" + MACHINES + R"("MachineLevels":[2147483647]})"),
         "MachineLevels/0: expected at most 250"},
        {"a fractional count", Document(Played("1.5")),
         "CashiersCount: expected a signed 32-bit integer, found number"},
        {"a fractional level", Document(SEATS + R"("UnlockedSeatsCount":2},)" + MACHINES + R"("MachineLevels":[5.0]})"),
         "MachineLevels/0: expected a signed 32-bit integer"},
        {"a record twice", Document(Played() + "," + SEATS + R"("UnlockedSeatsCount":3})"),
         "at /Data/Core.Level.SeatsManager: not JSON: the key \"Core.Level.SeatsManager\" appears twice"},
        {"nesting far deeper than the format",
         Document(Played() + ",\"Extra\":{\"$type\":\"X\",\"Deep\":" + deep + "}"), "not JSON: nested deeper than 8"},
    };
    const Floor fresh = Fresh();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        const TestSupport::TempFolder data;
        // Written through SaveFile, so the file's outer encoding is in order and only the document
        // inside can be the reason for a refusal.
        Core::Level::SaveFile(data.Path() / "pet.store").Write(c.Document);
        // The capture lives for the whole test; without this a message from the case before could
        // satisfy the check below.
        Log.Clear();
        PlayShop shop(data.Path());
        EXPECT_EQ(Floor(shop), fresh);
        EXPECT_TRUE(Log.Contains(Engine::LogType::Exception, c.Logged));
        // Quitting makes the game save, and that first write is what moves the refused file aside.
        shop.Game.Game().GetApplication().NotifyQuit();
        const std::vector<fs::path> kept = KeptAside(data.Path());
        // An assertion, because the next line reads the first element.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(Core::Level::SaveFile(kept[0]).Read(), c.Document);
    }
}

// A negative count of loot boxes, which no game writes, counts as none.
TEST_F(SaveLoaderTest, NegativeLootBoxesCountAsNone)
{
    const TestSupport::TempFolder data;
    Core::Level::SaveFile(data.Path() / "pet.store")
        .Write(Document(R"("Core.Level.LootBoxesManager":{"$type":"Core.Level.LootBoxesManager+SaveData, Core",)"
                        R"("LootBoxesCount":-7})"));
    PlayShop shop(data.Path());
    // Checked on its own, since Floor does not include loot boxes.
    EXPECT_EQ(shop.Get<Core::Level::LootBoxesManager>().LootBoxesCount(), 0);
}

// What the written rules accept stays accepted, and what a later version may add is skipped.
TEST_F(SaveLoaderTest, WhatTheRulesAcceptIsRestored)
{
    struct Case
    {
        const char* What;
        std::string Document;
        int OpenSeats;
        std::size_t Cashiers;
        std::vector<std::int32_t> Levels;
        const char* Warned; // empty for none
    };
    // The expected numbers follow from how the records are read: a class that is not known leaves
    // its manager as in a new game, hence 1 cashier, and a list of levels shorter than the
    // machines leaves the rest at 0, so [-3,2] becomes 0, 2, 0.
    const Case cases[] = {
        {"a well played shop", Document(Played()), 3, 2, {5, 1, 0}, ""},
        {"no Time, which is never read", R"({"Data":{)" + Played() + "}}", 3, 2, {5, 1, 0}, ""},
        {"a Time of any kind", R"({"Time":"noon","Data":{)" + Played() + "}}", 3, 2, {5, 1, 0}, ""},
        {"a record of a class this build does not know",
         Document(Played() + R"(,"Core.Level.SeatsManager2":{"$type":"Core.Level.Later+SaveData, Core","X":1})"),
         3,
         2,
         {5, 1, 0},
         "'Core.Level.SeatsManager2' (no owner)"},
        {"a known key holding a later class",
         Document(SEATS + R"("UnlockedSeatsCount":2},)" +
                  R"("Core.Level.CashiersManager":{"$type":"Core.Level.CashiersManager+SaveData2, Core","N":[[1]]})"),
         3,
         1,
         {0, 0, 0},
         "'Core.Level.CashiersManager' (class Core.Level.CashiersManager+SaveData2, Core)"},
        {"a level above this balance's maximum, replayed as it is",
         Document(MACHINES + R"("MachineLevels":[250,50,1]})"),
         1,
         1,
         {250, 50, 1},
         ""},
        {"negative counts count as none, seats are clamped",
         Document(SEATS + R"("UnlockedSeatsCount":99},)" + CASHIERS + R"("CashiersCount":-4},)" + MACHINES +
                  R"("MachineLevels":[-3,2]})"),
         4,
         1,
         {0, 2, 0},
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        const TestSupport::TempFolder data;
        Core::Level::SaveFile(data.Path() / "pet.store").Write(c.Document);
        Log.Clear();
        PlayShop shop(data.Path());
        const Floor floor(shop);
        // A refused document logs an exception, so none here means the document was accepted.
        EXPECT_EQ(Log.Count(Engine::LogType::Exception), 0u);
        EXPECT_EQ(floor.OpenSeats, c.OpenSeats);
        EXPECT_EQ(floor.Cashiers, c.Cashiers);
        EXPECT_EQ(floor.Levels, c.Levels);
        if (*c.Warned != '\0')
        {
            EXPECT_TRUE(Log.Contains(Engine::LogType::Warning, c.Warned));
        }
        // The save on quitting is the moment a copy would appear, so the check for none has to
        // come after it.
        shop.Game.Game().GetApplication().NotifyQuit();
        EXPECT_TRUE(KeptAside(data.Path()).empty());
    }
}
