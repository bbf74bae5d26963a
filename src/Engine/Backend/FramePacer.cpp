/*
 * Sleeps until a deadline that moves on with each call.
 */
#include "Engine/Backend/FramePacer.h"

#include <thread>

namespace Engine::Backend
{
FramePacer::FramePacer(double framesPerSecond)
    : _period(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / framesPerSecond))),
      _next(std::chrono::steady_clock::now() + _period)
{
}

void FramePacer::Wait()
{
    const auto now = std::chrono::steady_clock::now();
    if (now < _next)
        std::this_thread::sleep_until(_next);
    // Counting from the old deadline keeps late wake-ups from adding up; more than one period
    // behind, it restarts from now.
    _next = now > _next + _period ? now + _period : _next + _period;
}
} // namespace Engine::Backend
