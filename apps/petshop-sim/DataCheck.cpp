/*
 * Loads each part of an assets folder through the game's own loaders and gathers whatever they
 * throw or return as lines of text, so that a fault in one part still leaves the others to be
 * checked. Run builds that list in a fixed order, with Try turning exceptions into entries, and
 * Report prints it as text or as one JSON object. For JSON, Split cuts each line back into file,
 * path and message, so the texts built here must keep the form "FILE: at PATH: MESSAGE" that it
 * looks for.
 */
#include "petshop-sim/DataCheck.h"

#include "petshop-sim/AssetReferences.h"

#include "Common/AudioClipsStorage.h"
#include "Common/Game.h"
#include "Data/EquipData.h"
#include "Data/LevelList.h"
#include "Data/MachineTypesData.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Template.h"
#include "Engine/TemplateLibrary.h"
#include "Ostrakit/PublisherConfig.h"
#include "UI/EquipPopup.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <functional>
#include <string_view>

namespace Sim
{
namespace
{
// The names, without ".json", of the files directly in a folder; subfolders are not entered. A
// missing folder gives an empty list, because the error code keeps the iterator from throwing when
// it opens.
std::vector<std::string> JsonStems(const std::filesystem::path& folder)
{
    std::vector<std::string> stems;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            stems.push_back(entry.path().stem().string());
    // Directory order is unspecified, so without the sort the problems could come out in another
    // order on another machine.
    std::ranges::sort(stems);
    return stems;
}

// The equipment screen shows one bonus line per stat of the worn hat and hand item together (income
// and their extra stats), and the item's screen two extra stats: the screen must hold what the
// catalogue can put on it.
void CheckEquipScreen(const Data::EquipData& data, const std::string& file, Engine::TemplateLibrary& templates,
                      std::vector<std::string>& problems)
{
    const std::string screenName = "LevelScreen";
    // Assets without this screen have nothing to measure, so that is no problem here. An exception
    // further down also ends CheckEquipment, and Try in Run records it after the problems already
    // found.
    if (!std::filesystem::is_regular_file(templates.Folder() / (screenName + ".json")))
        return;
    // The text count can be read only from a built popup, so the template is instantiated in a
    // scene of its own, which must live as long as popup is used.
    Engine::Scene scratch("EquipScreenCheck");
    templates.Get(screenName).Instantiate(scratch);
    const auto* popup = scratch.FindComponent<UI::EquipPopup>();
    if (popup == nullptr)
        return;
    const auto& equips = data.Equips();
    // Adds only the stats not yet in the list, so a stat that both items carry takes one line.
    const auto stats = [](const Data::Equip* item, std::vector<Data::StatType>& into)
    {
        if (item == nullptr)
            return;
        for (const Data::EquipStat& stat : item->AdditionalStats)
            if (std::ranges::find(into, stat.StatType) == into.end())
                into.push_back(stat.StatType);
    };
    // Stays 0 when the catalogue has no hat or no hand item, as then no pair is measured; with a
    // pair it is at least 1.
    std::size_t most = 0;
    std::string worst;
    for (const Data::Equip& hat : equips)
    {
        if (hat.Type != Data::EquipType::Hat)
            continue;
        for (const Data::Equip& hand : equips)
        {
            if (hand.Type != Data::EquipType::Hand)
                continue;
            // Income has a line whatever the items are. A hat with stats A and B and a hand item
            // with B and C give income, A, B and C, so 4 lines.
            std::vector<Data::StatType> shown{Data::StatType::Income};
            stats(&hat, shown);
            stats(&hand, shown);
            // Strictly greater, so of equal pairs the first in catalogue order is named and the
            // message stays the same from run to run.
            if (shown.size() > most)
            {
                most = shown.size();
                worst = "\"" + hat.Name + "\" with \"" + hand.Name + "\"";
            }
        }
    }
    // One problem for the worst pair is enough: a screen with room for it has room for every other
    // pair.
    if (popup->EquippedStatCount() < most)
        problems.push_back(file + ": at /equips: " + worst + " show " + std::to_string(most) +
                           " bonuses, but the equipment screen (templates/" + screenName + ".json) has " +
                           std::to_string(popup->EquippedStatCount()) + " texts for them in \"equippedStat\"");
    // This limit is per item, so each item over it is reported with its own index, such as
    // /equips/3/additionalStats.
    for (std::size_t i = 0; i < equips.size(); ++i)
        if (equips[i].AdditionalStats.size() > 2)
            problems.push_back(file + ": at /equips/" + std::to_string(i) +
                               "/additionalStats: expected at most 2 stats, which the item's screen shows; got " +
                               std::to_string(equips[i].AdditionalStats.size()));
}

// What the game finds only when an item is gained or worn: its model and icon, and the two items
// the tutorial's box gives (without them that box would give nothing in their place).
void CheckEquipment(const std::filesystem::path& assets, Engine::TemplateLibrary& templates,
                    std::vector<std::string>& problems)
{
    // Not guarded here: without a catalogue nothing below can be checked, so an exception goes up
    // to Try in Run and becomes the one problem of this step.
    const Data::EquipData data = Data::EquipData::Load(assets);
    const std::string file = (assets / Data::EquipData::FILE).string();
    const auto& equips = data.Equips();
    for (std::size_t i = 0; i < equips.size(); ++i)
    {
        const std::string at = file + ": at /equips/" + std::to_string(i);
        // Caught for each item, so that one bad model does not end the loop before the other items
        // and their icons are looked at.
        try
        {
            templates.Get(equips[i].Model);
        }
        catch (const std::exception& error)
        {
            problems.push_back(at + "/model: expected the name of a template in templates/, got '" + equips[i].Model +
                               "' (" + error.what() + ")");
        }
        // The extension is appended to the text and not set through the path, so a dot in a name
        // survives: "hat.v2" is looked for as "hat.v2.json" and "hat.v2.png".
        const std::filesystem::path icon = assets / "sprites" / equips[i].Icon;
        if (!std::filesystem::is_regular_file(icon.string() + ".json") &&
            !std::filesystem::is_regular_file(icon.string() + ".png"))
            problems.push_back(at + "/icon: expected the name of a drawing or picture in sprites/, got '" +
                               equips[i].Icon + "' (there is no sprites/" + equips[i].Icon + ".json or .png)");
    }
    CheckEquipScreen(data, file, templates, problems);
    for (std::string_view name : {Data::EquipData::TUTORIAL_HAT, Data::EquipData::TUTORIAL_HAND})
        if (!data.Get(name).has_value())
            problems.push_back(file + ": at /equips: expected an item named \"" + std::string(name) +
                               "\", which the tutorial's loot box gives");
}

// Runs one check and records a std::exception as a problem; other thrown types pass through. A
// check may also add to the same list itself, and what it added before it threw is kept.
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
    // Stops here, as every later step would only repeat that its file is missing.
    if (!std::filesystem::is_directory(assets))
        return {assets.string() + ": expected an assets folder"};

    // Only the presence of each level's scene file is tested here; the contents are checked with
    // all the other scenes below.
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
    // The loaded values of these three are thrown away: loading without an exception is the whole
    // check. Each has its own Try, so a failure in one does not skip the next.
    Try(problems, [&] { Data::MachineTypesData::Load(assets); });
    Try(problems, [&] { Common::AudioClipsStorage::Load(assets); });
    Try(problems, [&] { Ostrakit::PublisherConfig::Load(assets); });

    // Must be filled before scenes and templates are read, since they are built from the
    // components registered in it.
    Engine::ComponentRegistry registry;
    Common::Game::RegisterComponents(registry);
    for (const std::string& scene : JsonStems(assets / "scenes"))
    {
        // A scratch manager per scene, so one file's templates cannot hide another's faults.
        Engine::SceneManager scenes(assets, registry);
        // CheckScene hands back one error at most, so a scene adds no more than one problem here.
        if (const auto error = scenes.CheckScene(scene))
            problems.push_back(*error);
    }
    // Shared by the loop below and CheckEquipment, which looks up the items' models and the
    // equipment screen in it.
    Engine::TemplateLibrary templates(assets / "templates", registry);
    for (const std::string& name : JsonStems(assets / "templates"))
        Try(problems, [&] { templates.Get(name); });
    Try(problems, [&] { CheckEquipment(assets, templates, problems); });
    for (std::string& problem : AssetReferences::Check(assets))
        problems.push_back(std::move(problem));
    return problems;
}

// Traced on "a.json: at /equips/3/icon: expected x": ": at " is found at 6, so the file is the
// first 6 characters, the path starts at 11 and ends at the next ": " at 25, and the message
// starts at 27.
DataCheck::Problem DataCheck::Split(const std::string& problem)
{
    constexpr std::string_view AT = ": at ";
    constexpr std::string_view SEPARATOR = ": ";
    if (const auto at = problem.find(AT); at != std::string::npos)
    {
        const auto pathStart = at + AT.size();
        const auto end = problem.find(SEPARATOR, pathStart);
        // With no ": " after the path, the text falls through to the "FILE: MESSAGE" form below.
        if (end != std::string::npos)
            return {problem.substr(0, at), problem.substr(pathStart, end - pathStart),
                    problem.substr(end + SEPARATOR.size())};
    }
    // A file named first is one with a folder or an extension, so a plain sentence stays whole.
    if (const auto end = problem.find(SEPARATOR); end != std::string::npos)
    {
        const std::string file = problem.substr(0, end);
        if (file.find(' ') == std::string::npos &&
            (file.find('/') != std::string::npos || file.find('.') != std::string::npos))
            return {file, "", problem.substr(end + SEPARATOR.size())};
    }
    return {"", "", problem};
}

int DataCheck::Report(const std::filesystem::path& assets, std::ostream& out, std::ostream& err, bool json)
{
    const std::vector<std::string> problems = Run(assets);
    if (json)
    {
        // Made an array explicitly, so that no problems are written as [] and not as null.
        nlohmann::ordered_json errors = nlohmann::ordered_json::array();
        for (const std::string& text : problems)
        {
            const Problem problem = Split(text);
            errors.push_back({{"file", problem.File}, {"path", problem.Path}, {"message", problem.Message}});
        }
        // The ordered type keeps the keys in the order given here; dump without an indent writes
        // it all on one line.
        const nlohmann::ordered_json report = {
            {"assets", assets.string()}, {"clean", problems.empty()}, {"errors", errors}};
        out << report.dump() << '\n';
        return problems.empty() ? 0 : 1;
    }
    for (const std::string& problem : problems)
        err << "petshop-sim: " << problem << '\n';
    // The total comes after the problems, and the result is 1 as in the JSON branch, so a script
    // can rely on the exit code in both.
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
