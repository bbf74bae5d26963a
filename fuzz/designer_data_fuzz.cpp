// The designer-data loaders over any text: the first byte picks the file ('L' levels.json, 'M' machine_types.json,
// 'C' audio/clips.json, 'S' a scene, 'T' a template), the rest is its content. A loader reads it or refuses it with
// the error that names the file and the place (JsonReadError, DataError, SceneFileError); anything else is a finding.
#include "Common/AudioClipsStorage.h"
#include "Common/Game.h"
#include "Data/DataError.h"
#include "Data/LevelList.h"
#include "Data/MachineTypesData.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/JsonReadError.h"
#include "Engine/JsonReader.h"
#include "Engine/Log.h"
#include "Engine/SceneFileError.h"
#include "Engine/SceneManager.h"
#include "Engine/TemplateLibrary.h"
#include "Utils/TempFolder.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// An assets folder with the shipped templates, where the scene or template under test is written.
struct Assets
{
    Assets() : Folder("petshop-fuzz")
    {
        std::filesystem::create_directories(Folder.Path() / "scenes");
        std::filesystem::copy(std::filesystem::path(PETSHOP_ASSETS_DIR) / "templates", Folder.Path() / "templates");
        Common::Game::RegisterComponents(Registry);
    }

    void Write(const std::filesystem::path& file, const std::string& text) const
    {
        std::ofstream(Folder.Path() / file, std::ios::binary | std::ios::trunc) << text;
    }

    Utils::TempFolder Folder;
    Engine::ComponentRegistry Registry;
};

nlohmann::json Json(const std::string& text)
{
    return Engine::JsonReader::Parse(text, Engine::JsonReader::DesignerData());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static Assets assets;
    Engine::Log::SetEchoToStandardError(false);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try
    {
        switch (data[0])
        {
        case 'L':
            (void)Data::LevelList::Parse(Json(text), "levels.json");
            break;
        case 'M':
            (void)Data::MachineTypesData::Parse(Json(text), "machine_types.json");
            break;
        case 'C':
            (void)Common::AudioClipsStorage::FromJson(Json(text), "audio/clips.json");
            break;
        case 'S':
        {
            assets.Write("scenes/Fuzz.json", text);
            Engine::SceneManager scenes(assets.Folder.Path(), assets.Registry);
            (void)scenes.CheckScene("Fuzz");
            break;
        }
        case 'T':
        {
            assets.Write("templates/Fuzz.json", text);
            Engine::TemplateLibrary templates(assets.Folder.Path() / "templates", assets.Registry);
            (void)templates.Get("Fuzz");
            break;
        }
        default:
            break;
        }
    }
    catch (const Engine::JsonReadError&)
    {
    }
    catch (const Data::DataError&)
    {
    }
    catch (const Engine::SceneFileError&)
    {
    }
    return 0;
}
