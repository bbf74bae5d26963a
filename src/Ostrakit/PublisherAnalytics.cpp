/*
 * Records publisher events twice over: as JSON lines appended to a data file, and as shown counts
 * and revenue records per format in memory. Each public method builds its text through Line and
 * hands it to Write, whose file errors do not reach the caller.
 */
#include "Ostrakit/PublisherAnalytics.h"

#include "Engine/Application.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Ostrakit
{
namespace
{
std::string Line(std::string_view event, nlohmann::ordered_json parameters)
{
    // The ordered type keeps insertion order, and dump() without indentation stays on one line.
    // CustomEvent(3, 10) gives
    // {"event":"publisher_custom_event","parameters":{"key":3,"amount":10}}.
    nlohmann::ordered_json line;
    line["event"] = event;
    line["parameters"] = std::move(parameters);
    return line.dump();
}
} // namespace

void PublisherAnalytics::CustomEvent(std::int32_t key, std::int32_t amount)
{
    Write(Line("publisher_custom_event", {{"key", key}, {"amount", amount}}));
}

void PublisherAnalytics::AdShown(AdFormat format, const std::string& adUnitId)
{
    // Counted even when Write has no application and stores nothing.
    ++_shown[Index(format)];
    Write(Line("ad_impression", {{"format", FormatName(format)}, {"ad_unit_id", adUnitId}}));
}

void PublisherAnalytics::AdClicked(AdFormat format, const std::string& adUnitId)
{
    Write(Line("ad_click", {{"format", FormatName(format)}, {"ad_unit_id", adUnitId}}));
}

void PublisherAnalytics::RevenuePaid(AdFormat format, RevenueRecord record)
{
    Write(Line("ad_revenue", {{"format", FormatName(format)},
                              {"revenue", record.Revenue},
                              {"country_code", record.CountryCode},
                              {"network_name", record.NetworkName},
                              {"network_placement", record.NetworkPlacement},
                              {"placement", record.Placement},
                              {"ad_unit_id", record.AdUnitId},
                              {"creative_id", record.CreativeId}}));
    // Moved only after the line is built, as the line still reads the record's strings.
    _revenue[Index(format)].push_back(std::move(record));
}

void PublisherAnalytics::Write(const std::string& line) const
{
    if (_application == nullptr)
        return;
    try
    {
        if (!_application->EnsureDataFolder())
            return;
        // Append mode keeps earlier events, and binary mode keeps the line ending a bare newline
        // on every platform.
        std::ofstream file(_application->DataFile(std::string(FILE_NAME)), std::ios::binary | std::ios::app);
        file << line << '\n';
    }
    catch (...)
    {
        // Analytics never stops the game.
    }
}
} // namespace Ostrakit
