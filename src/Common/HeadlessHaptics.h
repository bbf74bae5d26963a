#pragma once

#include "Common/IHaptics.h"

namespace Common
{
// Haptics for a machine without any: it records the taps that a device would have played, for tests and the
// headless game.
class HeadlessHaptics final : public IHaptics
{
public:
    explicit HeadlessHaptics(bool supported = true) : _supported(supported) {}

    bool IsSupported() override
    {
        ++_supportQueries;
        return _supported;
    }
    void SetHapticsActive(bool active) override { _active = active; }
    // Counted only while the global flag is on, as a device would play it.
    void PlayMediumImpact() override
    {
        if (_active)
            ++_taps;
    }

    int Taps() const { return _taps; }
    int SupportQueries() const { return _supportQueries; }
    bool Active() const { return _active; }

private:
    bool _supported;
    bool _active = true;
    int _taps = 0;
    int _supportQueries = 0;
};
} // namespace Common
