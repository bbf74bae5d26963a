/*
 * Checks how the publisher settings are read, from the shipped assets folder through Load and from
 * small JSON texts through Parse. Parse takes parsed JSON and a file name, which its errors
 * repeat. A missing key is filled with a default, while an unknown key or unusable value ends in a
 * Data::DataError.
 */
#include "Ostrakit/PublisherConfig.h"

#include "Data/DataError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using Ostrakit::PublisherConfig;

TEST(PublisherConfig, TheShippedFileTurnsEveryFormatOn)
{
    const PublisherConfig config = PublisherConfig::Load(PETSHOP_ASSETS_DIR);
    EXPECT_FALSE(config.Ads.AndroidRewarded.empty());
    EXPECT_FALSE(config.Ads.AndroidInterstitial.empty());
    EXPECT_FALSE(config.Ads.AndroidBanner.empty());
    EXPECT_TRUE(config.Ads.UseBanners);
    EXPECT_GT(config.Ads.FullScreenTimeLimit, 0.0f);
}

TEST(PublisherConfig, AbsentKeysTakeTheirDefaults)
{
    // A single key is given, so this covers both a gap inside a section that is present and the
    // whole testMediation section being absent, where the fill rate still comes out as 1.
    const PublisherConfig config =
        PublisherConfig::Parse(nlohmann::json::parse(R"({"ads": {"AndroidRewarded": "r"}})"), "p.json");
    EXPECT_EQ(config.Ads.AndroidRewarded, "r");
    EXPECT_TRUE(config.Ads.AndroidBanner.empty());
    EXPECT_EQ(config.Ads.FullScreenTimeLimit, Ostrakit::AdsConfig::DEFAULT_FULL_SCREEN_TIME_LIMIT);
    EXPECT_EQ(config.TestMediation.FillRate, 1.0f);
}

TEST(PublisherConfig, FaultsNameTheFileAndTheJsonPath)
{
    struct Case
    {
        const char* Json;
        const char* Path;
    };
    // The cases are a wrong type, a misspelt key, negative times, a rate above 1 and an unknown
    // section.
    for (const Case& c : {
             Case{R"({"ads": {"UseBanners": "yes"}})", "/ads/UseBanners"},
             Case{R"({"ads": {"AndroidRewardd": "r"}})", "/ads/AndroidRewardd"},
             Case{R"({"ads": {"InterstitialInterval": -5}})", "/ads/InterstitialInterval"},
             Case{R"({"testMediation": {"adLength": -1}})", "/testMediation/adLength"},
             Case{R"({"testMediation": {"fillRate": 1.5}})", "/testMediation/fillRate"},
             Case{R"({"adverts": {}})", "/adverts"},
         })
    {
        try
        {
            PublisherConfig::Parse(nlohmann::json::parse(c.Json), "assets/publisher.json");
            // Reached only when Parse returns without throwing. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << c.Json << " was accepted";
        }
        catch (const Data::DataError& error)
        {
            const std::string what = error.what();
            EXPECT_NE(what.find("assets/publisher.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.Path), std::string::npos) << what;
        }
    }
}
