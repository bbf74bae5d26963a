/*
 * Forwards static calls to the publisher's ads manager, which is looked up anew on each call, so
 * no pointer to it is kept here. A watched rewarded advertisement comes back through a callback
 * that first grants the reward, then turns the placement name into its number for the analytics.
 */
#include "Common/AD.h"

#include "Ostrakit/AdsManager.h"
#include "Ostrakit/PublisherAnalytics.h"

#include <stdexcept>

namespace Common
{
bool AD::IsRewardedReady()
{
    const Ostrakit::AdsManager* ads = Ostrakit::AdsManager::Instance();
    return ads != nullptr && ads->IsRewardedAdReady();
}

bool AD::HasRewarded()
{
    const Ostrakit::AdsManager* ads = Ostrakit::AdsManager::Instance();
    return ads != nullptr && ads->HasRewardedUnit();
}

void AD::ShowRewarded(const std::string& placement, std::function<void()> applyReward)
{
    Ostrakit::AdsManager* ads = Ostrakit::AdsManager::Instance();
    if (ads == nullptr)
        return;
    // The callback owns copies of the name and the reward, so it does not depend on the caller's
    // arguments still existing when it runs.
    ads->ShowRewarded(
        [placement, applyReward = std::move(applyReward)](bool watched)
        {
            if (!watched)
                return;
            if (applyReward)
                applyReward();
            TrackRewardedAdPlacementWatched(placement);
        });
}

void AD::ShowInterstitial()
{
    if (Ostrakit::AdsManager* ads = Ostrakit::AdsManager::Instance())
        ads->ShowInterstitial(nullptr, -1.0f, false);
}

std::int32_t AD::PlacementNumber(std::string_view placement)
{
    // The match is exact and case-sensitive: "offline" gives 9, "Offline" throws.
    for (const auto& [name, number] : PLACEMENTS)
        if (name == placement)
            return number;
    throw std::invalid_argument("Unknown rewarded placement '" + std::string(placement) +
                                "': expected one of the placements of Common::AD");
}

void AD::TrackRewardedAdPlacementWatched(std::string_view placement)
{
    // Looked up before the ads manager is checked, so an unknown name throws even when nothing
    // could be sent.
    const std::int32_t number = PlacementNumber(placement);
    if (const Ostrakit::AdsManager* ads = Ostrakit::AdsManager::Instance();
        ads != nullptr && ads->Analytics() != nullptr)
        ads->Analytics()->CustomEvent(number, 1);
}
} // namespace Common
