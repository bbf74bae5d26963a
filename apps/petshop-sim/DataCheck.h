#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace Sim
{
// Checks every data file of an assets folder the way the game reads it: the level list (and that each level's scene
// exists), the icon table, the equipment catalogue (with its models, icons and the tutorial's two items), the
// sound table, every scene (built in a scratch scene manager, so every component's
// fields and the levels' machine balances are checked) and every template.
class DataCheck
{
public:
    // Each problem names the file, the JSON path and what was expected, in a stable order.
    static std::vector<std::string> Run(const std::filesystem::path& assets);
    // A problem's parts: the file, the JSON path in it (empty when the fault is the whole file) and what is wrong.
    struct Problem
    {
        std::string File;
        std::string Path;
        std::string Message;
    };
    // Splits a problem of the form "FILE: at PATH: MESSAGE" (or "FILE: MESSAGE"); text in neither form is all message.
    static Problem Split(const std::string& problem);

    // Prints the problems to err, or that the data is clean to out; 0 when clean, 1 otherwise. With json, out gets
    // one object instead: {"assets", "clean", "errors": [{"file", "path", "message"}...]}, and err nothing.
    static int Report(const std::filesystem::path& assets, std::ostream& out, std::ostream& err, bool json = false);
};
} // namespace Sim
