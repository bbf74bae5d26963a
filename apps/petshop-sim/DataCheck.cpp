#include "petshop-sim/DataCheck.h"

#include "petshop-sim/AssetReferences.h"

#include "Common/AudioClipsStorage.h"
#include "Common/Game.h"
#include "Data/LevelList.h"
#include "Data/MachineTypesData.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/SceneManager.h"
#include "Engine/TemplateLibrary.h"
#include "Ostrakit/PublisherConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <functional>
#include <string_view>

namespace Sim
{
namespace
{
std::vector<std::string> JsonStems(const std::filesystem::path& folder)
{
    std::vector<std::string> stems;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            stems.push_back(entry.path().stem().string());
    std::ranges::sort(stems);
    return stems;
}

void Try(std::vector<std::string>& problems, const std::function<void()>& check)
{
    try
    {
        check();
    }
    catch (const std::exception& error)
    {
        problems.emplace_back(error.what());
    }
}
} // namespace

std::vector<std::string> DataCheck::Run(const std::filesystem::path& assets)
{
    std::vector<std::string> problems;
    if (!std::filesystem::is_directory(assets))
        return {assets.string() + ": expected an assets folder"};

    Try(problems,
        [&]
        {
            const std::vector<Data::Level> levels = Data::LevelList::Load(assets / Common::Game::LEVELS_FILE);
            for (std::size_t i = 0; i < levels.size(); ++i)
                if (!std::filesystem::is_regular_file(assets / "scenes" / (levels[i].SceneName + ".json")))
                    problems.push_back(std::string(Common::Game::LEVELS_FILE) + ": at /levels/" + std::to_string(i) +
                                       "/sceneName: expected the name of a file in scenes/, got '" +
                                       levels[i].SceneName + "' (there is no scenes/" + levels[i].SceneName + ".json)");
        });
    Try(problems, [&] { Data::MachineTypesData::Load(assets); });
    Try(problems, [&] { Common::AudioClipsStorage::Load(assets); });
    Try(problems, [&] { Ostrakit::PublisherConfig::Load(assets); });

    Engine::ComponentRegistry registry;
    Common::Game::RegisterComponents(registry);
    for (const std::string& scene : JsonStems(assets / "scenes"))
    {
        // A scratch manager per scene, so one file's templates cannot hide another's faults.
        Engine::SceneManager scenes(assets, registry);
        if (const auto error = scenes.CheckScene(scene))
            problems.push_back(*error);
    }
    Engine::TemplateLibrary templates(assets / "templates", registry);
    for (const std::string& name : JsonStems(assets / "templates"))
        Try(problems, [&] { templates.Get(name); });
    for (std::string& problem : AssetReferences::Check(assets))
        problems.push_back(std::move(problem));
    return problems;
}

DataCheck::Problem DataCheck::Split(const std::string& problem)
{
    constexpr std::string_view AT = ": at ";
    constexpr std::string_view SEPARATOR = ": ";
    if (const auto at = problem.find(AT); at != std::string::npos)
    {
        const auto pathStart = at + AT.size();
        const auto end = problem.find(SEPARATOR, pathStart);
        if (end != std::string::npos)
            return {problem.substr(0, at), problem.substr(pathStart, end - pathStart),
                    problem.substr(end + SEPARATOR.size())};
    }
    // A file named first is one with a folder or an extension, so a plain sentence stays whole.
    if (const auto end = problem.find(SEPARATOR); end != std::string::npos)
    {
        const std::string file = problem.substr(0, end);
        if (file.find(' ') == std::string::npos && (file.find('/') != std::string::npos || file.find('.') != std::string::npos))
            return {file, "", problem.substr(end + SEPARATOR.size())};
    }
    return {"", "", problem};
}

int DataCheck::Report(const std::filesystem::path& assets, std::ostream& out, std::ostream& err, bool json)
{
    const std::vector<std::string> problems = Run(assets);
    if (json)
    {
        nlohmann::ordered_json errors = nlohmann::ordered_json::array();
        for (const std::string& text : problems)
        {
            const Problem problem = Split(text);
            errors.push_back({{"file", problem.File}, {"path", problem.Path}, {"message", problem.Message}});
        }
        const nlohmann::ordered_json report = {
            {"assets", assets.string()}, {"clean", problems.empty()}, {"errors", errors}};
        out << report.dump() << '\n';
        return problems.empty() ? 0 : 1;
    }
    for (const std::string& problem : problems)
        err << "petshop-sim: " << problem << '\n';
    if (!problems.empty())
    {
        err << "petshop-sim: " << problems.size() << (problems.size() == 1 ? " error" : " errors") << " in "
            << assets.string() << '\n';
        return 1;
    }
    out << "petshop-sim: the data in " << assets.string() << " is clean\n";
    return 0;
}
} // namespace Sim
