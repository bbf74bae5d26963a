/*
 * Hands each line to the sink that is set, or prints it.
 */
#include "Engine/Backend/Log.h"

#include <cstdio>
#include <utility>

namespace Engine::Backend
{
namespace
{
Log::Sink& CurrentSink()
{
    static Log::Sink sink;
    return sink;
}
} // namespace

void Log::Write(std::string_view line)
{
    if (const Sink& sink = CurrentSink())
    {
        sink(line);
        return;
    }
    // The view need not end in a zero byte, so its length goes along.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
} // namespace Engine::Backend
