#pragma once

#include <filesystem>

namespace Sim
{
// A fresh data folder under the system's temporary folder, removed with everything in it, so a
// run without --data-dir never touches a player's save.
class TempDataFolder
{
public:
    // Throws std::runtime_error when no folder can be made.
    TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    ~TempDataFolder();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
} // namespace Sim
