/*
 * Collects log entries through a subscription and holds the log's capture depth one higher for its
 * lifetime, which stops the echo to stderr.
 */
#include "Engine/LogCapture.h"

namespace Engine
{
// The listener holds this object's address, so the object must stay where it was built.
LogCapture::LogCapture()
    : _subscription(Log::MessageLogged().SubscribeScoped([this](const LogEntry& entry) { _entries.push_back(entry); }))
{
    ++Log::CaptureDepth();
}

LogCapture::~LogCapture() { --Log::CaptureDepth(); }

std::size_t LogCapture::Count(LogType type) const
{
    std::size_t n = 0;
    for (const auto& e : _entries)
        n += e.Type == type ? 1 : 0;
    return n;
}

// An empty text matches any message of the given type.
bool LogCapture::Contains(LogType type, std::string_view text) const
{
    for (const auto& e : _entries)
        if (e.Type == type && e.Message.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace Engine
