#include "petshop-sim/AssetReferences.h"

#include "Common/AudioClipsStorage.h"
#include "Data/MachineTypesData.h"
#include "Engine/JsonReader.h"
#include "Engine/SceneBuilder.h"
#include "Engine/UI/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace Sim
{
namespace
{
using Json = nlohmann::json;

std::string Token(const std::string& key)
{
    std::string token;
    for (const char c : key)
        token += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return token;
}

class Walker
{
public:
    Walker(const std::filesystem::path& assets, std::vector<std::string>& problems)
        : _assets(assets), _problems(problems)
    {
    }

    // A sprite is a picture (NAME.png), a drawing (NAME.json) or one of the renderer's plain shapes.
    void Need(const std::string& file, const std::string& path, const std::string& name)
    {
        const std::filesystem::path base = _assets / "sprites" / name;
        if (std::filesystem::is_regular_file(base.string() + ".json") ||
            std::filesystem::is_regular_file(base.string() + ".png") ||
            std::ranges::find(Engine::Image::SHAPE_SPRITES, name) != Engine::Image::SHAPE_SPRITES.end())
            return;
        _problems.push_back(file + ": at " + path + ": the sprite '" + name + "' does not exist (there is no sprites/" +
                            name + ".json or .png, and it is not one of the plain shapes)");
    }

    void Walk(const std::string& file, const Json& value, const std::string& path)
    {
        if (value.is_array())
            for (std::size_t i = 0; i < value.size(); ++i)
                Walk(file, value[i], path + "/" + std::to_string(i));
        if (!value.is_object())
            return;
        for (const auto& [key, member] : value.items())
        {
            const std::string where = path + "/" + Token(key);
            if (key == "sprite" && member.is_string())
                Need(file, where, member.get<std::string>());
            else
                Walk(file, member, where);
        }
    }

private:
    const std::filesystem::path& _assets;
    std::vector<std::string>& _problems;
};

std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}
} // namespace

std::vector<std::string> AssetReferences::Check(const std::filesystem::path& assets)
{
    std::vector<std::string> problems;
    Walker walker(assets, problems);
    for (const char* folder : {"scenes", "templates"})
        for (const std::filesystem::path& file : JsonFiles(assets / folder))
        {
            Json document;
            try
            {
                document = Engine::SceneBuilder::ReadJsonFile(file.string());
            }
            catch (const std::exception&)
            {
                continue;
            }
            walker.Walk(std::string(folder) + "/" + file.filename().string(), document, "");
        }

    try
    {
        const Data::MachineTypesData types = Data::MachineTypesData::Load(assets);
        std::size_t row = 0;
        for (const auto& type : types.Rows())
            walker.Need(std::string(Data::MachineTypesData::FILE), "/machineTypes/" + std::to_string(row++) + "/icon",
                        type.Icon);
    }
    catch (const std::exception&)
    {
    }

    // A clip table that does not load is already a fault of its own; the files are checked when it does.
    try
    {
        const Common::AudioClipsStorage clips = Common::AudioClipsStorage::Load(assets);
        for (std::string& problem : clips.CheckFiles(assets))
            problems.push_back(std::move(problem));
    }
    catch (const std::exception&)
    {
    }
    return problems;
}
} // namespace Sim
