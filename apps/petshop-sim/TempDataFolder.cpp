/*
 * Ties a uniquely named folder on disk to the object's lifetime.
 */
#include "petshop-sim/TempDataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Sim
{
TempDataFolder::TempDataFolder()
{
    // mkdtemp writes the unique name over the X's in place, so _path is taken from pattern after
    // the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "petshop-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary data folder under " +
                                 std::filesystem::temp_directory_path().string());
    _path = pattern;
}

TempDataFolder::~TempDataFolder()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}
} // namespace Sim
