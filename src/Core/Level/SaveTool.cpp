/*
 * Runs the petshop-save command line: Run checks the arguments, hands them to one function per
 * command and returns the exit status. Results go to `out` and complaints to `err`, through Usage
 * for bad arguments and FileError for files. The commands share no state; each opens its files
 * through SaveFile or SaveBackups and reads documents through SaveDocument. Expected faults are
 * answered inside the commands, and Run turns other standard exceptions thrown by them into a file
 * error.
 */
#include "Core/Level/SaveTool.h"

#include "Core/Level/SaveBackups.h"
#include "Core/Level/SaveDocument.h"
#include "Core/Level/SaveFile.h"
#include "Core/Level/SaveFileError.h"
#include "Core/Level/SaveManager.h"
#include "Data/BigDecimal.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace Core::Level
{
// The file name, the backup numbers 1 to 3 and the exit statuses are spelt out by hand here, so a
// change of SaveManager::SAVE_NAME, SaveBackups::COUNT or the EXIT_ constants must be repeated in
// this text.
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
  list DIR                List the save (pet.store) in the game's data folder DIR and its backups
                          (pet.store.backup-1, the newest, to -3), each with its machine levels, its
                          balance and when it was saved, or what is wrong with it.
  restore DIR N           Put backup N (1 to 3) back as the save in DIR; the save there is kept first
                          as pet.store.replaced-<UTC date>-<time>. Start the game afterwards.

Options:
  --pretty                With decode: indent the document by two spaces.
  -h, --help              Show this help and exit.

Exit status: 0 done, 1 a file cannot be read or written, 2 bad arguments.
)";

namespace
{
constexpr std::string_view PROGRAM = "petshop-save";

// Returns the exit status so that a caller can report and leave in one statement; FileError works
// the same way.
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
        // A missing file comes back as an empty optional rather than an exception, so its message
        // is made here. Only SaveFileError is turned into `problem`; other exceptions, such as a
        // failing OpenSSL call, travel on to Run.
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

// Without --pretty the decrypted text is printed without being parsed, so a file whose JSON is
// broken can still be looked at. With --pretty it must parse first, and broken JSON becomes a file
// error.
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

// The document is parsed before OUT is touched, so input that Parse refuses leaves the old file as
// it was. Parsing and writing again is also what drops the input's own spacing.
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
        // The time is carried over from the input instead of being taken from the clock, so
        // decoding a save and encoding it again keeps the moment it was saved.
        SaveFile(outPath).Write(SaveDocument::Write(SaveDocument::TimeOf(document), data));
        out << fmt::format("wrote '{}' with {} records\n", outPath, data.size());
        return SaveTool::EXIT_OK;
    }
    catch (const SaveFileError& error)
    {
        // A SaveFileError is reported against the input's path, while a std::system_error is
        // passed on with its own message. Anything else, such as a document too long to encode, is
        // left to Run.
        return FileError(err, fmt::format("'{}': {}", inPath, error.what()));
    }
    catch (const std::system_error& error)
    {
        return FileError(err, error.what());
    }
}

// An unreadable file is this command's answer rather than a failure to run, so the verdict goes to
// `out` in both cases; scripts can tell them apart by the exit status.
int Check(const std::string& path, std::ostream& out)
{
    std::string problem;
    // A missing file, a broken layer and a refused document all leave their reason in `problem`
    // and meet at the one "not readable" line at the end.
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

namespace
{
// One line about a save file: what a player recognises it by, or why it cannot be read.
std::string Summary(const SaveFile& file)
{
    // Everything is caught here, so one damaged file takes up its own line in the list and the
    // files after it are still shown.
    try
    {
        const std::optional<std::string> text = file.Read();
        if (!text)
            return "none";
        const nlohmann::ordered_json document = SaveDocument::Parse(*text);
        const nlohmann::ordered_json& data = document.at(SaveDocument::DATA);
        // These stay "none" when no record has the member. Records are searched by member name
        // whatever their key, and if several have it, the last one is shown.
        std::string levels = "none";
        std::string balance = "none";
        for (const auto& [key, record] : data.items())
        {
            if (const auto found = record.find("MachineLevels"); found != record.end() && found->is_array())
            {
                // Cleared first so that "none" does not lead the list: [2,0,5] becomes "2,0,5". An
                // empty array therefore shows as empty text, not as "none".
                levels.clear();
                for (const auto& level : *found)
                    levels += (levels.empty() ? "" : ",") + level.dump();
            }
            if (const auto found = record.find("SoftCurrency"); found != record.end())
            {
                // Has its own try so that a balance that cannot be converted costs only that
                // field, and the levels and the time are still printed.
                try
                {
                    // Deserialize takes a pointer to the record; the temporary unique_ptr owning
                    // it lives until the end of the whole statement, so the pointer stays valid
                    // through ToString.
                    balance = Data::BigDecimal::Deserialize(std::make_unique<Data::BigDecimal::SaveData>(
                                                                Data::BigDecimal::SaveData::FromJson(*found))
                                                                .get())
                                  .ToString();
                }
                catch (const std::exception&)
                {
                    balance = "unreadable";
                }
            }
        }
        return fmt::format("machine levels {}, balance {}, saved {}, {} records", levels, balance,
                           SaveDocument::TimeText(document), data.size());
    }
    catch (const std::exception& error)
    {
        return fmt::format("not readable: {}", error.what());
    }
}

// Missing or unreadable saves are part of the listing and still exit with 0; only a path that is
// not a folder is an error.
int List(const std::string& folder, std::ostream& out, std::ostream& err)
{
    if (!std::filesystem::is_directory(folder))
        return FileError(err, fmt::format("'{}': not a folder", folder));
    const std::filesystem::path save = std::filesystem::path(folder) / SaveManager::SAVE_NAME;
    const SaveBackups backups(save);
    out << "save      " << Summary(SaveFile(save)) << "\n";
    for (int number = 1; number <= SaveBackups::COUNT; ++number)
        out << "backup " << number << "  " << Summary(backups.FileOf(number)) << "\n";
    return SaveTool::EXIT_OK;
}

int Restore(const std::string& folder, const std::string& which, std::ostream& out, std::ostream& err)
{
    int number = 0;
    // The size is tested first, so an empty argument never has its first character read. Comparing
    // one character limits this to single digits: "0", "4" and "12" are refused while COUNT is 3,
    // and a COUNT above 9 would need real number parsing. A bad number is a usage error, reported
    // before the folder is looked at.
    if (which.size() != 1 || which[0] < '1' || which[0] > '0' + SaveBackups::COUNT)
        return Usage(err, fmt::format("'restore' takes a backup from 1 to {}, not '{}'", SaveBackups::COUNT, which));
    number = which[0] - '0';
    if (!std::filesystem::is_directory(folder))
        return FileError(err, fmt::format("'{}': not a folder", folder));
    const std::filesystem::path save = std::filesystem::path(folder) / SaveManager::SAVE_NAME;
    try
    {
        // The result holds the path of the copy made of the save that was there, or nothing when
        // no copy was made, in which case the message leaves that part out.
        const auto kept = SaveBackups(save).Restore(number, std::chrono::system_clock::now());
        out << fmt::format("restored backup {} as '{}'", number, save.string());
        if (kept)
            out << fmt::format("; the save that was there is kept as '{}'", kept->string());
        out << "\n";
        return SaveTool::EXIT_OK;
    }
    catch (const std::exception& error)
    {
        return FileError(err, error.what());
    }
}
} // namespace

int SaveTool::Run(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    // Help wins wherever it stands, even behind an unknown command or a wrong number of arguments,
    // so this loop must come before the other checks.
    for (const std::string& arg : args)
        if (arg == "-h" || arg == "--help")
        {
            out << HELP;
            return EXIT_OK;
        }
    if (args.empty())
        return Usage(err, "no command given");

    const std::string& command = args[0];
    // Checked before the options so that their messages can name a valid command. A new command
    // has to be added here, in the argument count below and in the dispatch at the end.
    if (command != "decode" && command != "encode" && command != "check" && command != "list" && command != "restore")
        return Usage(err, fmt::format("unknown command '{}'", command));
    std::vector<std::string> files;
    bool pretty = false;
    for (const std::string& arg : args.subspan(1))
    {
        // --pretty may stand before or after the file, but for commands other than decode it falls
        // through to the unknown option branch. A lone "-" counts as a file name; a name that
        // begins with a dash has to be given as "./-name". "restore DIR -1" is likewise refused as
        // an option.
        if (arg == "--pretty" && command == "decode")
            pretty = true;
        else if (arg.size() > 1 && arg[0] == '-')
            return Usage(err, fmt::format("unknown option '{}' for '{}'", arg, command));
        else
            files.push_back(arg);
    }
    const bool two = command == "encode" || command == "restore";
    if (files.size() != (two ? 2u : 1u))
        return Usage(err, fmt::format("'{}' takes {}, not {} arguments", command,
                                      command == "encode"    ? "IN.json and OUT"
                                      : command == "restore" ? "DIR and N"
                                      : command == "list"    ? "one DIR"
                                                             : "one FILE",
                                      files.size()));

    // Every fault of a file is answered above; this catches what the library or the system throws besides.
    try
    {
        if (command == "encode")
            return Encode(files[0], files[1], out, err);
        if (command == "list")
            return List(files[0], out, err);
        if (command == "restore")
            return Restore(files[0], files[1], out, err);
        // Only decode and check are left here. A command accepted above but not dispatched would
        // end up in Check.
        return command == "decode" ? Decode(files[0], pretty, out, err) : Check(files[0], out);
    }
    catch (const std::exception& error)
    {
        return FileError(err, error.what());
    }
}
} // namespace Core::Level
