#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace Core::Level
{
// The commands of the petshop-save program (decode, encode, check) over the game's own save file code.
class SaveTool
{
public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FILE_ERROR = 1; // a file cannot be read or written
    static constexpr int EXIT_USAGE = 2;      // bad arguments

    // Runs the command line (without the program's name); results go to `out`, errors to `err`.
    static int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err);

    static const char* const HELP;
};
} // namespace Core::Level
