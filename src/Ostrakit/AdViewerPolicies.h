#pragma once

#include "Ostrakit/AdViewerPolicy.h"

#include <optional>
#include <string_view>

namespace Ostrakit
{
// The policies by name, as the command lines write them.
class AdViewerPolicies
{
public:
    static constexpr const char* NAMES = "watch, skip, fail, off or flaky";

    static std::optional<AdViewerPolicy> Parse(std::string_view name);
    static std::string_view Name(AdViewerPolicy policy);
};
} // namespace Ostrakit
