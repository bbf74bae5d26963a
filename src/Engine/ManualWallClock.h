#pragma once

#include "Engine/IWallClock.h"

namespace Engine
{
// A wall clock that only moves when told to, for tests and tools.
class ManualWallClock final : public IWallClock
{
public:
    explicit ManualWallClock(std::int64_t now = 0) : _now(now) {}

    std::int64_t Now() const override { return _now; }
    void Set(std::int64_t now) { _now = now; }
    void Advance(std::int64_t ticks) { _now += ticks; }
    void AdvanceSeconds(double seconds);

private:
    std::int64_t _now;
};
} // namespace Engine
