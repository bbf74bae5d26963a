/*
 * Turns game milestones into named events and passes each through Send, which raises it to
 * subscribers and then appends it to the log file. LevelStarted stores the clock time that
 * LevelPassed later subtracts, so the two calls belong in that order for one level. The launch
 * flag lives in the preferences and so outlasts the run.
 */
#include "Common/AnalyticManager.h"

#include "Engine/Application.h"
#include "Engine/Clock.h"
#include "Engine/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace Common
{
namespace
{
// Whole seconds, cut toward zero and held within 32 bits.
std::int32_t WholeSeconds(double seconds)
{
    // Written as a negated comparison so that NaN, which fails every ordered comparison, also ends
    // here and never reaches the cast below.
    if (!(seconds > std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (seconds >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(seconds));
}
} // namespace

AnalyticManager::AnalyticManager(const Engine::Application& application, Engine::PlayerPrefs& prefs,
                                 const Engine::Clock& clock)
    : _application(&application), _prefs(&prefs), _clock(&clock)
{
}

void AnalyticManager::Initialize()
{
    const std::string key(APP_LAUNCH);
    // Read before it is overwritten: an absent key gives 1, and the 0 stored next is what later
    // launches read.
    const std::int32_t firstStart = _prefs->GetInt(key, 1);
    _prefs->SetInt(key, 0);
    Send({key, {{"step_name", key}, {"first_start", firstStart}}});
}

void AnalyticManager::LevelStarted(const std::string& levelId)
{
    _startLevelTime = _clock->Time();
    Send({"level_start", {{"level_name", levelId}}});
}

void AnalyticManager::LevelPassed(const std::string& levelId)
{
    // A level started at 40.0 s and passed at 123.9 s reports 83. Without an earlier LevelStarted
    // the time counts from clock zero.
    Send({"level_finish",
          {{"level_name", levelId}, {"result", "win"}, {"time", WholeSeconds(_clock->Time() - _startLevelTime)}}});
}

void AnalyticManager::RatedUs(bool rated) { Send({"rate_us", {{"rate_result", rated ? 5 : 0}}}); }

void AnalyticManager::Send(AnalyticsEvent event)
{
    try
    {
        // Subscribers come before the file, so they receive the event even when the data folder is
        // unavailable. An exception from one of them ends in the catch below, and the line is not
        // written.
        EventAssembled.Raise(event);
        nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
        // A named pair, not a structured binding: clang 14 (the fuzz build) cannot capture those.
        for (const auto& parameter : event.Parameters)
            std::visit([&parameters, &parameter](const auto& v) { parameters[parameter.first] = v; }, parameter.second);
        const nlohmann::ordered_json line = {{"event", event.Name}, {"parameters", parameters}};
        if (!_application->EnsureDataFolder())
            return;
        const std::filesystem::path path = _application->DataFile(FILE_NAME);
        // With an error code a missing file is no exception: the size query just fails and no
        // rename is tried. A failed rename is ignored too, and the line goes to the existing file.
        std::error_code error;
        if (const std::uintmax_t bytes = std::filesystem::file_size(path, error); !error && bytes >= MAX_FILE_BYTES)
            std::filesystem::rename(path, _application->DataFile(OLD_FILE_NAME), error);
        std::ofstream file(path, std::ios::binary | std::ios::app);
        file << line.dump() << '\n';
    }
    catch (...)
    {
    }
}
} // namespace Common
