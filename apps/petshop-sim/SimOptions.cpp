/*
 * Turns the arguments into SimOptions and holds the help text. Parse goes from left to right, so a
 * repeated option keeps its last value, and it hands the names it does not know to the advertising
 * options before it gives up. The number parsers accept a text only if all of it is a number in
 * range; everything else ends in std::invalid_argument, whose message SimProgram prints.
 */
#include "petshop-sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace Sim
{
namespace
{
// from_chars ignores the locale and stops at the first character that does not fit, so the end is
// compared with the end of the text: "12x" is refused rather than read as 12.
double ParseMinutes(const std::string& text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan". A NaN would pass both range comparisons, since each
    // is false for it, so isfinite is needed as well.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0.0 ||
        value > SimOptions::MAX_MINUTES)
        throw std::invalid_argument("--minutes: expected a number of minutes above 0 and at most " +
                                    std::to_string(static_cast<int>(SimOptions::MAX_MINUTES)) + ", got '" + text + "'");
    return value;
}

// An unsigned from_chars takes no sign, so "-1" fails to parse, and "4294967296" comes back as out
// of range instead of wrapping to 0.
std::uint32_t ParseSeed(const std::string& text)
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("--seed: expected a whole number from 0 to 4294967295, got '" + text + "'");
    return value;
}

// Unlike the minutes, 0 is accepted here: the run then starts with no time away. Values above 1e9
// seconds are refused.
double ParseAway(const std::string& text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0.0 || value > 1e9)
        throw std::invalid_argument("--away: expected seconds, 0 or more, got '" + text + "'");
    return value;
}

// The type is signed, so "-1" parses and is then refused by the range test; 0 and MAX_LEVELS
// themselves are accepted.
std::int32_t ParseLevels(const std::string& text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > SimOptions::MAX_LEVELS)
        throw std::invalid_argument("--levels: expected a number of renovations from 0 to " +
                                    std::to_string(SimOptions::MAX_LEVELS) + ", got '" + text + "'");
    return value;
}

// An empty level, path or folder stands for "not given" in SimOptions, so "--csv=" would quietly
// act as if the option were absent. It is refused here instead, with the option's name in the
// message.
std::string NonEmpty(const std::string& option, const std::string& value)
{
    if (value.empty())
        throw std::invalid_argument(option + ": expected a value");
    return value;
}
} // namespace

SimOptions SimOptions::Parse(const std::vector<std::string>& arguments)
{
    SimOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so "--csv=a=b.csv" gives the value "a=b.csv". Text that does
        // not start with "--" is left whole.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string::npos)
        {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        // For switches: "--json=1" is an error, not a way to set the switch.
        const auto flag = [&](bool& target)
        {
            if (inlineValue)
                throw std::invalid_argument(name + ": takes no value");
            target = true;
        };
        // Gives the inline value if there is one, else takes the next argument and moves i onto
        // it, so that the loop's own step passes over it. For "--minutes 5" it returns "5" and the
        // loop goes on after the 5. Because of this side effect it may run at most once per
        // option.
        const auto value = [&]() -> std::string
        {
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(name + ": expected a value");
            return arguments[++i];
        };
        // Each branch calls value() itself, so an argument is consumed once its option is
        // recognised. TryParse at the end of the chain gets the callable rather than a value, for
        // the same reason.
        if (name == "--help" || name == "-h")
            flag(options.Help);
        else if (name == "--new-player")
            flag(options.NewPlayer);
        else if (name == "--json")
            flag(options.Json);
        else if (name == "--check-data")
            flag(options.CheckData);
        else if (name == "--level")
            options.Level = NonEmpty(name, value());
        else if (name == "--minutes")
            options.Minutes = ParseMinutes(value());
        else if (name == "--seed")
            options.Seed = ParseSeed(value());
        else if (name == "--levels")
            options.Levels = ParseLevels(value());
        else if (name == "--csv")
            options.Csv = NonEmpty(name, value());
        else if (name == "--assets")
            options.Assets = NonEmpty(name, value());
        else if (name == "--data-dir")
            options.DataDir = NonEmpty(name, value());
        else if (name == "--away")
            options.AwaySeconds = ParseAway(value());
        else if (!options.Ads.TryParse(name, value))
            throw std::invalid_argument("unknown option '" + arguments[i] + "' (see --help)");
    }
    return options;
}

std::string SimOptions::HelpText()
{
    // The numbers in this text are typed by hand: a change to DEFAULT_MINUTES, DEFAULT_SEED or the
    // exit codes must be repeated here. The advertising options' own help is inserted before
    // --check-data, so it has to end with a line break.
    return "usage: petshop-sim [options]\n"
           "Plays the game without a window: a simple bot taps unlock boxes and tips, buys the cheapest\n"
           "affordable machine unlock or upgrade through the machine panel and the cheapest affordable\n"
           "store-wide upgrade through its screen, at 60 frames per second of game time.\n"
           "\n"
           "  --level NAME     the level to play, by scene name (Level1) or level name (\"Pet Store\"; the\n"
           "                   list is below); default: the stored level of the data folder (the first\n"
           "                   level on a fresh one)\n"
           "  --minutes N      game minutes to play, above 0 (default 30; fractions allowed)\n"
           "  --seed N         seed of the game's random generator, 0..4294967295 (default 7); the same seed\n"
           "                   gives the same output apart from wall_seconds and frames_per_second\n"
           "  --levels N       renovate whenever the shop can pay for it, and stop once N renovations have\n"
           "                   brought their level (or the minutes run out); default 0: stay on the level\n"
           "  --new-player     play as a new player: while the tutorial's pointer shows, tap only what it points\n"
           "                   at (and play as ever otherwise); with --levels the run also goes on until the\n"
           "                   tutorial has ended. The summary's tutorial_step_at_minute gives each step's end\n"
           "  --csv FILE       write the timeline (a row per game minute and per purchase or renovation) as CSV,\n"
           "                   for scripts/plot-economy\n"
           "  --assets DIR     the assets folder (default: the game's own)\n"
           "  --data-dir DIR   the game's data folder, where the save is written on quit; a later run with the\n"
           "                   same folder continues from it (default: a temporary folder removed at exit)\n"
           "  --away S         start S seconds of wall time after the data folder's save was written, as a\n"
           "                   player coming back would (offline income; default: a fixed start)\n"
           "  --json           print only the summary, as one JSON object (with --check-data: the errors, each\n"
           "                   with its file, JSON path and message)\n" +
           Ostrakit::AdsOptions::HelpText() +
           "  --check-data     check every data file of the assets folder and exit: 0 when clean, 1 on errors\n"
           "  --help           this text\n"
           "\n"
           "Exit codes: 0 done, 1 the game or its data failed, 2 a bad command line or an unknown level.\n";
}
} // namespace Sim
