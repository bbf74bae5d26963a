#include "petshop-sim/SimProgram.h"
#include "petshop-sim/StopSignals.h"

#include "Core/Level/SaveManager.h"
#include "Data/BigDecimal.h"
#include "Engine/LogCapture.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Result
{
    int Code = 0;
    std::string Out;
    std::string Err;
};

Result Play(std::vector<std::string> args)
{
    const Engine::LogCapture log;
    std::ostringstream out, err;
    Result result;
    result.Code = Sim::SimProgram::Run(args, out, err);
    result.Out = out.str();
    result.Err = err.str();
    return result;
}

std::vector<std::string> OnTheTestShop(std::vector<std::string> more)
{
    std::vector<std::string> args{"--assets", PETSHOP_TEST_DATA_DIR};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Everything but the wall-clock figures.
std::string WithoutWallTime(const std::string& text) { return text.substr(0, text.rfind(" frames in ")); }

long long Whole(const nlohmann::json& summary, const char* key) { return std::stoll(summary[key].get<std::string>()); }
} // namespace

TEST(SimProgramTest, ExitCodesAndMessages)
{
    struct Case
    {
        std::vector<std::string> Args;
        int Code;
        std::string Err;
    };
    const Case cases[] = {
        {{"--bogus"}, 2, "petshop-sim: unknown option '--bogus' (see --help)"},
        {{"--seed", "x"}, 2, "--seed: expected a whole number"},
        {OnTheTestShop({"--level", "Nope"}), 2,
         "unknown level 'Nope'; the levels are: TestLevel (Test), ProbeLevel (Probe), PlayLevel (Play)"},
        {{"--assets", "/nonexistent/petshop"}, 1, "the game could not start"},
        {{"--help"}, 0, ""},
    };
    for (const Case& c : cases)
    {
        const Result result = Play(c.Args);
        const std::string line = ::testing::PrintToString(c.Args);
        EXPECT_EQ(result.Code, c.Code) << line << ": " << result.Err;
        EXPECT_NE(result.Err.find(c.Err), std::string::npos) << line << ": " << result.Err;
    }
}

TEST(SimProgramTest, TheSameSeedPlaysTheSameGame)
{
    const auto args = OnTheTestShop({"--level", "PlayLevel", "--minutes", "1.5", "--seed", "3"});
    const Result first = Play(args);
    const Result second = Play(args);
    ASSERT_EQ(first.Code, 0) << first.Err;
    EXPECT_EQ(WithoutWallTime(first.Out), WithoutWallTime(second.Out));
    EXPECT_NE(first.Out.find("minute    1  balance"), std::string::npos) << first.Out;
    EXPECT_EQ(first.Out.find("minute    2"), std::string::npos) << "one line per whole minute: " << first.Out;

    auto jsonArgs = args;
    jsonArgs.push_back("--json");
    nlohmann::json a = nlohmann::json::parse(Play(jsonArgs).Out);
    nlohmann::json b = nlohmann::json::parse(Play(jsonArgs).Out);
    for (const char* key : {"level", "minutes", "seed", "balance", "customers_served", "pets_sold", "machine_levels",
                            "all_machines_max_at_minute", "frames", "wall_seconds", "frames_per_second"})
        EXPECT_TRUE(a.contains(key)) << key;
    EXPECT_EQ(a["frames"], 5400);
    EXPECT_GT(a["customers_served"].get<int>(), 0);
    // Beside each money text its every digit, which reads back as the same amount.
    for (const std::string key : {"balance", "earned", "total_income"})
    {
        const std::string exact = a[key + "_exact"].get<std::string>();
        EXPECT_EQ(Data::BigDecimal::Parse(exact).ToString(), a[key].get<std::string>()) << key << " " << exact;
        EXPECT_EQ(exact.find_first_not_of("0123456789"), std::string::npos) << key << " " << exact;
    }
    for (nlohmann::json* summary : {&a, &b})
    {
        summary->erase("wall_seconds");
        summary->erase("frames_per_second");
    }
    EXPECT_EQ(a, b);
}

TEST(SimProgramTest, ASecondRunOverTheSameDataFolderContinuesTheFirst)
{
    const TestSupport::TempFolder data;
    const Result first =
        Play(OnTheTestShop({"--data-dir", data.Path().string(), "--level", "PlayLevel", "--minutes", "2", "--json"}));
    ASSERT_EQ(first.Code, 0) << first.Err;
    EXPECT_TRUE(std::filesystem::exists(data / Core::Level::SaveManager::SAVE_NAME)) << "saved on quit";
    const nlohmann::json before = nlohmann::json::parse(first.Out);
    ASSERT_GT(before["machine_levels"][0].get<int>(), 1);

    // Two frames: too short for the bot to buy anything, long enough to see where the game stands.
    const Result second = Play(OnTheTestShop({"--data-dir", data.Path().string(), "--minutes", "0.0005", "--json"}));
    ASSERT_EQ(second.Code, 0) << second.Err;
    const nlohmann::json after = nlohmann::json::parse(second.Out);
    EXPECT_EQ(after["level"], "PlayLevel") << "the stored level, not the list's first";
    EXPECT_EQ(after["machine_levels"], before["machine_levels"]);
    // The wallet came back as it was, without a second start bonus; only sales may have added to it.
    EXPECT_EQ(Whole(after, "balance"), Whole(before, "balance") + Whole(after, "earned"));
}

// A run whose save could not be written lost the player's game, and says so (here a folder stands where the
// temporary file of the safe write goes).
TEST(SimProgramTest, ARunWhoseSaveFailsFails)
{
    const TestSupport::TempFolder data;
    std::filesystem::create_directories(data / "pet.store.tmp");
    const Result result =
        Play(OnTheTestShop({"--data-dir", data.Path().string(), "--level", "PlayLevel", "--minutes", "0.01"}));
    EXPECT_EQ(result.Code, 1);
    EXPECT_NE(result.Err.find("petshop-sim: the game could not be saved: "), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("pet.store.tmp"), std::string::npos) << result.Err;
}

// SIGINT and SIGTERM ask the run to stop and save, instead of ending the process.
TEST(SimProgramTest, StopSignalsAreCaughtWhileARunLives)
{
    for (const int signal : {SIGINT, SIGTERM})
    {
        {
            const Sim::StopSignals signals;
            EXPECT_EQ(Sim::StopSignals::Requested(), 0);
            std::raise(signal);
            EXPECT_EQ(Sim::StopSignals::Requested(), signal);
        }
        struct sigaction now
        {
        };
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << "the handler before it is back";
    }
}

// The bot takes each boost as its button is offered (15, 45 and 75 s into the shop) when advertisements play, and
// none without them; the summary counts the rewards and the seconds each boost was on.
TEST(SimProgramTest, TheBotTakesTheBoostsOnOfferWhenAdvertisementsPlay)
{
    for (const std::string policy : {"watch", "off"})
    {
        const TestSupport::TempFolder data;
        const Result run = Play(
            {"--level", "Level1", "--minutes", "2", "--data-dir", data.Path().string(), "--ads", policy, "--json"});
        ASSERT_EQ(run.Code, 0) << run.Err;
        const nlohmann::json summary = nlohmann::json::parse(run.Out);
        for (const char* kind : {"income", "cashier", "machine"})
        {
            const long long taken = summary["boosts_taken"][kind].get<long long>();
            const double seconds = summary["seconds_boosted"][kind].get<double>();
            if (policy == "watch")
            {
                EXPECT_EQ(taken, 1) << kind;
                EXPECT_GT(seconds, 20.0) << kind;
            }
            else
            {
                EXPECT_EQ(taken, 0) << kind;
                EXPECT_EQ(seconds, 0.0) << kind;
            }
        }
        EXPECT_EQ(summary["ads_shown"]["rewarded"], policy == "watch" ? 3 : 0) << policy;
    }
}

TEST(SimProgramTest, ComingBackAfterAnAbsenceThePlayerCollectsTheOfflineIncomeAsItsPolicyLets)
{
    struct Case
    {
        const char* Policy;
        long long Times;
        long long Rewarded;
    };
    for (const Case& c : {Case{"watch", 3, 1}, Case{"skip", 1, 1}, Case{"fail", 1, 0}})
    {
        TestSupport::TempFolder data;
        const std::string folder = data.Path().string();
        ASSERT_EQ(Play({"--level", "Level1", "--minutes", "3", "--data-dir", folder, "--ads", c.Policy, "--json"}).Code,
                  0);
        // Shorter than the first boost offer's 15 s, so the offline income's advertisement is the only one.
        const Result back =
            Play({"--minutes", "0.2", "--data-dir", folder, "--away", "3600", "--ads", c.Policy, "--json"});
        ASSERT_EQ(back.Code, 0) << back.Err;
        const nlohmann::json summary = nlohmann::json::parse(back.Out);
        const long long paid = Whole(summary, "offline_paid");
        EXPECT_GT(paid, 0) << c.Policy;
        EXPECT_EQ(paid % c.Times, 0) << c.Policy;
        EXPECT_EQ(summary["ads_shown"]["rewarded"], c.Rewarded) << c.Policy;
        EXPECT_EQ(summary["ads"], c.Policy);
        // Paid once: a start without an absence (its clock at the fixed start, before the save) offers nothing.
        const Result again = Play({"--minutes", "0.1", "--data-dir", folder, "--json", "--ads", c.Policy});
        EXPECT_EQ(Whole(nlohmann::json::parse(again.Out), "offline_paid"), 0) << c.Policy;
    }
}

// The first shop as it ships, renovated by the bot's taps: the save written in the middle of the second shop
// continues in a new process, with the machines of the new shop, its wallet and the loot boxes the move brought.
TEST(SimProgramTest, TheBotRenovatesIntoTheNextShopAndASaveFromItsMiddleContinues)
{
    const TestSupport::TempFolder data;
    const std::filesystem::path csv = data / "timeline.csv";
    // Without advertisements: the boosts would bring the second renovation within the run too, and the
    // only loot boxes are the move's (no gift comes).
    const Result first = Play({"--data-dir", data.Path().string(), "--level", "Level1", "--levels", "2", "--minutes",
                               "45", "--ads", "off", "--csv", csv.string(), "--json"});
    ASSERT_EQ(first.Code, 0) << first.Err;
    const nlohmann::json before = nlohmann::json::parse(first.Out);
    ASSERT_EQ(before["renovated_at_minutes"].size(), 1u) << first.Out;
    EXPECT_EQ(before["level_reached"], "Level2");
    // The second shop's two loot boxes are opened on it, and the best of their items worn.
    EXPECT_EQ(before["earned"], Data::BigDecimal::Parse(before["earned_exact"].get<std::string>()).ToString())
        << "over both shops";
    EXPECT_EQ(before["loot_boxes"], 0);
    EXPECT_EQ(before["loot_boxes_opened"], 2);
    const nlohmann::json& owned = before["items_by_rarity"];
    EXPECT_EQ(owned["Common"].get<int>() + owned["Rare"].get<int>() + owned["Epic"].get<int>(), 4) << before;
    EXPECT_TRUE(before["worn"]["hat"].is_string() || before["worn"]["hand"].is_string()) << before;
    EXPECT_GE(before["upgrades_bought"].get<int>(), 10) << "every store-wide upgrade of the first shop";
    EXPECT_GT(before["machine_levels"][0].get<int>(), 1) << "the second shop is under way";

    std::ifstream file(csv);
    std::string header, line, events;
    std::getline(file, header);
    EXPECT_EQ(header, "minute,level,balance,earned,income,machine_levels,upgrades_bought,customers_served,event");
    int minutes = 0;
    while (std::getline(file, line))
    {
        if (line.ends_with(","))
            ++minutes;
        else
            events += line.substr(line.rfind(',') + 1) + " ";
    }
    EXPECT_EQ(minutes, 45) << "a row per game minute; the swap is over within its minute";
    EXPECT_NE(events.find("machine"), std::string::npos);
    EXPECT_NE(events.find("upgrade"), std::string::npos);
    EXPECT_NE(events.find("renovation"), std::string::npos);

    const Result second = Play({"--data-dir", data.Path().string(), "--minutes", "0.0005", "--json"});
    ASSERT_EQ(second.Code, 0) << second.Err;
    const nlohmann::json after = nlohmann::json::parse(second.Out);
    EXPECT_EQ(after["level"], "Level2");
    EXPECT_EQ(after["machine_levels"], before["machine_levels"]);
    EXPECT_EQ(after["loot_boxes"], 0);
    EXPECT_EQ(after["worn"], before["worn"]) << "the outfit is kept";
    EXPECT_EQ(after["items_by_rarity"], before["items_by_rarity"]);
    EXPECT_EQ(after["balance"], before["balance"]) << "no second start bonus";
}

TEST(SimProgramTest, ANewPlayerTappingWhatThePointerShowsEndsTheWholeTutorialInTheSecondShop)
{
    const Result run = Play({"--new-player", "--levels", "1", "--seed", "7", "--minutes", "120", "--json"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const nlohmann::json summary = nlohmann::json::parse(run.Out);
    const nlohmann::json& steps = summary["tutorial_step_at_minute"];
    ASSERT_EQ(steps.size(), 8u) << run.Out;
    double last = 0.0;
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        ASSERT_TRUE(steps[i].is_number()) << "step " << i << " ended: " << run.Out;
        EXPECT_GE(steps[i].get<double>(), last) << "in order";
        last = steps[i].get<double>();
    }
    ASSERT_EQ(summary["renovated_at_minutes"].size(), 1u);
    const double renovated = summary["renovated_at_minutes"][0].get<double>();
    EXPECT_LE(steps[5].get<double>(), renovated) << "the renovate button's step is the first shop's";
    EXPECT_GE(steps[6].get<double>(), renovated) << "the loot boxes' and equipment's steps are the second shop's";
    EXPECT_EQ(summary["level_reached"], "Level2");
    EXPECT_LT(summary["frames"].get<double>(), 120.0 * 3600.0) << "the run ends with the tutorial";
    EXPECT_GE(summary["investors_taken"].get<long long>(), 1) << "the investor's step saw him come and go";
}

// The investor on the first shop as it ships: he comes once a store-wide upgrade is bought, the bot taps him on
// the floor and takes his offer, free the first time, then for an advertisement; without advertisements he
// never comes. (A new game's tutorial shows the upgrades only about seven minutes in.)
TEST(SimProgramTest, TheBotTakesEveryInvestorItsAdvertisingPolicyLets)
{
    const Result watched = Play({"--level", "Level1", "--minutes", "14", "--seed", "3", "--json"});
    ASSERT_EQ(watched.Code, 0) << watched.Err;
    const nlohmann::json summary = nlohmann::json::parse(watched.Out);
    const long long visits = summary["investor_visits"].get<long long>();
    EXPECT_GE(visits, 2) << watched.Out;
    EXPECT_EQ(summary["investors_taken"].get<long long>(), visits) << watched.Out;
    EXPECT_GT(Whole(summary, "investor_money"), 0);
    EXPECT_GE(summary["ads_shown"]["rewarded"].get<long long>(), visits - 1) << "all but the free first one";

    EXPECT_EQ(summary["gift_visits"], 0) << "no gift on the first shop";

    const Result off = Play({"--level", "Level1", "--minutes", "10", "--seed", "3", "--ads", "off", "--json"});
    ASSERT_EQ(off.Code, 0) << off.Err;
    EXPECT_EQ(nlohmann::json::parse(off.Out)["investor_visits"], 0);
}

// From the second shop on the investor and the loot-box gift take turns, each 100 s after the other left; the bot
// taps both and takes the gift's box for an advertisement.
TEST(SimProgramTest, OnTheSecondShopTheBotTakesTheInvestorAndTheGiftInTurn)
{
    const Result run = Play({"--level", "Level2", "--minutes", "9", "--seed", "3", "--json"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const nlohmann::json summary = nlohmann::json::parse(run.Out);
    // The investor at 40 s, the gift 100 s after he left, the investor 100 s after it, and so on.
    EXPECT_GE(summary["investor_visits"].get<long long>(), 2) << run.Out;
    EXPECT_GE(summary["gift_visits"].get<long long>(), 1) << run.Out;
    const long long taken = summary["gifts_taken"].get<long long>();
    EXPECT_GE(taken, 1);
    EXPECT_GE(taken, summary["gift_visits"].get<long long>() - 1) << "all but one that came as the run ended";
    EXPECT_EQ(summary["loot_boxes"].get<long long>() + summary["loot_boxes_opened"].get<long long>(), taken)
        << "every box came from the gift, and the bot opens them";
    EXPECT_GE(summary["loot_boxes_opened"].get<long long>(), 1) << run.Out;

    // Skipping every advertisement, only the free first offer pays, and the visits go on taking turns.
    const Result skipped = Play({"--level", "Level2", "--minutes", "9", "--seed", "3", "--ads", "skip", "--json"});
    ASSERT_EQ(skipped.Code, 0) << skipped.Err;
    const nlohmann::json skips = nlohmann::json::parse(skipped.Out);
    EXPECT_EQ(skips["investors_taken"], 1) << skipped.Out;
    EXPECT_GE(skips["investor_visits"].get<long long>(), 2);
    EXPECT_GE(skips["gift_visits"].get<long long>(), 1);
    EXPECT_EQ(skips["gifts_taken"], 0);
}
