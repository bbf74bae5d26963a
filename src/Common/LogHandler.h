#pragma once

#include "Engine/Component.h"
#include "Engine/Event.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
class ComponentRegistry;
class IWallClock;
struct LogEntry;
} // namespace Engine

namespace Common
{
struct DiagnosticServices;

// Collects every message of the engine log while it lives and writes them all to a text file in the data folder when
// the button on its object is clicked, so a player can hand over what happened.
class LogHandler final : public Engine::Component
{
public:
    LogHandler(const Engine::Application& application, const Engine::IWallClock& clock);

    // Idle: it collects nothing (what a data check builds).
    LogHandler() = default;

    // "LogHandler" in scene files; it takes no parameters. Without services the handlers built stay idle.
    static void Register(Engine::ComponentRegistry& registry, std::function<const DiagnosticServices*()> services = {});

    // Two entries per message: its line, then its stack trace (empty when there is none).
    const std::vector<std::string>& Logs() const { return _logs; }

    // Writes every entry, each followed by a line end, to a file named after the moment (FileName), replacing one of
    // the same name; returns its path. Storage failures throw std::system_error.
    std::filesystem::path SaveLogs() const;

    // "[Log] [02:05:09] Hello": the kind, the local time on a twelve-hour clock, the message.
    static std::string Line(std::string_view kind, std::int64_t ticks, std::string_view message);
    // "14.05.09-20.12.2026.txt": the local time on a 24-hour clock, then the date, so every second of every day has
    // its own name and the names sort within a day.
    static std::string FileName(std::int64_t ticks);

protected:
    // Starts listening to the log and, when the object carries a button, to its clicks.
    void Awake() override;
    void OnDestroy() override;

private:
    void HandleLog(const Engine::LogEntry& entry);

    const Engine::Application* _application = nullptr;
    const Engine::IWallClock* _clock = nullptr;
    std::vector<std::string> _logs;
    Engine::Subscription _logSubscription;
    Engine::Subscription _clickSubscription;
};
} // namespace Common
