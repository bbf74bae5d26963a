/*
 * Turns the publisher JSON file into a PublisherConfig. Load finds and reads the file, then hands
 * the document to Parse, which can also be called alone with a document already in memory. Parse
 * gives each section to its own reader, and each reader ends by rejecting the keys nobody asked
 * for. Scene file errors from the shared JSON helpers are rethrown as Data::DataError with their
 * text kept, so callers meet one error type.
 */
#include "Ostrakit/PublisherConfig.h"

#include "Data/DataError.h"
#include "Engine/JsonFields.h"
#include "Engine/SceneBuilder.h"
#include "Engine/SceneFileError.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Ostrakit
{
namespace
{
// One day, 86400 seconds, is the upper bound for the times read here.
constexpr float MAX_SECONDS = 24.0f * 60.0f * 60.0f;

float Seconds(Engine::JsonFields& fields, std::string_view key, float fallback)
{
    return fields.GetFloat(key, fallback, 0.0f, MAX_SECONDS);
}

float Rate(Engine::JsonFields& fields, std::string_view key, float fallback)
{
    return fields.GetFloat(key, fallback, 0.0f, 1.0f);
}

AdsConfig ReadAds(const nlohmann::json& node, const std::string& file)
{
    Engine::JsonFields fields(node, file, "/ads");
    AdsConfig ads;
    ads.AndroidInterstitial = fields.Get<std::string>("AndroidInterstitial", {});
    ads.AndroidRewarded = fields.Get<std::string>("AndroidRewarded", {});
    ads.AndroidBanner = fields.Get<std::string>("AndroidBanner", {});
    // A missing flag becomes false here whatever AdsConfig holds by default, unlike the intervals,
    // which fall back to their AdsConfig values.
    ads.UseBanners = fields.Get<bool>("UseBanners", false);
    ads.TransparentBannerBackground = fields.Get<bool>("TransparentBannerBackground", false);
    ads.InterstitialInterval = Seconds(fields, "InterstitialInterval", ads.InterstitialInterval);
    ads.RewardedResetDelay = fields.Get<bool>("rewardedResetDelay", false);
    ads.ActiveLogs = fields.GetInt("activeLogs", 0, 0, std::numeric_limits<int>::max());
    ads.FullScreenTimeLimit = fields.GetFloat("FullScreenTimeLimit", ads.FullScreenTimeLimit, 1.0f, MAX_SECONDS);
    // Must follow every read above: a key not yet asked for counts as unknown and is an error.
    fields.CheckAllRead();
    return ads;
}

TestMediationSettings ReadTestMediation(const nlohmann::json& node, const std::string& file)
{
    Engine::JsonFields fields(node, file, "/testMediation");
    TestMediationSettings settings;
    // The fallbacks are the struct's own defaults, so a section naming only fillRate keeps a
    // latency of 1 second and a length of 5.
    settings.FillRate = Rate(fields, "fillRate", settings.FillRate);
    settings.LoadLatency = Seconds(fields, "loadLatency", settings.LoadLatency);
    settings.DisplayFailRate = Rate(fields, "displayFailRate", settings.DisplayFailRate);
    settings.AdLength = Seconds(fields, "adLength", settings.AdLength);
    settings.SkipAfter = Seconds(fields, "skipAfter", settings.SkipAfter);
    settings.HangRate = Rate(fields, "hangRate", settings.HangRate);
    settings.RevenuePerImpression =
        fields.GetFloat("revenuePerImpression", settings.RevenuePerImpression, 0.0f, 1000.0f);
    settings.CountryCode = fields.Get<std::string>("countryCode", settings.CountryCode);
    fields.CheckAllRead();
    return settings;
}
} // namespace

PublisherConfig PublisherConfig::Load(const std::filesystem::path& assets)
{
    const std::filesystem::path file = assets / FILE_NAME;
    try
    {
        return Parse(Engine::SceneBuilder::ReadJsonFile(file.string()), file.string());
    }
    catch (const Engine::SceneFileError& error)
    {
        throw Data::DataError(error.what());
    }
}

PublisherConfig PublisherConfig::Parse(const nlohmann::json& document, const std::string& file)
{
    try
    {
        Engine::JsonFields top(document, file, "");
        PublisherConfig config;
        // A missing section is no error: it keeps its defaults, so an empty object gives a wholly
        // default configuration.
        if (const nlohmann::json* ads = top.Raw("ads"))
            config.Ads = ReadAds(*ads, file);
        if (const nlohmann::json* test = top.Raw("testMediation"))
            config.TestMediation = ReadTestMediation(*test, file);
        top.CheckAllRead();
        return config;
    }
    catch (const Engine::SceneFileError& error)
    {
        throw Data::DataError(error.what());
    }
}
} // namespace Ostrakit
