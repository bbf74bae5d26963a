#include "petshop-sim/SimProgram.h"

#include "petshop-sim/DataCheck.h"
#include "petshop-sim/SimOptions.h"
#include "petshop-sim/SimRunner.h"

#include <exception>
#include <stdexcept>

namespace Sim
{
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
        out << SimOptions::HelpText();
        return 0;
    }
    try
    {
        if (options.CheckData)
            return DataCheck::Report(options.Assets.empty() ? PETSHOP_ASSETS_DIR : options.Assets, out, err);
        return SimRunner::Run(options, out, err);
    }
    catch (const std::exception& error)
    {
        err << "petshop-sim: " << error.what() << '\n';
        return 1;
    }
}
} // namespace Sim
