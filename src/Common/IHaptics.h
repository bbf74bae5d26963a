#pragma once

namespace Common
{
// The device's haptics: whether it has any, a global on/off flag, and the one tap the game gives.
class IHaptics
{
public:
    virtual ~IHaptics() = default;

    virtual bool IsSupported() = 0;
    // While off, taps are asked for and nothing is felt.
    virtual void SetHapticsActive(bool active) = 0;
    virtual void PlayMediumImpact() = 0;
};
} // namespace Common
