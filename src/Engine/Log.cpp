/*
 * Delivers each log message to the listeners and then, if allowed, to stderr. The other logging
 * calls all end in Write, which prints only when the echo flag is on and no capture is active. The
 * flag, the event and the capture depth are function-local statics shared by the whole program.
 */
#include "Engine/Log.h"

#include <cstdio>

namespace Engine
{
namespace
{
// Created on first use, so logging works even from the initialisers of other files' globals.
bool& EchoFlag()
{
    static bool echo = true;
    return echo;
}
} // namespace

const char* LogTypeName(LogType type)
{
    switch (type)
    {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    // Reached only by a value outside the enumerators.
    return "Log";
}

Event<const LogEntry&>& Log::MessageLogged()
{
    static Event<const LogEntry&> event;
    return event;
}

// A count rather than a flag, so captures can nest and echoing resumes when the last one ends.
int& Log::CaptureDepth()
{
    static int depth = 0;
    return depth;
}

void Log::SetEchoToStandardError(bool echo) { EchoFlag() = echo; }

bool Log::EchoesToStandardError() { return EchoFlag(); }

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace)
{
    const LogEntry entry{type, std::string(message), std::string(stackTrace)};
    MessageLogged().Raise(entry);
    if (CaptureDepth() == 0 && EchoFlag())
    {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
        if (!stackTrace.empty())
            std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
    }
}

void Log::Exception(const std::exception& exception) { Write(LogType::Exception, exception.what()); }

// Rethrowing is how the type behind the pointer is found; anything not derived from std::exception
// has no message to log.
void Log::Exception(const std::exception_ptr& exception)
{
    try
    {
        std::rethrow_exception(exception);
    }
    catch (const std::exception& e)
    {
        Exception(e);
    }
    catch (...)
    {
        Write(LogType::Exception, "unknown exception");
    }
}
} // namespace Engine
