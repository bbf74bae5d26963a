/*
 * Collects what advertisements and offers brought during a run and writes it as JSON or as a line
 * of text. Following a level subscribes to those of its offer managers that exist, and their
 * events add to totals that carry on across levels. The advertisement counts and the money texts
 * are filled in only by the final taking of figures, so that step has to come before either form
 * of output.
 */
#include "petshop-sim/SimAdsReport.h"

#include "Common/Game.h"
#include "Core/Level/InvestorManager.h"
#include "Core/Level/LevelContext.h"
#include "Core/Level/LootBoxesGiftManager.h"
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
    // The value is the mantissa times a power of ten, so text is built by moving the decimal
    // point, without rounding.
    std::string digits = amount.Mantissa().get_str();
    const std::int32_t exponent = amount.Exponent();
    // Zero leaves early, since a positive exponent would otherwise turn it into a row of zeros.
    if (amount.IsZero() || exponent == 0)
        return digits;
    // Mantissa 12 with exponent 3 becomes 12000.
    if (exponent > 0)
        return digits + std::string(static_cast<std::size_t>(exponent), '0');
    // The sign is set aside so that padding and the point's place count digits alone: -1234 with
    // exponent -2 becomes -12.34.
    const bool negative = digits.front() == '-';
    if (negative)
        digits.erase(0, 1);
    const auto fraction = static_cast<std::size_t>(-exponent);
    // Padding leaves at least one digit before the point: 5 with exponent -3 becomes 0005, then
    // 0.005.
    if (digits.size() <= fraction)
        digits = std::string(fraction - digits.size() + 1, '0') + digits;
    const std::size_t point = digits.size() - fraction;
    return std::string(negative ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
}
} // namespace

void SimAdsReport::Follow(const Common::Game& game)
{
    Core::Level::LevelContext* level = game.CurrentLevel();
    // Repeated calls on the same level change nothing, so handlers are not doubled and the offline
    // sum is not added twice.
    if (level == _level)
        return;
    _level = level;
    // The old subscriptions are dropped before the new level is looked at, because it may be null
    // or lack some of these managers and would then not replace them.
    _paidOut = {};
    _investorCame = {};
    _investorPaid = {};
    _giftCame = {};
    _giftTaken = {};
    if (level == nullptr)
        return;
    if (auto* investor = level->GetContainer().TryResolve<Core::Level::InvestorManager>())
    {
        _investorCame = investor->Appeared.SubscribeScoped([this] { ++InvestorVisits; });
        _investorPaid = investor->PaidOut.SubscribeScoped(
            [this](const Data::BigDecimal& amount)
            {
                ++InvestorsTaken;
                _investorMoney += amount;
            });
    }
    if (auto* gift = level->GetContainer().TryResolve<Core::Level::LootBoxesGiftManager>())
    {
        _giftCame = gift->Appeared.SubscribeScoped([this] { ++GiftVisits; });
        _giftTaken = gift->Taken.SubscribeScoped([this] { ++GiftsTaken; });
    }
    if (auto* offline = level->GetContainer().TryResolve<Core::Level::OfflineIncomeManager>())
    {
        // What it paid while the level was restored, before anybody followed it.
        _paid += offline->Paid();
        _paidOut = offline->PaidOut.SubscribeScoped([this](const Data::BigDecimal& amount) { _paid += amount; });
    }
}

void SimAdsReport::TakeFrom(Common::Game& game)
{
    const Ostrakit::PublisherAnalytics& analytics = game.PublisherAnalytics();
    // Counts are assigned rather than added, so taking them again refreshes the figures without
    // doubling them.
    RewardedShown = analytics.ShownCount(Ostrakit::AdFormat::Rewarded);
    InterstitialsShown = analytics.ShownCount(Ostrakit::AdFormat::Interstitial);
    BannersShown = analytics.ShownCount(Ostrakit::AdFormat::Banner);
    OfflinePaid = ExactText(_paid);
    InvestorMoney = ExactText(_investorMoney);
}

void SimAdsReport::AddTo(nlohmann::ordered_json& json) const
{
    // The keys keep this order in an ordered_json. Money goes in as the exact text, so no digits
    // are lost to a floating-point number.
    json["ads"] = Policy;
    json["offline_paid"] = OfflinePaid;
    json["investor_visits"] = InvestorVisits;
    json["investors_taken"] = InvestorsTaken;
    json["investor_money"] = InvestorMoney;
    json["gift_visits"] = GiftVisits;
    json["gifts_taken"] = GiftsTaken;
    json["ads_shown"] = {{"rewarded", RewardedShown}, {"interstitial", InterstitialsShown}, {"banner", BannersShown}};
}

void SimAdsReport::WriteText(std::ostream& out) const
{
    out << fmt::format("offline income paid {}; the investor came {} times, taken {}, paid {}; the gift came {} "
                       "times, taken {}; advertisements ({}): {} rewarded, {} interstitial, {} banner\n",
                       OfflinePaid, InvestorVisits, InvestorsTaken, InvestorMoney, GiftVisits, GiftsTaken, Policy,
                       RewardedShown, InterstitialsShown, BannersShown);
}
} // namespace Sim
