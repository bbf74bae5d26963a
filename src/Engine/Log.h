#pragma once

#include "Engine/Event.h"

#include <exception>
#include <string>
#include <string_view>

namespace Engine
{
// Kinds of engine log messages, named as the log shows them.
enum class LogType
{
    Error,
    Assert,
    Warning,
    Log,
    Exception
};

// "Error", "Assert", "Warning", "Log" or "Exception".
const char* LogTypeName(LogType type);

// One message of the engine log.
struct LogEntry
{
    LogType Type = LogType::Log;
    std::string Message;
    std::string StackTrace; // empty: C++ exceptions carry none
};

// The engine log: every message goes to the MessageLogged listeners and, unless a LogCapture is
// active, to stderr. Main loop only.
class Log
{
public:
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    // Logs the exception's message (what()) with the kind Exception.
    static void Exception(const std::exception& exception);
    static void Exception(const std::exception_ptr& exception);

    static Event<const LogEntry&>& MessageLogged();

    // Whether messages are echoed to stderr when nothing captures them (on by default).
    static void SetEchoToStandardError(bool echo);
    static bool EchoesToStandardError();

private:
    friend class LogCapture;
    static int& CaptureDepth();
};
} // namespace Engine
