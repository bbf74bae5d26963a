/*
 * Runs the save manager inside a small container level whose savables are test doubles next to the
 * real wallet. The fixture owns what outlives a level (folder, preferences, clock, record
 * registry), while a Level binds the savables and the manager and has its state restored by the
 * time its container is built. A typical test changes the values, saves, lets the level go and
 * starts another one to see what came back through the file. The flag that asks for a start bonus
 * is static in the manager, so it passes from level to level and has to be used up before the next
 * test. Other tests damage the file, fail single steps of a write or move the clock to watch the
 * backups.
 */
#include "Core/Level/SaveManager.h"
#include "Core/Level/IStartBonus.h"
#include "Core/Level/SaveBackups.h"
#include "Core/Level/SaveFile.h"
#include "Core/Level/SaveFileCodec.h"
#include "Data/Currency.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/Application.h"
#include "Engine/Container.h"
#include "Engine/DateTime.h"
#include "Engine/LogCapture.h"
#include "Engine/ManualWallClock.h"
#include "Engine/PlayerPrefs.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/EquipmentSavable.h"
#include "Support/FaultyFileSystem.h"
#include "Support/OneFieldSavable.h"
#include "Support/SaveFileLayers.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Core::Level::SaveFile;
using Core::Level::SaveFileCodec;
using Core::Level::SaveManager;
using Data::BigDecimal;
using Engine::LogType;
using testing::ElementsAre;
using testing::HasSubstr;
using TestSupport::FaultyFileSystem;
using TestSupport::ReadAll;
using TestSupport::TempFolder;
using TestSupport::WriteAll;
namespace fs = std::filesystem;

namespace
{
using Json = nlohmann::ordered_json;

// The clock starts here, and the same number stands as Time in PLAYED; the comparisons with that
// text hold only while the two agree and the clock is not advanced.
const std::int64_t NOW = 638400000000000000;

// Describes one record for OneFieldSavable: the key it has under Data, the text of its "$type",
// its single field and the value of a new game.
struct SeatsTag
{
    using Value = std::int32_t;
    static constexpr std::string_view KEY = "Core.Level.SeatsManager";
    static constexpr std::string_view TYPE = "Core.Level.SeatsManager+SaveData, Core";
    static constexpr std::string_view FIELD = "UnlockedSeatsCount";
    static Value Initial() { return 1; }
    // A clearable record is dropped from the save when the player moves to the next level; the two
    // records below are not clearable and go along.
    static constexpr bool CLEARABLE = true;
};
// The value needs 64 bits, as the times stored in it are far beyond a 32-bit integer.
struct BoostTag
{
    using Value = std::int64_t;
    static constexpr std::string_view KEY = "Core.Level.IncomeBoostManager";
    // The class named here is not the one in the key, so this record also shows that the key and
    // the "$type" are matched separately.
    static constexpr std::string_view TYPE =
        "Core.Level.BoostManager`2+SaveData[[UI.IncomeBoostButton, UI],[UI.IncomeBoostPopup, UI]], Core";
    static constexpr std::string_view FIELD = "BoostEndTime";
    static Value Initial() { return 0; }
    static constexpr bool CLEARABLE = false;
};
struct LootBoxesTag
{
    using Value = std::int32_t;
    static constexpr std::string_view KEY = "Core.Level.LootBoxesManager";
    static constexpr std::string_view TYPE = "Core.Level.LootBoxesManager+SaveData, Core";
    static constexpr std::string_view FIELD = "LootBoxesCount";
    static Value Initial() { return 0; }
    static constexpr bool CLEARABLE = false;
};
using Seats = TestSupport::OneFieldSavable<SeatsTag>;
using IncomeBoost = TestSupport::OneFieldSavable<BoostTag>;
using LootBoxes = TestSupport::OneFieldSavable<LootBoxesTag>;

using Equipment = TestSupport::EquipmentSavable;

// Only counts the calls and gives no money, so a wallet can be compared with an exact amount
// whether or not the bonus was granted.
class StartBonus final : public Core::Level::IStartBonus
{
public:
    int Granted = 0;
    void GrantStartBonus() override { ++Granted; }
};

// The record classes that can be read from a file. A savable added to Level needs its class here
// too, or its record will not be recognised.
Data::SaveDataRegistry Records()
{
    Data::SaveDataRegistry records;
    records.Add<Seats::SaveData>();
    records.Add<IncomeBoost::SaveData>();
    records.Add<LootBoxes::SaveData>();
    records.Add<Equipment::SaveData>();
    records.Add<Data::Currency::SaveData>();
    return records;
}

// What a test may change about a level. The file system is not owned and must outlive the level,
// so tests declare it first.
struct Options
{
    Common::IFileSystem* FileSystem = nullptr;
    bool BoostThrowsOnRestore = false;
};

Engine::Application::Settings InFolder(const fs::path& folder)
{
    Engine::Application::Settings settings;
    settings.DataPath = folder;
    return settings;
}

// What outlives a level: the data folder, the stored preferences and the clock.
class SaveManagerTest : public testing::Test
{
protected:
    // One level: its savables in the order the level binds them, the start bonus, the save manager last.
    struct Level
    {
        // The order of these bindings is the order of the records in the written file and must
        // stay in step with PLAYED. It also decides which records are already restored when one in
        // the middle fails.
        Level(SaveManagerTest& game, Options options) : Container(game.Project)
        {
            SeatsManager = &Container.Bind<Seats>().As<Data::ISavable>().Get();
            Wallet = &Container.Bind<Data::Currency>().As<Data::ISavable>().Get();
            Bonus = &Container.Bind<StartBonus>().As<Core::Level::IStartBonus>().Get();
            Boost = &Container.Bind<IncomeBoost>().As<Data::ISavable>().Get();
            // Has to be set before Build, which is when the saved records are handed out.
            Boost->ThrowOnRestore = options.BoostThrowsOnRestore;
            Equip = &Container.Bind<Equipment>().As<Data::ISavable>().Get();
            Boxes = &Container.Bind<LootBoxes>().As<Data::ISavable>().Get();
            Save = &Container.Bind<SaveManager>(game.Registry, options.FileSystem).Get();
            // From here on the saved state has been restored and the bonus granted if it was due,
            // so tests can check both right after StartLevel.
            Container.Build();
        }

        // Owns the objects that the pointers below refer to, so those are valid only as long as
        // this Level.
        Engine::Container Container;
        Seats* SeatsManager;
        Data::Currency* Wallet;
        StartBonus* Bonus;
        IncomeBoost* Boost;
        Equipment* Equip;
        LootBoxes* Boxes;
        SaveManager* Save;
    };

    // Returned by pointer so that a test decides when the level ends: at the end of a scope,
    // before the next one is started.
    std::unique_ptr<Level> StartLevel(Options options = {}) { return std::make_unique<Level>(*this, options); }

    // A level in play: every savable away from its initial state.
    static void Play(Level& level)
    {
        // These values are the ones PLAYED spells out; a change here needs the same change there.
        level.SeatsManager->Value = 3;
        // Adds to what the wallet holds, so the total is 1500 only when the level started with an
        // empty one.
        level.Wallet->Add(BigDecimal(1500));
        // One above the clock, so it cannot be mistaken for the current time. The number is also
        // too large for a double to hold exactly and would be rounded back to NOW if it were read
        // as one. Hand is left unset on purpose, to have an absent text in the file.
        level.Boost->Value = NOW + 1;
        level.Equip->State.Hat = "Cap";
        level.Equip->State.Inventory = {{"Cap", "6f1c"}, {"Fork", "9a0b"}};
        level.Boxes->Value = 2;
    }

    fs::path SavePath() const { return DataFolder / "pet.store"; }
    // The decoded text, in contrast to ReadAll, which gives the bytes as they lie on storage.
    std::optional<std::string> Document() const { return SaveFile(SavePath()).Read(); }
    void WriteDocument(const std::string& document) const
    {
        // The folder is not made by the fixture, so a test that plants a file before the game has
        // written one must create it.
        fs::create_directories(DataFolder);
        SaveFile(SavePath()).Write(document);
    }
    std::vector<fs::path> KeptFiles() const
    {
        std::vector<fs::path> kept;
        // Iterating over a folder that does not exist throws, and before the first save there is
        // none.
        if (fs::exists(DataFolder))
            for (const auto& entry : fs::directory_iterator(DataFolder))
                if (entry.path().filename().string().starts_with("pet.store.unreadable-"))
                    kept.push_back(entry.path());
        return kept;
    }
    static std::vector<std::string> Keys(const std::string& document)
    {
        std::vector<std::string> keys;
        // The ordered JSON type keeps the keys as they stand in the text; the default one sorts
        // them, and the checks on record order would mean nothing. The document must have a Data
        // object, since looking up a missing key in a constant value is undefined.
        const Json parsed = Json::parse(document);
        for (const auto& [key, record] : parsed["Data"].items())
            keys.push_back(key);
        return keys;
    }

    // The members below are built in the order they are declared and use the ones above them: the
    // data folder needs this one, the application needs the data folder and the preferences need
    // the application.
    TempFolder Folder;
    // Not there until the game first writes into it.
    fs::path DataFolder = Folder / "data";
    Engine::Application App{InFolder(DataFolder), [](std::string_view) { return std::nullopt; }};
    // A problem reported by the preferences fails the running test instead of going unnoticed.
    Engine::PlayerPrefs Prefs{App, [](const std::string& problem) { ADD_FAILURE() << problem; }};
    // Time stands still unless a test advances it, which makes both the written Time and the age
    // of backups predictable.
    Engine::ManualWallClock Clock{NOW};
    Data::SaveDataRegistry Registry = Records();
    Engine::Container Project;
    Engine::LogCapture Log;

    void SetUp() override
    {
        // These objects belong to the fixture and are shared by the levels one after another, as
        // each level's container is a child of this one.
        Project.BindInstance(App);
        Project.BindInstance(Prefs);
        Project.BindInstance(Clock).As<Engine::IWallClock>();
        Project.Build();
    }

    // A level change asked for by a test is carried through, so that its flag (it lives as long as the process) does
    // not reach the next test.
    void TearDown() override
    {
        // Starting a level uses up the flag; the level itself is dropped at once, as nothing holds
        // the returned pointer.
        if (SaveManager::NeedGrantStartBonus())
            StartLevel();
    }
};

// A full level's file, written out by hand in the form the game writes: the level's binding order, "$type" first,
// the fields in declaration order, nested values without markers, absent texts as null.
const std::string PLAYED =
    R"({"Time":638400000000000000,"Data":{)"
    R"("Core.Level.SeatsManager":{"$type":"Core.Level.SeatsManager+SaveData, Core","UnlockedSeatsCount":3},)"
    R"("Data.Currency":{"$type":"Data.Currency+SaveData, Data","SoftCurrency":{"Mantissa":"15","Exponent":2}},)"
    R"("Core.Level.IncomeBoostManager":{"$type":"Core.Level.BoostManager`2+SaveData[[UI.IncomeBoostButton, UI],)"
    R"([UI.IncomeBoostPopup, UI]], Core","BoostEndTime":638400000000000001},)"
    R"("Core.Level.EquipManager":{"$type":"Core.Level.EquipManager+SaveData, Core","Hat":"Cap","Hand":null,)"
    R"("Inventory":[{"Name":"Cap","Guid":"6f1c"},{"Name":"Fork","Guid":"9a0b"}]},)"
    R"("Core.Level.LootBoxesManager":{"$type":"Core.Level.LootBoxesManager+SaveData, Core","LootBoxesCount":2}}})";
} // namespace

// The full round trip: a first start without a file, a save, the end of that level, and a second
// level that must find the same values.
TEST_F(SaveManagerTest, EveryRecordComesBackInTheNextLevelThroughTheFile)
{
    {
        // The scope destroys this level before the next one starts, so what the second level knows
        // can only come from storage.
        const auto level = StartLevel();
        EXPECT_EQ(level->Bonus->Granted, 1) << "a first start grants the start bonus";
        EXPECT_EQ(Log.Count(LogType::Exception), 0u) << "no file is no fault";
        EXPECT_EQ(SaveManager::Instance(), level->Save);
        Play(*level);
        // Leaves a change pending in the preferences; without it the check after the save would
        // hold even if nothing had been written.
        Prefs.SetInt("MusicActive", 0);
        level->Save->SaveGame();
        EXPECT_FALSE(Prefs.HasUnsavedChanges()) << "the preferences are written with the save";
    }
    EXPECT_EQ(SaveManager::Instance(), nullptr) << "a destroyed level's manager is not current";

    const auto level = StartLevel();
    EXPECT_EQ(level->Bonus->Granted, 0);
    EXPECT_EQ(level->SeatsManager->Value, 3);
    EXPECT_EQ(level->Wallet->Soft(), BigDecimal(1500));
    EXPECT_EQ(level->Boost->Value, NOW + 1);
    EXPECT_EQ(level->Equip->State.Hat, "Cap");
    EXPECT_EQ(level->Equip->State.Hand, std::nullopt);
    EXPECT_THAT(level->Equip->State.Inventory,
                ElementsAre(Equipment::Item{"Cap", "6f1c"}, Equipment::Item{"Fork", "9a0b"}));
    EXPECT_EQ(level->Boxes->Value, 2);
    // Checked on the savable bound first and the one bound last: a record handed over before its
    // owner was initialised could be overwritten by that initialisation.
    EXPECT_FALSE(level->SeatsManager->RestoredBeforeInitialize);
    EXPECT_FALSE(level->Boxes->RestoredBeforeInitialize);
    EXPECT_EQ(Log.Count(LogType::Exception), 0u);
}

TEST_F(SaveManagerTest, TheWrittenFileMatchesADocumentWrittenByHand)
{
    const auto level = StartLevel();
    Play(*level);
    level->Save->SaveGame();
    // Compares text with text, so field order, markers and nulls count and not just the values.
    // The next check compares the encoded bytes.
    EXPECT_EQ(Document(), PLAYED);
    EXPECT_EQ(ReadAll(SavePath()), SaveFileCodec().Encode(PLAYED));
    EXPECT_EQ(level->Save->SaveFilePath(), SavePath());
}

TEST_F(SaveManagerTest, AFileThatCannotBeUsedIsLoggedKeptAsideAndTheLevelStartsAnew)
{
    const std::string encoded = SaveFileCodec().Encode(PLAYED);
    struct Case
    {
        const char* what;
        std::string content;
        const char* logged;
    };
    // The cases fail at different depths: the first two cannot be decoded, the third decodes to a
    // text whose braces are not closed, and the last is good JSON with a text where a number
    // belongs.
    const Case cases[] = {
        {"cut off", encoded.substr(0, encoded.size() - 8), "could not be read"},
        {"garbage", "this is not a save at all", "could not be read"},
        {"not JSON", SaveFileCodec().Encode(R"({"Time":1,"Data":{)"), "not JSON"},
        // A length prefix of zero hides the document behind it, which may still be all of a player's game.
        {"a length of zero", TestSupport::FileAround(TestSupport::LengthThen(0, PLAYED)), "empty document"},
        {"field of the wrong kind",
         SaveFileCodec().Encode(R"({"Time":1,"Data":{"Core.Level.LootBoxesManager":{"$type":"Core.Level.)"
                                R"(LootBoxesManager+SaveData, Core","LootBoxesCount":"two"}}})"),
         "/Data/Core.Level.LootBoxesManager/LootBoxesCount"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts with an empty folder, since a copy kept by the case before would spoil the count
        // of one.
        fs::remove_all(DataFolder);
        fs::create_directories(DataFolder);
        // Writes the bytes as they are; SaveFile would encode them once more and turn the damage
        // into a good file.
        WriteAll(SavePath(), c.content);
        Log.Clear();
        {
            const auto level = StartLevel();
            EXPECT_EQ(level->Bonus->Granted, 1);
            EXPECT_EQ(level->SeatsManager->Value, SeatsTag::Initial());
            EXPECT_EQ(level->Boxes->Value, LootBoxesTag::Initial());
            EXPECT_TRUE(Log.Contains(LogType::Exception, c.logged));
            EXPECT_TRUE(KeptFiles().empty()) << "reading changes nothing on storage";

            // Gives the new save values that differ from a new game's, so that the last level of
            // the case can show it was really written.
            Play(*level);
            level->Save->SaveGame();
            const std::vector<fs::path> kept = KeptFiles();
            ASSERT_EQ(kept.size(), 1u);
            // Compared byte for byte: the copy must be the player's file as it was, not a version
            // decoded and written anew.
            EXPECT_EQ(ReadAll(kept[0]), c.content);
            EXPECT_TRUE(Log.Contains(LogType::Warning, kept[0].string()));
            level->Save->SaveGame();
            EXPECT_EQ(KeptFiles().size(), 1u) << "kept once, before the first write over it";
        }
        // The save made after the fault is an ordinary good one, so this level restores it and
        // gets no bonus.
        const auto next = StartLevel();
        EXPECT_EQ(next->Bonus->Granted, 0);
        EXPECT_EQ(next->SeatsManager->Value, 3);
    }
}

// A file of no bytes holds nothing to keep; it is simply written over.
TEST_F(SaveManagerTest, AnEmptyFileIsWrittenOverWithoutACopy)
{
    fs::create_directories(DataFolder);
    WriteAll(SavePath(), "");
    const auto level = StartLevel();
    // A file without bytes counts as no save, so the bonus is granted as on a first start.
    EXPECT_EQ(level->Bonus->Granted, 1);
    level->Save->SaveGame();
    EXPECT_TRUE(KeptFiles().empty());
    EXPECT_TRUE(Document().has_value());
}

TEST_F(SaveManagerTest, AKeyNoSavableOwnsIsSkippedAndGoneAfterTheNextWrite)
{
    // The class is one that can be read, only the key has no owner. Were records matched by class,
    // the wallet would end up with 9 or more than 1500.
    const std::string retired = R"("Core.Level.RetiredManager":{"$type":"Data.Currency+SaveData, Data",)"
                                R"("SoftCurrency":{"Mantissa":"9","Exponent":0}},)";
    std::string document = PLAYED;
    // Inserted before the last record, so that the test can see whether reading goes on after the
    // skipped one.
    document.insert(document.find(R"("Core.Level.LootBoxesManager")"), retired);
    WriteDocument(document);

    const auto level = StartLevel();
    EXPECT_EQ(level->Bonus->Granted, 0);
    EXPECT_EQ(level->Wallet->Soft(), BigDecimal(1500)) << "the retired record reaches nobody";
    EXPECT_EQ(level->Boxes->Value, 2) << "records after it are restored";
    level->Save->SaveGame();
    // The new file is built from the savables alone, so the retired record has no way back into
    // it.
    EXPECT_EQ(Document(), PLAYED);
}

// Unlike a document that is refused before anything is applied, a failure inside a savable comes
// when earlier records are already in place. With the order seats, wallet, boost, equipment, loot
// boxes and a failure at the boost, the first two keep their values and the last two stay as in a
// new game.
TEST_F(SaveManagerTest, ASavableThatFailsWhileRestoringKeepsTheRecordsBeforeItAndGrantsTheBonus)
{
    {
        const auto level = StartLevel();
        Play(*level);
        level->Save->SaveGame();
    }
    // Drops what the first level logged, so that the message checked below can only come from the
    // restoring level.
    Log.Clear();
    const auto level = StartLevel(Options{.FileSystem = nullptr, .BoostThrowsOnRestore = true});
    EXPECT_TRUE(Log.Contains(LogType::Exception, "restoring 'Core.Level.IncomeBoostManager' failed"));
    EXPECT_EQ(level->Bonus->Granted, 1);
    EXPECT_EQ(level->SeatsManager->Value, 3);
    EXPECT_EQ(level->Wallet->Soft(), BigDecimal(1500));
    EXPECT_EQ(level->Equip->State.Hat, std::nullopt);
    EXPECT_EQ(level->Boxes->Value, LootBoxesTag::Initial());
}

// Seats and wallet belong to the level left behind, while boost, equipment and loot boxes go with
// the player. The flag set here makes the next start grant a bonus even though it finds a save.
TEST_F(SaveManagerTest, MovingToTheNextLevelKeepsOnlyThePlayersRecordsAndGrantsTheBonusOnce)
{
    {
        const auto level = StartLevel();
        Play(*level);
        level->SeatsManager->Value = 5;
        SaveManager::ClearSaveOnStartNewLevel();
        EXPECT_TRUE(SaveManager::NeedGrantStartBonus());
    }
    // Guards the dereference below, as reading gives an empty optional when there is no document.
    ASSERT_TRUE(Document());
    EXPECT_THAT(Keys(*Document()),
                ElementsAre("Core.Level.IncomeBoostManager", "Core.Level.EquipManager", "Core.Level.LootBoxesManager"));

    Log.Clear();
    // The first level is destroyed by now. The call must report the problem and leave the file as
    // the first call wrote it.
    SaveManager::ClearSaveOnStartNewLevel();
    EXPECT_EQ(Log.Count(LogType::Error), 1u) << "with no level running there is nothing to clear";
    EXPECT_THAT(Keys(*Document()),
                ElementsAre("Core.Level.IncomeBoostManager", "Core.Level.EquipManager", "Core.Level.LootBoxesManager"));

    {
        const auto level = StartLevel();
        EXPECT_EQ(level->Bonus->Granted, 1) << "a level just entered gets its bonus although a save exists";
        EXPECT_FALSE(SaveManager::NeedGrantStartBonus());
        EXPECT_EQ(level->SeatsManager->Value, SeatsTag::Initial());
        // Exactly zero, because the wallet's record was cleared and the bonus of these tests adds
        // no money.
        EXPECT_EQ(level->Wallet->Soft(), BigDecimal());
        EXPECT_EQ(level->Boost->Value, NOW + 1);
        EXPECT_EQ(level->Equip->State.Hat, "Cap");
        EXPECT_EQ(level->Boxes->Value, 2);
    }
    // Nothing was saved in between, so the file is still the one from the level change; the bonus
    // stays away only because the flag has been used up.
    const auto restarted = StartLevel();
    EXPECT_EQ(restarted->Bonus->Granted, 0) << "a restart in the new level reads the file as usual";
    EXPECT_EQ(restarted->Boxes->Value, 2);
}

// Goes through the steps of a write one by one and makes each fail in turn. Whichever fails, the
// old file must still be complete, which works because the new content goes to a temporary file
// and replaces the old one only by the final rename.
TEST_F(SaveManagerTest, AWriteThatFailsMidwayIsLoggedAndLeavesThePreviousSaveReadable)
{
    const FaultyFileSystem::Step steps[] = {FaultyFileSystem::Step::Open, FaultyFileSystem::Step::Write,
                                            FaultyFileSystem::Step::Sync, FaultyFileSystem::Step::Rename};
    for (const FaultyFileSystem::Step step : steps)
    {
        SCOPED_TRACE(static_cast<int>(step));
        // Puts a good file in place through the real file system, so each round begins alike.
        WriteDocument(PLAYED);
        // Declared before the level, which keeps a pointer to it until it is destroyed.
        FaultyFileSystem failing(step);
        const auto level = StartLevel(Options{.FileSystem = &failing, .BoostThrowsOnRestore = false});
        // Differs from the 2 in the file, so finding PLAYED unchanged proves that nothing of this
        // save got through.
        level->Boxes->Value = 7;
        Log.Clear();
        EXPECT_NO_THROW(level->Save->SaveGame());
        EXPECT_TRUE(Log.Contains(LogType::Exception, "the game could not be saved"));
        EXPECT_EQ(Document(), PLAYED);
        // A failed write also has to clear away its temporary file.
        EXPECT_FALSE(fs::exists(DataFolder / "pet.store.tmp"));
    }
}

TEST_F(SaveManagerTest, AnEmptyDocumentIsNeverWritten)
{
    const auto level = StartLevel();
    level->Save->WriteLocalSave("");
    // Shows two things: the empty text was not written, and starting a level does not create the
    // folder either.
    EXPECT_FALSE(fs::exists(DataFolder));
    WriteDocument(PLAYED);
    level->Save->WriteLocalSave("");
    // The same call with a save present: it must not replace a good document by nothing.
    EXPECT_EQ(Document(), PLAYED);
}

TEST_F(SaveManagerTest, DeleteSaveRemovesTheDataFolderAndErasesThePreferences)
{
    const auto level = StartLevel();
    level->Save->SaveGame();
    Prefs.SetInt("CurrentLevelIndex", 2);
    // Brings the key to storage first, so that erasing has to deal with more than a change in
    // memory.
    ASSERT_TRUE(Prefs.Save());
    // A file the save manager did not write: deletion takes the folder as a whole, while the
    // neighbour outside it must remain.
    WriteAll(DataFolder / "12.00.00-01.01.2026.txt", "log");
    WriteAll(Folder / "beside.txt", "not ours");

    EXPECT_TRUE(SaveManager::DeleteSave(App, Prefs));
    EXPECT_FALSE(fs::exists(DataFolder));
    EXPECT_TRUE(fs::exists(Folder / "beside.txt"));
    EXPECT_FALSE(Prefs.HasKey("CurrentLevelIndex"));
}

TEST(SaveManager, OnlyAFolderBelowTheRootAndNotAboveTheHomeIsSafeToDelete)
{
    struct Case
    {
        const char* folder;
        bool safe;
    };
    // A folder qualifies when it is absolute and is neither the root, the home nor a parent of the
    // home. The spelling must not matter: a trailing slash changes nothing, and
    // "/home/player/games/.." has to be recognised as the home itself.
    const Case cases[] = {
        {"/home/player/.local/share/PetStore", true},
        {"/home/player/.local/share/PetStore/", true},
        {"/tmp/petshop", true},
        {"/home/player/", false},
        {"/home/player/games/..", false},
        {"/home", false},
        {"/", false},
        {"//", false},
        {"relative/PetStore", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveManager::IsSafeToDelete(c.folder, "/home/player"), c.safe) << c.folder;
    EXPECT_TRUE(SaveManager::IsSafeToDelete("/home/player2", "/home/player")) << "a sibling whose name starts alike";
}

namespace
{
// The seats of each backup's document, newest first (-1 for a backup that is not there).
std::vector<std::int32_t> BackupSeats(const fs::path& save)
{
    std::vector<std::int32_t> seats;
    const Core::Level::SaveBackups backups(save);
    // Backups are numbered from 1, the newest, up to COUNT, so the result has one entry for each,
    // whether the file is there or not.
    for (int number = 1; number <= Core::Level::SaveBackups::COUNT; ++number)
    {
        const auto text = backups.FileOf(number).Read();
        // Expects a seats record in a backup that can be read; without one the lookup gives null
        // and the conversion to a number throws.
        seats.push_back(text ? Json::parse(*text)["Data"][std::string(SeatsTag::KEY)]["UnlockedSeatsCount"].get<int>()
                             : -1);
    }
    return seats;
}
} // namespace

// The three previous good saves are kept: a save becomes backup 1 at a level change, or when the newest backup is
// ten minutes old; the oldest drops out.
TEST_F(SaveManagerTest, ThePreviousGoodSavesAreRotatedThroughThreeBackups)
{
    const auto level = StartLevel();
    // Advances the clock first and then saves, so the minutes passed in are the time between the
    // last save and this one.
    const auto saveWith = [&](std::int32_t seats, std::int64_t minutesLater)
    {
        Clock.Advance(minutesLater * Engine::DateTime::TICKS_PER_MINUTE);
        level->SeatsManager->Value = seats;
        level->Save->SaveGame();
        return BackupSeats(SavePath());
    };
    EXPECT_EQ(saveWith(3, 0), (std::vector<std::int32_t>{-1, -1, -1})) << "nothing was there to keep";
    EXPECT_EQ(saveWith(4, 0), (std::vector<std::int32_t>{3, -1, -1})) << "the first backup is made at once";
    EXPECT_EQ(saveWith(5, 9), (std::vector<std::int32_t>{3, -1, -1})) << "nine minutes: not yet";
    // Ten minutes after the first backup. What moves into backup 1 is the file about to be
    // replaced, which holds 5; the 4 was overwritten a minute earlier, when no backup was due, and
    // is gone.
    EXPECT_EQ(saveWith(6, 1), (std::vector<std::int32_t>{5, 3, -1}));
    EXPECT_EQ(saveWith(7, 10), (std::vector<std::int32_t>{6, 5, 3}));
    EXPECT_EQ(saveWith(8, 10), (std::vector<std::int32_t>{7, 6, 5})) << "the oldest drops out";

    // Not saved before the level change. That 9 turns up as backup 1 shows that the whole shop is
    // written first and the cleared save afterwards. The 8 in the file before it becomes no
    // backup, and 5 drops out.
    level->SeatsManager->Value = 9;
    SaveManager::ClearSaveOnStartNewLevel();
    EXPECT_EQ(BackupSeats(SavePath()), (std::vector<std::int32_t>{9, 7, 6})) << "the whole shop before the change";
    EXPECT_FALSE(Json::parse(*Document())["Data"].contains(std::string(SeatsTag::KEY))) << "the save is cleared";
}

// When the save cannot be used, the newest backup that can be takes its place, the player is told, and neither the
// damaged save nor a backup is lost.
TEST_F(SaveManagerTest, AnUnusableSaveIsReplacedByTheNewestGoodBackup)
{
    {
        const auto level = StartLevel();
        for (const std::int32_t seats : {3, 4, 5})
        {
            level->SeatsManager->Value = seats;
            level->Save->SaveGame();
            // Ten minutes between saves make a backup due each time: saving 4 keeps 3, and saving
            // 5 keeps 4. The save itself then holds 5.
            Clock.Advance(10 * Engine::DateTime::TICKS_PER_MINUTE);
        }
    }
    ASSERT_EQ(BackupSeats(SavePath()), (std::vector<std::int32_t>{4, 3, -1}));
    struct Case
    {
        const char* What;
        bool DamageBackup1;
        std::int32_t Seats;
    };
    for (const Case c : {Case{"backup 1", false, 4}, Case{"backup 2, as backup 1 is damaged too", true, 3}})
    {
        SCOPED_TRACE(c.What);
        WriteAll(SavePath(), "not a save");
        const fs::path backup1 = Core::Level::SaveBackups(SavePath()).PathOf(1);
        // Remembered so that the end of the round can put the backup back for the next one.
        const std::string kept1 = ReadAll(backup1);
        if (c.DamageBackup1)
            WriteAll(backup1, "damaged");
        Log.Clear();
        const auto level = StartLevel();
        EXPECT_EQ(level->SeatsManager->Value, c.Seats);
        EXPECT_EQ(level->Bonus->Granted, 0) << "the game goes on, it does not start over";
        EXPECT_TRUE(Log.Contains(LogType::Warning, "is restored in its place"));
        // Taking the notice removes it, which is why the second call below finds none.
        const std::optional<std::string> notice = level->Save->TakeNotice();
        ASSERT_TRUE(notice);
        EXPECT_NE(notice->find("Your save could not be read.\nThe backup saved "), std::string::npos) << *notice;
        EXPECT_FALSE(level->Save->TakeNotice()) << "shown once";

        level->Save->SaveGame();
        // The first round's copy is still in the folder when the second adds its own, hence two.
        EXPECT_EQ(KeptFiles().size(), c.DamageBackup1 ? 2u : 1u) << "the damaged save is kept aside";
        // In the first round a new backup is due by the clock, yet the file being replaced is the
        // damaged one, so the rotation has to be left out.
        EXPECT_EQ(ReadAll(backup1), c.DamageBackup1 ? "damaged" : kept1) << "a damaged save never becomes a backup";
        WriteAll(backup1, kept1);
    }
}

// A save that cannot be written is a notice for the player, with the reason, as well as a log line.
TEST_F(SaveManagerTest, AFailedWriteTellsThePlayerWhy)
{
    // A folder under the name of the temporary file makes opening that file fail, and the system's
    // own reason then appears in the notice.
    fs::create_directories(DataFolder / "pet.store.tmp");
    const auto level = StartLevel();
    level->Save->SaveGame();
    ASSERT_TRUE(level->Save->LastWriteError());
    EXPECT_EQ(level->Save->TakeNotice(), "The game could not be saved:\nIs a directory. It will try again.");
    // Clears the obstacle, so the next save succeeds and must also take back the remembered error.
    fs::remove(DataFolder / "pet.store.tmp");
    level->Save->SaveGame();
    EXPECT_FALSE(level->Save->LastWriteError());
    EXPECT_FALSE(level->Save->TakeNotice());
}
