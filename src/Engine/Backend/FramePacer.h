#pragma once

#include <chrono>

namespace Engine::Backend
{
// Holds a loop to a frame rate where presenting does not wait for the screen (no vsync, drawing
// off screen). A loop that falls behind starts counting again instead of rushing to catch up.
class FramePacer
{
public:
    explicit FramePacer(double framesPerSecond);
    // Sleeps until the next frame is due.
    void Wait();

private:
    std::chrono::steady_clock::duration _period;
    std::chrono::steady_clock::time_point _next;
};
} // namespace Engine::Backend
