#pragma once

#include "Data/BigDecimal.h"
#include "Engine/Event.h"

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
class LevelContext;
}

namespace Sim
{
// The advertising and offline-income part of a headless run's summary: the offline income paid
// in the run (exact digits), the investor's visits and what he paid, the loot-box gift's visits and
// boxes taken, and the advertisements shown, per format.
struct SimAdsReport
{
    std::string Policy = "watch";
    std::string OfflinePaid = "0";
    std::int64_t InvestorVisits = 0;
    std::int64_t InvestorsTaken = 0;
    std::string InvestorMoney = "0";
    std::int64_t GiftVisits = 0;
    std::int64_t GiftsTaken = 0;
    std::int64_t RewardedShown = 0;
    std::int64_t InterstitialsShown = 0;
    std::int64_t BannersShown = 0;

    // After each frame: follows the offline income of the level open now, across level swaps.
    void Follow(const Common::Game& game);
    void TakeFrom(Common::Game& game);
    // "offline_paid", "investor_visits", "investors_taken", "investor_money", "gift_visits",
    // "gifts_taken" and "ads_shown" ({"rewarded", "interstitial", "banner"}).
    void AddTo(nlohmann::ordered_json& json) const;
    void WriteText(std::ostream& out) const;

private:
    const Core::Level::LevelContext* _level = nullptr;
    Engine::Subscription _paidOut;
    Engine::Subscription _investorCame;
    Engine::Subscription _investorPaid;
    Engine::Subscription _giftCame;
    Engine::Subscription _giftTaken;
    Data::BigDecimal _paid;
    Data::BigDecimal _investorMoney;
};
} // namespace Sim
