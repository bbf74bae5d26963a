#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Sim
{
// petshop-sim as a function of its arguments: the help, the data check or a headless run.
class SimProgram
{
public:
    // The exit code: 0 done, 1 the game or its data failed, 2 a bad command line or an unknown level.
    static int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};
} // namespace Sim
