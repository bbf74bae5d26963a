#pragma once

#include <cstdint>

namespace Engine
{
// Local date and time, as saved values need it: signed 64-bit ticks of 100 ns since 0001-01-01
// 00:00:00 (see DateTime). Unlike the game clock it keeps running while the game is closed.
class IWallClock
{
public:
    virtual ~IWallClock() = default;
    virtual std::int64_t Now() const = 0;
};
} // namespace Engine
