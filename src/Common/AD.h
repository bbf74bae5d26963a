#pragma once

#include "Engine/IInitializable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Common
{
// The game's advertising facade over the publisher's ads manager: whether a rewarded
// advertisement can be shown, showing one for a named placement with the reward run only when it
// was watched (and the placement then recorded), and asking for an interstitial, which the ads
// manager's pacing may decline. Without a started ads manager nothing is ever ready.
class AD final : public Engine::IInitializable
{
public:
    // The rewarded placements and their numbers in the publisher's analytics.
    static constexpr std::array<std::pair<std::string_view, std::int32_t>, 9> PLACEMENTS = {{
        {"income-boost", 1},
        {"cashier-boost", 2},
        {"pet-cage-boost", 3},
        {"income-boost-popup", 4},
        {"cashier-boost-popup", 5},
        {"pet-cage-boost-popup", 6},
        {"loot-boxes-boost", 7},
        {"investor", 8},
        {"offline", 9},
    }};

    static bool IsRewardedReady();
    // False when rewarded advertisements can never come (no ads manager, or the ads switched off by option).
    static bool HasRewarded();
    // applyReward runs once when the advertisement was watched, before the placement is recorded.
    static void ShowRewarded(const std::string& placement, std::function<void()> applyReward);
    // No callback, shown at once when allowed, never forced.
    static void ShowInterstitial();
    // The placement's number; an unknown name is a screen-data error: std::invalid_argument naming it.
    static std::int32_t PlacementNumber(std::string_view placement);
    // Sends the publisher's custom event with the placement's number and 1.
    static void TrackRewardedAdPlacementWatched(std::string_view placement);

    // Nothing to set up.
    void Initialize() override {}
};
} // namespace Common
