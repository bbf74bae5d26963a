#pragma once

namespace Engine
{
// How a tween's progress (0 to 1 in time) becomes progress in value. Every curve starts at 0 and
// ends exactly at 1; the Back and Elastic curves overshoot on the way, Bounce lands several times.
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
};

// The eased value of t, clamped to [0, 1] first.
float EaseValue(Ease ease, float t);
} // namespace Engine
