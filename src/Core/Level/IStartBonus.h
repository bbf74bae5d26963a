#pragma once

namespace Core::Level
{
// Whoever hands the player a level's start bonus: when a level starts without a usable save, or just after the player
// moved to it.
class IStartBonus
{
public:
    virtual ~IStartBonus() = default;
    virtual void GrantStartBonus() = 0;
};
} // namespace Core::Level
