#include "petshop-sim/SimAdsReport.h"

#include "Common/Game.h"
#include "Core/Level/OfflineIncomeManager.h"
#include "Ostrakit/PublisherAnalytics.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Sim
{
namespace
{
// Every digit of an amount, as the save holds it.
std::string ExactText(const Data::BigDecimal& amount)
{
    std::string digits = amount.Mantissa().get_str();
    const std::int32_t exponent = amount.Exponent();
    if (amount.IsZero() || exponent == 0)
        return digits;
    if (exponent > 0)
        return digits + std::string(static_cast<std::size_t>(exponent), '0');
    const bool negative = digits.front() == '-';
    if (negative)
        digits.erase(0, 1);
    const auto fraction = static_cast<std::size_t>(-exponent);
    if (digits.size() <= fraction)
        digits = std::string(fraction - digits.size() + 1, '0') + digits;
    const std::size_t point = digits.size() - fraction;
    return std::string(negative ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
}
} // namespace

void SimAdsReport::TakeFrom(Common::Game& game, const Core::Level::OfflineIncomeManager* offline)
{
    const Ostrakit::PublisherAnalytics& analytics = game.PublisherAnalytics();
    RewardedShown = analytics.ShownCount(Ostrakit::AdFormat::Rewarded);
    InterstitialsShown = analytics.ShownCount(Ostrakit::AdFormat::Interstitial);
    BannersShown = analytics.ShownCount(Ostrakit::AdFormat::Banner);
    if (offline != nullptr)
        OfflinePaid = ExactText(offline->Paid());
}

void SimAdsReport::AddTo(nlohmann::ordered_json& json) const
{
    json["ads"] = Policy;
    json["offline_paid"] = OfflinePaid;
    json["ads_shown"] = {{"rewarded", RewardedShown}, {"interstitial", InterstitialsShown}, {"banner", BannersShown}};
}

void SimAdsReport::WriteText(std::ostream& out) const
{
    out << fmt::format("offline income paid {}; advertisements ({}): {} rewarded, {} interstitial, {} banner\n",
                       OfflinePaid, Policy, RewardedShown, InterstitialsShown, BannersShown);
}
} // namespace Sim
