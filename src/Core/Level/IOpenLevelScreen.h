#pragma once

#include "Data/Level.h"

namespace Core::Level
{
// The greeting of a level that opens without progress.
class IOpenLevelScreen
{
public:
    virtual ~IOpenLevelScreen() = default;
    // Fills the greeting with the level and opens it.
    virtual void Open(const Data::Level& level) = 0;
};
} // namespace Core::Level
