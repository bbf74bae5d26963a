#pragma once

#include "Common/AnalyticsEvent.h"
#include "Engine/Event.h"
#include "Engine/IInitializable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{
class Application;
class Clock;
class PlayerPrefs;
} // namespace Engine

namespace Common
{
// The game's own analytics hook: marks the first start after installation and assembles the progress events. Nothing
// leaves the device; each event is appended as one JSON line to FILE_NAME in the data folder, to be inspected, and
// raised for whatever service a build connects.
class AnalyticManager final : public Engine::IInitializable
{
public:
    // The launch event's name and the stored first-start flag's key (absent: this is the first launch).
    static constexpr std::string_view APP_LAUNCH = "01_appLaunch";
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";
    // A file that has reached this size becomes OLD_FILE_NAME (replacing the one before) and a new one starts, so the
    // events of a long-played game take at most twice this.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;
    static constexpr std::string_view OLD_FILE_NAME = "analytics.1.jsonl";

    // The clock is the game clock of the whole run.
    AnalyticManager(const Engine::Application& application, Engine::PlayerPrefs& prefs, const Engine::Clock& clock);

    // The launch event; the first-start flag reads 1 only on the first launch and is 0 from then on.
    void Initialize() override;
    // A level's start bonus was granted: its scene name.
    void LevelStarted(const std::string& levelId);
    // The player moves on from this level: its scene name and the game seconds since it started.
    void LevelPassed(const std::string& levelId);
    void RatedUs(bool rated);

    // Every event once it is assembled.
    Engine::Event<const AnalyticsEvent&> EventAssembled;

private:
    // Errors while assembling or writing an event are swallowed: analytics never stops the game.
    void Send(AnalyticsEvent event);

    const Engine::Application* _application;
    Engine::PlayerPrefs* _prefs;
    const Engine::Clock* _clock;
    // Game seconds of the last level start.
    double _startLevelTime = 0.0;
};
} // namespace Common
