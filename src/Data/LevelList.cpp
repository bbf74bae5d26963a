/*
 * Turns the designer's level file into Level rows, keeping the order of its array. Load reads the
 * document from disk and hands it to Parse, which checks the top level and passes each array
 * element to ReadLevel. The first problem ends the whole read, so a caller gets the full list or
 * an exception. Both entry points turn SceneFileError into DataError, so callers have one type to
 * catch.
 */
#include "Data/LevelList.h"

#include "Data/DataError.h"
#include "Engine/JsonFields.h"
#include "Engine/SceneBuilder.h"
#include "Engine/SceneFileError.h"

#include <nlohmann/json.hpp>

namespace Data
{
namespace
{
std::string RequireText(Engine::JsonFields& fields, std::string_view key)
{
    std::string text = fields.Require<std::string>(key);
    if (text.empty())
        fields.Fail(key, "expected a text that is not empty");
    return text;
}

Level ReadLevel(const nlohmann::json& node, const std::string& file, const std::string& path)
{
    Engine::JsonFields fields(node, file, path);
    Level level;
    level.Name = RequireText(fields, "name");
    level.SceneName = RequireText(fields, "sceneName");
    // The mark may stand anywhere but its case counts: "BonusLevel2" passes, "level2" does not.
    if (level.SceneName.find(LevelList::SCENE_NAME_MARK) == std::string::npos)
        fields.Fail("sceneName", std::string("expected a scene name containing \"") + LevelList::SCENE_NAME_MARK +
                                     "\", got \"" + level.SceneName + "\"");
    level.Icon = fields.Get<std::string>("icon", {});
    level.LootBoxesCountReward = fields.GetInt("lootBoxesCountReward", 0, 0, LevelList::MAX_LOOT_BOXES_REWARD);
    fields.CheckAllRead();
    return level;
}
} // namespace

std::vector<Level> LevelList::Load(const std::filesystem::path& file)
{
    try
    {
        return Parse(Engine::SceneBuilder::ReadJsonFile(file.string()), file.string());
    }
    catch (const Engine::SceneFileError& error)
    {
        throw DataError(error.what());
    }
}

std::vector<Level> LevelList::Parse(const nlohmann::json& document, const std::string& file)
{
    try
    {
        Engine::JsonFields top(document, file, "");
        const nlohmann::json* rows = top.Raw("levels");
        top.CheckAllRead();
        // Fail has to leave by an exception here, since the loop below dereferences rows.
        if (rows == nullptr || !rows->is_array() || rows->empty())
            top.Fail("levels", "expected an array of one or more levels");
        std::vector<Level> levels;
        // The index goes into the path so that an error points at the row.
        for (std::size_t i = 0; i < rows->size(); ++i)
            levels.push_back(ReadLevel((*rows)[i], file, Engine::JsonFields::Join("/levels", i)));
        return levels;
    }
    catch (const Engine::SceneFileError& error)
    {
        throw DataError(error.what());
    }
}
} // namespace Data
