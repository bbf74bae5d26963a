#pragma once

#include <cstdint>
#include <string>

namespace Data
{
// One row of the level list.
struct Level
{
    std::string Name;
    std::string SceneName;                 // the scene that holds the level
    std::string Icon;                      // image asset
    std::int32_t LootBoxesCountReward = 0; // granted when the player renovates into this level
};
} // namespace Data
