/*
 * Keeps the engine's log messages in memory and writes them to a file on request. Awake connects
 * the two sources, the log and the button, HandleLog appends to _logs, and SaveLogs joins the
 * entries into one text. Nothing empties _logs, so each save holds everything since Awake.
 */
#include "Common/LogHandler.h"

#include "Common/DiagnosticServices.h"
#include "Common/SafeFileWriter.h"
#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/DateTime.h"
#include "Engine/GameObject.h"
#include "Engine/IWallClock.h"
#include "Engine/Log.h"
#include "Engine/UI/Button.h"

#include <fmt/format.h>

#include <stdexcept>
#include <system_error>

namespace Common
{
LogHandler::LogHandler(const Engine::Application& application, const Engine::IWallClock& clock)
    : _application(&application), _clock(&clock)
{
}

void LogHandler::Register(Engine::ComponentRegistry& registry, std::function<const DiagnosticServices*()> services)
{
    registry.Register("LogHandler",
                      [services](Engine::GameObject& object, Engine::ComponentParams&)
                      {
                          // Asked for each time a handler is built, not at registration, so the
                          // services may appear in between.
                          const DiagnosticServices* game = services ? services() : nullptr;
                          if (game != nullptr)
                              object.AddComponent<LogHandler>(game->Application, game->WallClock);
                          else
                              object.AddComponent<LogHandler>();
                      });
}

void LogHandler::Awake()
{
    // A handler built without services has no clock, and HandleLog would dereference it.
    if (_clock == nullptr)
        return;
    // The button is optional: without one the handler still collects, and SaveLogs can be called
    // directly.
    if (auto* button = Owner().GetComponent<Engine::Button>())
        _clickSubscription = button->OnClick.SubscribeScoped([this] { SaveLogs(); });
    _logSubscription =
        Engine::Log::MessageLogged().SubscribeScoped([this](const Engine::LogEntry& entry) { HandleLog(entry); });
}

// Both callbacks capture this, so they must be gone before the handler is.
void LogHandler::OnDestroy()
{
    _clickSubscription.Reset();
    _logSubscription.Reset();
}

std::string LogHandler::Line(std::string_view kind, std::int64_t ticks, std::string_view message)
{
    const Engine::DateTime time = Engine::DateTime::FromTicks(ticks);
    return fmt::format("[{}] [{:02}:{:02}:{:02}] {}", kind, time.Hour12(), time.Minute, time.Second, message);
}

std::string LogHandler::FileName(std::int64_t ticks)
{
    const Engine::DateTime time = Engine::DateTime::FromTicks(ticks);
    // The zero padding keeps the names in time order: without it "9" would sort after "10".
    return fmt::format("{:02}.{:02}.{:02}-{:02}.{:02}.{:04}.txt", time.Hour, time.Minute, time.Second, time.Day,
                       time.Month, time.Year);
}

void LogHandler::HandleLog(const Engine::LogEntry& entry)
{
    // Stamped with the time of handling, read from the wall clock. Each message adds exactly two
    // entries, even with an empty stack trace, which then becomes a blank line in the file.
    _logs.push_back(Line(Engine::LogTypeName(entry.Type), _clock->Now(), entry.Message));
    _logs.push_back(entry.StackTrace);
}

std::filesystem::path LogHandler::SaveLogs() const
{
    if (_application == nullptr || _clock == nullptr)
        throw std::logic_error("LogHandler: an idle handler has nowhere to save");
    std::string text;
    for (const std::string& entry : _logs)
    {
        text += entry;
        text += '\n';
    }
    std::string error;
    if (!_application->EnsureDataFolder(&error))
        throw std::system_error(std::make_error_code(std::errc::io_error), error);
    // Named after the moment of saving, so two saves within one second share a name and the later
    // one replaces the earlier.
    const std::filesystem::path path = _application->DataFile(FileName(_clock->Now()));
    SafeFileWriter().Write(path, text);
    return path;
}
} // namespace Common
