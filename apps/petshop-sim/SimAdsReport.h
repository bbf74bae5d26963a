#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <ostream>
#include <string>

namespace Common
{
class Game;
}

namespace Core::Level
{
class OfflineIncomeManager;
}

namespace Sim
{
// The advertising and offline-income part of a headless run's summary: the offline income paid
// in the run (exact digits) and the advertisements shown, per format.
struct SimAdsReport
{
    std::string Policy = "watch";
    std::string OfflinePaid = "0";
    std::int64_t RewardedShown = 0;
    std::int64_t InterstitialsShown = 0;
    std::int64_t BannersShown = 0;

    void TakeFrom(Common::Game& game, const Core::Level::OfflineIncomeManager* offline);
    // "offline_paid" and "ads_shown" ({"rewarded", "interstitial", "banner"}).
    void AddTo(nlohmann::ordered_json& json) const;
    void WriteText(std::ostream& out) const;
};
} // namespace Sim
