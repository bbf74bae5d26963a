#pragma once

#include <functional>
#include <string_view>

namespace Engine::Backend
{
// Where the backend's messages go: standard error, or a sink that a test or the game's log sets.
class Log
{
public:
    using Sink = std::function<void(std::string_view)>;

    static void Write(std::string_view line);
    // An empty sink sends lines to standard error again.
    static void SetSink(Sink sink);
};
} // namespace Engine::Backend
