#pragma once

#include "Engine/Backend/Log.h"

#include <string>
#include <vector>

// Collects the backend's log lines while alive, so a test can assert on them instead of printing.
class LogCapture
{
public:
    LogCapture()
    {
        Engine::Backend::Log::SetSink([this](std::string_view line) { Lines.emplace_back(line); });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { Engine::Backend::Log::SetSink({}); }

    std::vector<std::string> Lines;
};
