#include "Core/Level/SaveTool.h"

#include "Core/Level/SaveDocument.h"
#include "Core/Level/SaveFile.h"
#include "Core/Level/SaveFileError.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace Core::Level
{
const char* const SaveTool::HELP = R"(Usage: petshop-save COMMAND ARGUMENTS...

Reads and writes Pet Store save files (pet.store) with this build's passphrase.

Commands:
  decode FILE [--pretty]  Print the document inside the save file FILE, as it is stored (one line).
  encode IN.json OUT      Write the save file OUT from the document in IN.json, which must be an object
                          with "Time" (a signed 64-bit integer) and "Data" (an object of records, each
                          an object beginning with "$type"). It is written compactly, in member order.
                          OUT is replaced safely: a write that fails leaves its previous content.
  check FILE              Say whether the save file FILE can be read and, if not, what is wrong;
                          when it can, list the keys of its records.

Options:
  --pretty                With decode: indent the document by two spaces.
  -h, --help              Show this help and exit.

Exit status: 0 done, 1 a file cannot be read or written, 2 bad arguments.
)";

namespace
{
constexpr std::string_view PROGRAM = "petshop-save";

int Usage(std::ostream& err, const std::string& problem)
{
    err << PROGRAM << ": " << problem << "\nTry '" << PROGRAM << " --help'.\n";
    return SaveTool::EXIT_USAGE;
}

int FileError(std::ostream& err, const std::string& problem)
{
    err << PROGRAM << ": " << problem << "\n";
    return SaveTool::EXIT_FILE_ERROR;
}

// The save's document; on failure the reason is in `problem`.
std::optional<std::string> ReadSave(const std::string& path, std::string& problem)
{
    try
    {
        std::optional<std::string> text = SaveFile(path).Read();
        if (!text)
            problem = fmt::format("'{}': no such file", path);
        return text;
    }
    catch (const SaveFileError& error)
    {
        problem = error.what();
        return std::nullopt;
    }
}

int Decode(const std::string& path, bool pretty, std::ostream& out, std::ostream& err)
{
    std::string problem;
    const std::optional<std::string> text = ReadSave(path, problem);
    if (!text)
        return FileError(err, problem);
    if (!pretty)
    {
        out << *text << "\n";
        return SaveTool::EXIT_OK;
    }
    try
    {
        out << SaveDocument::ParseJson(*text).dump(2) << "\n";
        return SaveTool::EXIT_OK;
    }
    catch (const SaveFileError& error)
    {
        return FileError(err, fmt::format("'{}': {}", path, error.what()));
    }
}

int Encode(const std::string& inPath, const std::string& outPath, std::ostream& out, std::ostream& err)
{
    std::ifstream in(inPath, std::ios::binary);
    if (!in)
        return FileError(err, fmt::format("'{}': cannot be opened", inPath));
    std::ostringstream input;
    input << in.rdbuf();
    if (in.bad())
        return FileError(err, fmt::format("'{}': cannot be read", inPath));
    try
    {
        const nlohmann::ordered_json document = SaveDocument::Parse(input.str());
        const nlohmann::ordered_json& data = document.at(SaveDocument::DATA);
        SaveFile(outPath).Write(SaveDocument::Write(SaveDocument::TimeOf(document), data));
        out << fmt::format("wrote '{}' with {} records\n", outPath, data.size());
        return SaveTool::EXIT_OK;
    }
    catch (const SaveFileError& error)
    {
        return FileError(err, fmt::format("'{}': {}", inPath, error.what()));
    }
    catch (const std::system_error& error)
    {
        return FileError(err, error.what());
    }
}

int Check(const std::string& path, std::ostream& out)
{
    std::string problem;
    if (const std::optional<std::string> text = ReadSave(path, problem))
    {
        try
        {
            const nlohmann::ordered_json document = SaveDocument::Parse(*text);
            const nlohmann::ordered_json& data = document.at(SaveDocument::DATA);
            const auto time = document.find(SaveDocument::TIME);
            out << fmt::format("'{}': readable, Time {}, {} records\n", path,
                               time != document.end() ? time->dump() : std::string("absent"), data.size());
            for (const auto& [key, record] : data.items())
                out << "  " << key << "\n";
            return SaveTool::EXIT_OK;
        }
        catch (const SaveFileError& error)
        {
            problem = fmt::format("'{}': {}", path, error.what());
        }
    }
    out << "not readable: " << problem << "\n";
    return SaveTool::EXIT_FILE_ERROR;
}
} // namespace

int SaveTool::Run(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    for (const std::string& arg : args)
        if (arg == "-h" || arg == "--help")
        {
            out << HELP;
            return EXIT_OK;
        }
    if (args.empty())
        return Usage(err, "no command given");

    const std::string& command = args[0];
    if (command != "decode" && command != "encode" && command != "check")
        return Usage(err, fmt::format("unknown command '{}'", command));
    std::vector<std::string> files;
    bool pretty = false;
    for (const std::string& arg : args.subspan(1))
    {
        if (arg == "--pretty" && command == "decode")
            pretty = true;
        else if (arg.size() > 1 && arg[0] == '-')
            return Usage(err, fmt::format("unknown option '{}' for '{}'", arg, command));
        else
            files.push_back(arg);
    }
    const bool encode = command == "encode";
    if (files.size() != (encode ? 2u : 1u))
        return Usage(err, fmt::format("'{}' takes {}, not {} arguments", command,
                                      encode ? "IN.json and OUT" : "one FILE", files.size()));

    // Every fault of a file is answered above; this catches what the library or the system throws besides.
    try
    {
        if (encode)
            return Encode(files[0], files[1], out, err);
        return command == "decode" ? Decode(files[0], pretty, out, err) : Check(files[0], out);
    }
    catch (const std::exception& error)
    {
        return FileError(err, error.what());
    }
}
} // namespace Core::Level
