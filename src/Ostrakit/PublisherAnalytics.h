#pragma once

#include "Ostrakit/AdFormat.h"
#include "Ostrakit/RevenueRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
}

namespace Ostrakit
{
// The publisher's analytics session: custom events, advertisement impressions, clicks and paid
// revenue. Nothing leaves the device: each report is appended as one JSON line to the game's
// analytics log in the data folder ({"event": ..., "parameters": {...}}), so a designer can read
// what was shown. Writing never stops the game.
class PublisherAnalytics
{
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";

    // Without an application nothing is written (the counts and lists are still kept).
    explicit PublisherAnalytics(const Engine::Application* application) : _application(application) {}

    void CustomEvent(std::int32_t key, std::int32_t amount);
    void AdShown(AdFormat format, const std::string& adUnitId);
    void AdClicked(AdFormat format, const std::string& adUnitId);
    void RevenuePaid(AdFormat format, RevenueRecord record);

    std::int64_t ShownCount(AdFormat format) const { return _shown[Index(format)]; }
    const std::vector<RevenueRecord>& Revenue(AdFormat format) const { return _revenue[Index(format)]; }

private:
    static std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }
    void Write(const std::string& line) const;

    const Engine::Application* _application;
    std::array<std::int64_t, AD_FORMAT_COUNT> _shown{};
    std::array<std::vector<RevenueRecord>, AD_FORMAT_COUNT> _revenue;
};
} // namespace Ostrakit
