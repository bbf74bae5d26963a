/*
 * Runs the program named by the arguments and turns its outcome into an exit code. Parsing has a
 * try block of its own, so a bad command line gives 2, while an exception from the data check or
 * the run gives 1. Help is looked at first, then the data check, so with several of them given the
 * earlier one wins and no game is started.
 */
#include "petshop-sim/SimProgram.h"

#include "petshop-sim/DataCheck.h"
#include "petshop-sim/SimOptions.h"
#include "petshop-sim/SimRunner.h"

#include "Common/Game.h"
#include "Data/LevelList.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

namespace Sim
{
namespace
{
// The levels --level accepts, as the assets name them; nothing when the list cannot be read (--check-data says why).
std::string LevelsLine(const std::filesystem::path& assets)
{
    // The help must print even when the assets are missing or broken, so a failed load just leaves
    // the list out.
    try
    {
        const std::vector<Data::Level> levels = Data::LevelList::Load(assets / Common::Game::LEVELS_FILE);
        std::string line = "\nLevels (scene name, then level name; either works with --level):\n";
        for (const Data::Level& level : levels)
            line += "  " + level.SceneName + "  \"" + level.Name + "\"\n";
        return line;
    }
    catch (const std::exception&)
    {
        return {};
    }
}
} // namespace

int SimProgram::Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    SimOptions options;
    try
    {
        options = SimOptions::Parse(arguments);
    }
    catch (const std::invalid_argument& error)
    {
        err << "petshop-sim: " << error.what() << '\n';
        return 2;
    }
    if (options.Help)
    {
        out << SimOptions::HelpText() << LevelsLine(options.Assets.empty() ? PETSHOP_ASSETS_DIR : options.Assets);
        return 0;
    }
    try
    {
        if (options.CheckData)
            return DataCheck::Report(options.Assets.empty() ? PETSHOP_ASSETS_DIR : options.Assets, out, err,
                                     options.Json);
        return SimRunner::Run(options, out, err);
    }
    catch (const std::exception& error)
    {
        err << "petshop-sim: " << error.what() << '\n';
        return 1;
    }
}
} // namespace Sim
