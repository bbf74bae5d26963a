#pragma once

#include <cstdint>
#include <string>

namespace Ostrakit
{
// The publisher configuration of the ads manager, from the publisher data file.
struct AdsConfig
{
    // The flag of activeLogs that turns on the mediation network's verbose log.
    static constexpr std::int32_t VERBOSE_LOG_FLAG = 4;
    static constexpr float DEFAULT_FULL_SCREEN_TIME_LIMIT = 120.0f;

    // Ad unit identifiers; an empty one turns its format off.
    std::string AndroidInterstitial;
    std::string AndroidRewarded;
    std::string AndroidBanner;
    bool UseBanners = false;
    bool TransparentBannerBackground = false;
    // Real seconds between two interstitials.
    float InterstitialInterval = 60.0f;
    // A rewarded advertisement postpones the next interstitial by the interval too.
    bool RewardedResetDelay = false;
    std::int32_t ActiveLogs = 0;
    // Real seconds after which a full-screen advertisement that never reported closing is closed
    // without reward, so the game clock cannot stay stopped.
    float FullScreenTimeLimit = DEFAULT_FULL_SCREEN_TIME_LIMIT;

    bool AnyAdUnit() const
    {
        return !AndroidInterstitial.empty() || !AndroidRewarded.empty() || !AndroidBanner.empty();
    }
};
} // namespace Ostrakit
