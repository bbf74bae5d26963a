#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Ostrakit
{
// The advertising formats of the mediation service.
enum class AdFormat
{
    Rewarded = 0,
    Interstitial = 1,
    Banner = 2,
};

inline constexpr std::size_t AD_FORMAT_COUNT = 3;

// "rewarded", "interstitial", "banner": the names the analytics log and the reports use.
constexpr std::string_view FormatName(AdFormat format)
{
    constexpr std::array<std::string_view, AD_FORMAT_COUNT> NAMES = {"rewarded", "interstitial", "banner"};
    return NAMES[static_cast<std::size_t>(format)];
}
} // namespace Ostrakit
