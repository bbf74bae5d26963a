#pragma once

#include "Data/Level.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Data
{
// The designer file of every level in play order:
// {"levels": [{"name", "sceneName", "icon", "lootBoxesCountReward"}, ...]}, comments allowed.
class LevelList
{
public:
    // A level's scene name must contain this, which is how level scenes are told apart.
    static constexpr const char* SCENE_NAME_MARK = "Level";
    static constexpr int MAX_LOOT_BOXES_REWARD = 100;

    // Throws DataError naming the file, the JSON path and what was expected.
    static std::vector<Level> Load(const std::filesystem::path& file);
    // The same for a document already read; file names it in errors.
    static std::vector<Level> Parse(const nlohmann::json& document, const std::string& file);
};
} // namespace Data
