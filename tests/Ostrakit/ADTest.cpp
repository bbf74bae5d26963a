/*
 * Checks the static calls through which game code asks for advertisements: the lookup from
 * placement name to number, and the rewarded and interstitial requests. The requests are not
 * handed a manager, so whether an AdsTestRig is alive around them decides what they do. Time
 * passes only while the rig is stepped, so rewards are counted after it has run through loading,
 * showing and closing.
 */
#include "Common/AD.h"

#include "Engine/Application.h"
#include "Engine/LogCapture.h"
#include "Ostrakit/AdsTestRig.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

using Common::AD;
using Ostrakit::AdViewerPolicy;

TEST(AD, PlacementsHaveTheNumbersOfTheAnalyticsTable)
{
    EXPECT_EQ(AD::PlacementNumber("income-boost"), 1);
    EXPECT_EQ(AD::PlacementNumber("pet-cage-boost-popup"), 6);
    EXPECT_EQ(AD::PlacementNumber("offline"), 9);
    try
    {
        AD::PlacementNumber("Offline");
        ADD_FAILURE() << "placements are case-sensitive";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_NE(std::string(error.what()).find("'Offline'"), std::string::npos);
    }
}

TEST(AD, WithoutAdsManagerNothingIsReadyAndNothingRuns)
{
    ASSERT_EQ(Ostrakit::AdsManager::Instance(), nullptr);
    EXPECT_FALSE(AD::IsRewardedReady());
    bool rewarded = false;
    AD::ShowRewarded("offline", [&] { rewarded = true; });
    AD::ShowInterstitial();
    EXPECT_FALSE(rewarded);
}

TEST(AD, AWatchedAdvertisementRunsTheRewardOnceAndRecordsItsPlacement)
{
    TestSupport::TempFolder data;
    Engine::Application::Settings settings;
    settings.DataPath = data.Path();
    Engine::Application application(settings);
    for (const AdViewerPolicy policy : {AdViewerPolicy::Watch, AdViewerPolicy::Skip})
    {
        // Both passes share one data folder, so a placement recorded by the Watch pass must not be
        // there to be found by the Skip pass.
        std::filesystem::remove(application.DataFile("analytics.jsonl"));
        TestSupport::AdsTestRig rig(policy, TestSupport::AdsTestRig::AllFormats(), {}, 7, &application);
        rig.Seconds(2);
        ASSERT_TRUE(AD::IsRewardedReady());
        int rewards = 0;
        AD::ShowRewarded("offline", [&] { ++rewards; });
        rig.Seconds(10);
        std::ifstream file(application.DataFile("analytics.jsonl"));
        std::stringstream text;
        text << file.rdbuf();
        const bool recorded =
            text.str().find(R"({"event":"publisher_custom_event","parameters":{"key":9,"amount":1}})") !=
            std::string::npos;
        EXPECT_EQ(rewards, policy == AdViewerPolicy::Watch ? 1 : 0);
        EXPECT_EQ(recorded, policy == AdViewerPolicy::Watch) << text.str();
        // Impression and revenue are expected under both policies: a skipped advertisement was
        // still shown, it just earns no reward and records no placement.
        EXPECT_NE(text.str().find(R"("event":"ad_impression","parameters":{"format":"rewarded")"), std::string::npos);
        EXPECT_NE(text.str().find(R"("event":"ad_revenue","parameters":{"format":"rewarded","revenue":0.01)"),
                  std::string::npos)
            << text.str();
    }
}

TEST(AD, AnUnknownPlacementFailsAfterTheRewardNamingIt)
{
    Engine::LogCapture log;
    TestSupport::AdsTestRig rig(AdViewerPolicy::Watch);
    rig.Seconds(2);
    int rewards = 0;
    AD::ShowRewarded("double-offline", [&] { ++rewards; });
    rig.Seconds(10);
    EXPECT_EQ(rewards, 1);
    // The lookup's exception ends up in the log instead of leaving rig.Seconds, so the manager can
    // still finish closing and restore the time scale.
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "'double-offline'"));
    EXPECT_EQ(rig.Clock.TimeScale(), 1.0f) << "the manager's own state is whole";
}
