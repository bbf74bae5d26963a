#pragma once

#include <cstdint>

namespace Core::Level
{
// The store-rating prompt, which decides itself whether to show.
class IRateUsPrompt
{
public:
    virtual ~IRateUsPrompt() = default;
    virtual void TryShow(std::int32_t currentLevelIndex) = 0;
};
} // namespace Core::Level
