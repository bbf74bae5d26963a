#pragma once

#include <cstddef>

namespace Engine
{
// The steps of one frame, in the order they run.
enum class FramePhase
{
    Clocks,     // the clocks advance and the frame's times are captured
    Input,      // input is sampled
    UIEvents,   // screen events (clicks) are dispatched
    Ticks,      // the containers' tickables run, containers in the order they were added
    Tasks,      // waiting routines whose wait is over resume
    Tweens,     // tweens advance
    Behaviours, // per-frame behaviours and view updates
};

inline constexpr std::size_t FRAME_PHASE_COUNT = 7;
} // namespace Engine
