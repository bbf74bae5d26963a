/*
 * Ties a uniquely named folder on disk to an object's lifetime.
 */
#include "Utils/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Utils
{
TempFolder::TempFolder(std::string_view prefix)
{
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string and holds
    // the real name only after the call.
    std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder under " + parent.string());
    _path = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}
} // namespace Utils
