#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Common
{
// One analytics event of the game: a name and its parameters, in the order they were given.
struct AnalyticsEvent
{
    using Value = std::variant<std::int32_t, std::string>;

    std::string Name;
    std::vector<std::pair<std::string, Value>> Parameters;

    bool operator==(const AnalyticsEvent&) const = default;
};
} // namespace Common
