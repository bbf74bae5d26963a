#pragma once

#include "Engine/Log.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine
{
// Records every engine log message while it lives and keeps them off stderr, so a test can
// assert the errors it expects instead of printing them.
class LogCapture
{
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::size_t Count(LogType type) const;
    // Whether a message of this kind contains the text.
    bool Contains(LogType type, std::string_view text) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    Subscription _subscription;
};
} // namespace Engine
