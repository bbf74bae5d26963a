#pragma once

#include <cstdint>

namespace Engine
{
// The clocks of one frame, captured once so every step of the frame sees the same instant.
struct FrameTime
{
    float DeltaTime = 0.0f;         // game seconds this frame (scaled; 0 while the time scale is 0)
    float UnscaledDeltaTime = 0.0f; // real seconds this frame
    float Time = 0.0f;              // game seconds since start
    float UnscaledTime = 0.0f;      // real seconds since start
    std::uint64_t FrameCount = 0;
};
} // namespace Engine
