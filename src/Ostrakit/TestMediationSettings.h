#pragma once

#include <string>

namespace Ostrakit
{
// How the local test network behaves: rates are chances per request in [0, 1], times are real
// seconds.
struct TestMediationSettings
{
    // A load is filled with this chance; otherwise it fails after the latency.
    float FillRate = 1.0f;
    // Seconds from a load request to its answer.
    float LoadLatency = 1.0f;
    // A shown advertisement fails to display with this chance.
    float DisplayFailRate = 0.0f;
    // Seconds of the advertisement's countdown; a rewarded one pays when it ends.
    float AdLength = 5.0f;
    // Seconds before an interstitial may be closed.
    float SkipAfter = 3.0f;
    // A shown advertisement never closes by itself with this chance (its close button is dead).
    float HangRate = 0.0f;
    // Revenue reported for each impression, in the publisher's currency.
    float RevenuePerImpression = 0.01f;
    std::string CountryCode = "ZZ";
};
} // namespace Ostrakit
