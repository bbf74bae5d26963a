/*
 * Turns advertising options from a command line into checked values and later lays them over the
 * publisher configuration. TryParse is called once per option name and fills the matching optional
 * field; ApplyTo then writes only the fields that were given, so everything else keeps the value
 * from the data file. Parsing must therefore be finished before ApplyTo runs.
 */
#include "Ostrakit/AdsOptions.h"

#include "Ostrakit/AdViewerPolicies.h"
#include "Ostrakit/PublisherConfig.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Ostrakit
{
namespace
{
// Accepts a number only if it uses up the whole text: "1.5x" fails because parsing stops at the x.
// The finite check is needed as well, since "nan" parses and would pass both range comparisons.
float Number(std::string_view name, const std::string& text, float min, float max, const char* what)
{
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < min || value > max)
        throw std::invalid_argument(std::string(name) + ": expected " + what + ", got '" + text + "'");
    return value;
}

// One day, 86400 seconds, as the upper bound of each option given in seconds.
constexpr float MAX_SECONDS = 24.0f * 60.0f * 60.0f;
} // namespace

bool AdsOptions::TryParse(std::string_view name, const std::function<std::string()>& value)
{
    // Both helpers call value() only when their branch is taken, so an unknown option does not use
    // up the argument that follows it.
    const auto rate = [&](std::optional<float>& target)
    { target = Number(name, value(), 0.0f, 1.0f, "a rate from 0 to 1"); };
    const auto seconds = [&](std::optional<float>& target, float min)
    { target = Number(name, value(), min, MAX_SECONDS, min > 0.0f ? "seconds above 0" : "seconds, 0 or more"); };
    if (name == "--ads")
    {
        // Fetched once and kept, because the error message needs the text again and a second call
        // could take another argument.
        const std::string text = value();
        const auto policy = AdViewerPolicies::Parse(text);
        if (!policy)
            throw std::invalid_argument("--ads: expected " + std::string(AdViewerPolicies::NAMES) + ", got '" + text +
                                        "'");
        Policy = *policy;
    }
    else if (name == "--ad-fill-rate")
        rate(FillRate);
    else if (name == "--ad-display-fail-rate")
        rate(DisplayFailRate);
    else if (name == "--ad-hang-rate")
        rate(HangRate);
    else if (name == "--ad-load-latency")
        seconds(LoadLatency, 0.0f);
    else if (name == "--ad-length")
        seconds(AdLength, 0.0f);
    else if (name == "--ad-skip-after")
        seconds(SkipAfter, 0.0f);
    else if (name == "--ad-time-limit")
        seconds(TimeLimit, 1.0f);
    else if (name == "--ad-revenue")
        Revenue = Number(name, value(), 0.0f, 1000.0f, "a revenue per impression from 0 to 1000");
    else
        return false;
    return true;
}

std::string AdsOptions::HelpText()
{
    return "  --ads POLICY     the local test advertising network: watch (default; every request fills and\n"
           "                   the viewer watches to the end), skip (fills; the viewer closes as soon as it may,\n"
           "                   before any reward), fail (nothing fills), off (no ad units), flaky (fills, fails\n"
           "                   and hangs at the rates of assets/publisher.json). In the window the player closes\n"
           "                   the advertisements, so only the filling applies there\n"
           "  --ad-fill-rate R, --ad-display-fail-rate R, --ad-hang-rate R   rates 0..1 for flaky\n"
           "  --ad-load-latency S, --ad-length S, --ad-skip-after S   seconds of real time\n"
           "  --ad-revenue R   revenue reported per impression\n"
           "  --ad-time-limit S  real seconds after which an advertisement that never closed is closed\n"
           "                   without reward (default from assets/publisher.json, 120)\n";
}

void AdsOptions::ApplyTo(PublisherConfig& config) const
{
    // With all three units empty AnyAdUnit() is false, so the ads manager logs NOT_INIT and never
    // initialises the network.
    if (Policy == AdViewerPolicy::Off)
    {
        config.Ads.AndroidInterstitial.clear();
        config.Ads.AndroidRewarded.clear();
        config.Ads.AndroidBanner.clear();
    }
    TestMediationSettings& test = config.TestMediation;
    // Pairs each optional with the setting it replaces. A given 0 still counts: --ad-fill-rate 0
    // overwrites the file's rate, while a missing option leaves it alone. A new override needs a
    // row here and a larger array size.
    const std::array<std::pair<const std::optional<float>*, float*>, 7> overrides = {{
        {&FillRate, &test.FillRate},
        {&LoadLatency, &test.LoadLatency},
        {&DisplayFailRate, &test.DisplayFailRate},
        {&AdLength, &test.AdLength},
        {&SkipAfter, &test.SkipAfter},
        {&HangRate, &test.HangRate},
        {&Revenue, &test.RevenuePerImpression},
    }};
    for (const auto& [given, target] : overrides)
        if (given->has_value())
            *target = **given;
    // Kept apart from the table because the limit belongs to the ads manager's settings, not to
    // the test network's.
    if (TimeLimit)
        config.Ads.FullScreenTimeLimit = *TimeLimit;
}
} // namespace Ostrakit
