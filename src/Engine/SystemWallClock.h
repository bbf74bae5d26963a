#pragma once

#include "Engine/IWallClock.h"

namespace Engine
{
// The machine's local time, with the time zone's current offset from UTC.
class SystemWallClock final : public IWallClock
{
public:
    std::int64_t Now() const override;
};
} // namespace Engine
