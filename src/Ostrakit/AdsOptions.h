#pragma once

#include "Ostrakit/AdViewerPolicy.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Ostrakit
{
struct PublisherConfig;

// The advertising options that the game and the headless player share: the viewer policy and
// overrides of the test network's settings and of the full-screen time limit.
struct AdsOptions
{
    AdViewerPolicy Policy = AdViewerPolicy::Watch;
    std::optional<float> FillRate;
    std::optional<float> LoadLatency;
    std::optional<float> DisplayFailRate;
    std::optional<float> AdLength;
    std::optional<float> SkipAfter;
    std::optional<float> HangRate;
    std::optional<float> Revenue;
    std::optional<float> TimeLimit;

    // Takes the option if it is one of these; the value is asked for only then. Throws
    // std::invalid_argument naming the option for a bad value.
    bool TryParse(std::string_view name, const std::function<std::string()>& value);
    // The lines of the programs' help texts.
    static std::string HelpText();

    // The policy "off" takes the ad units away; the overrides replace the file's settings.
    void ApplyTo(PublisherConfig& config) const;
};
} // namespace Ostrakit
