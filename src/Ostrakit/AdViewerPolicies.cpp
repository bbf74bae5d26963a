/*
 * Translates between viewer policies and their command-line words by scanning one shared table, so
 * a row added there serves both directions.
 */
#include "Ostrakit/AdViewerPolicies.h"

#include <array>
#include <utility>

namespace Ostrakit
{
namespace
{
constexpr std::array<std::pair<std::string_view, AdViewerPolicy>, 5> POLICIES = {{
    {"watch", AdViewerPolicy::Watch},
    {"skip", AdViewerPolicy::Skip},
    {"fail", AdViewerPolicy::Fail},
    {"off", AdViewerPolicy::Off},
    {"flaky", AdViewerPolicy::Flaky},
}};
} // namespace

std::optional<AdViewerPolicy> AdViewerPolicies::Parse(std::string_view name)
{
    // The match is exact and case-sensitive: "Watch" or an empty name gives nullopt, which
    // AdsOptions turns into an error.
    for (const auto& [text, policy] : POLICIES)
        if (text == name)
            return policy;
    return std::nullopt;
}

std::string_view AdViewerPolicies::Name(AdViewerPolicy policy)
{
    for (const auto& [text, value] : POLICIES)
        if (value == policy)
            return text;
    return "watch";
}
} // namespace Ostrakit
