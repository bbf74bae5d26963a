#pragma once

#include <filesystem>
#include <string_view>

namespace Utils
{
// A fresh folder under the system's temporary folder, removed with everything in it when it goes:
// a headless run's data folder, so it never touches a player's save, and the tests' scratch space.
class TempFolder
{
public:
    // The folder's name starts with the prefix. Throws std::runtime_error when none can be made.
    explicit TempFolder(std::string_view prefix = "petshop");
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

private:
    std::filesystem::path _path;
};
} // namespace Utils
