#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Sim
{
// What the data names must exist: every sprite an image or a pet kind's icon draws and every sound clip's file (the
// templates and models a scene places are checked as it is built). A missing one would only show a placeholder or
// stay silent in the game, so the data check is where it is caught.
class AssetReferences
{
public:
    // Each problem names the file, the JSON path, the name and where it was looked for, in a stable order. Files
    // that do not load are left to the loaders' own checks.
    static std::vector<std::string> Check(const std::filesystem::path& assets);
};
} // namespace Sim
