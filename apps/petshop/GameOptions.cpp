/*
 * Turns the command line into a GameOptions, or throws CommandLineError with a message that names
 * the faulty option. Parse walks the arguments once, splits off an inline value and matches the
 * name against a chain of branches, passing what none of them knows to the advertising options.
 * Number and Pair do the strict reading of numbers, so a value with stray characters or out of
 * range is refused rather than trimmed or clamped. Parsing has no effect beyond the returned
 * object; acting on the options is left to the caller.
 */
#include "petshop/GameOptions.h"

#include <functional>

#include <charconv>
#include <limits>
#include <string_view>

namespace Petshop
{
namespace
{
// The whole text as a number in [low, high], or nothing.
template <typename T> std::optional<T> Number(std::string_view text, T low, T high)
{
    // from_chars skips no spaces and takes no plus sign, and for an unsigned T it refuses a minus
    // sign too. Comparing at with end rejects trailing text, so "12x" gives nothing rather than
    // 12.
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end || value < low || value > high)
        return std::nullopt;
    return value;
}

// "AxB" (or "A,B") as two numbers in [low, high].
bool Pair(std::string_view text, char separator, int low, int high, int& first, int& second)
{
    // Splits at the first separator, so a second one ends up in the right-hand text and fails
    // there: "1x2x3" is refused.
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return false;
    const auto a = Number<int>(text.substr(0, at), low, high);
    const auto b = Number<int>(text.substr(at + 1), low, high);
    if (!a || !b)
        return false;
    // Written only once both halves are good, so a failed call leaves the caller's numbers
    // untouched.
    first = *a;
    second = *b;
    return true;
}

constexpr int MIN_SIZE = 16;
// Also the upper bound for tap and wheel coordinates, whatever --size says. The error texts in
// Parse spell these limits out as digits and must change with them.
constexpr int MAX_SIZE = 8192;
constexpr long MAX_FRAMES = 100'000'000;
// The advertising options, whose faults read like the others'.
bool TryAdsOption(Ostrakit::AdsOptions& ads, const std::string& name, const std::function<std::string()>& value)
{
    try
    {
        // The value is passed as a function because fetching it can consume the next argument, or
        // throw when there is none.
        return ads.TryParse(name, value);
    }
    catch (const CommandLineError&)
    {
        // A fault raised by value() already has its final wording, so it passes through unchanged.
        throw;
    }
    catch (const std::invalid_argument& error)
    {
        throw CommandLineError(error.what());
    }
}
} // namespace

GameOptions GameOptions::Parse(const std::vector<std::string>& arguments)
{
    GameOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& option = arguments[i];
        // "--name=value" reads as "--name value".
        std::string name = option;
        std::optional<std::string> inlineValue;
        // Only names starting with "--" are split, and at the first equals sign, so
        // "--data-dir=a=b" gives the folder "a=b".
        if (const std::size_t equals = option.find('='); option.starts_with("--") && equals != std::string::npos)
        {
            name = option.substr(0, equals);
            inlineValue = option.substr(equals + 1);
        }
        // Without an inline value this moves i on to the next argument, so a branch must call it
        // only once: a second call would swallow another option. The next argument is taken even
        // when it starts with "--".
        const auto value = [&](const char* what) -> std::string
        {
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= arguments.size())
                throw CommandLineError(name + " takes " + what);
            return arguments[++i];
        };
        const auto noValue = [&]
        {
            if (inlineValue)
                throw CommandLineError(name + " takes no value");
        };

        if (name == "--help" || name == "-h")
        {
            noValue();
            // Parsing goes on after this, so a bad option later in the line still throws.
            options.Help = true;
        }
        else if (name == "--data-dir")
        {
            options.DataDir = value("a folder");
            if (options.DataDir.empty())
                throw CommandLineError("--data-dir takes a folder, not an empty name");
        }
        else if (name == "--seed")
        {
            const std::string text = value("a whole number");
            const auto seed = Number<std::uint32_t>(text, 0, std::numeric_limits<std::uint32_t>::max());
            if (!seed)
                throw CommandLineError("--seed takes a whole number from 0 to 4294967295, not '" + text + "'");
            options.Seed = *seed;
        }
        else if (name == "--frames")
        {
            const std::string text = value("a number of frames");
            const auto frames = Number<long>(text, 1, MAX_FRAMES);
            if (!frames)
                throw CommandLineError("--frames takes a whole number from 1 to 100000000, not '" + text + "'");
            options.Frames = *frames;
        }
        else if (name == "--screenshot")
        {
            options.Screenshot = value("a file name");
            if (options.Screenshot.empty())
                throw CommandLineError("--screenshot takes a file name, not an empty one");
        }
        else if (name == "--size")
        {
            const std::string text = value("WIDTHxHEIGHT");
            if (!Pair(text, 'x', MIN_SIZE, MAX_SIZE, options.Width, options.Height))
                throw CommandLineError("--size takes WIDTHxHEIGHT, each from 16 to 8192, not '" + text + "'");
        }
        else if (name == "--tap")
        {
            const std::string text = value("FRAME:X,Y");
            const std::size_t colon = text.find(':');
            ScriptedTap tap;
            const auto frame = colon == std::string::npos
                                   ? std::nullopt
                                   : Number<long>(std::string_view(text).substr(0, colon), 1, MAX_FRAMES);
            // The order of the tests matters: without a colon frame is empty, and the substr on
            // colon is not reached. "30:100,200" gives frame 30, X 100 and Y 200.
            if (!frame || !Pair(std::string_view(text).substr(colon + 1), ',', 0, MAX_SIZE, tap.X, tap.Y))
                throw CommandLineError("--tap takes FRAME:X,Y (a frame from 1, a point in the window from its "
                                       "top-left), not '" +
                                       text + "'");
            tap.Frame = *frame;
            options.Taps.push_back(tap);
        }
        else if (name == "--wheel")
        {
            const std::string text = value("FRAME:X,Y,N");
            const std::size_t colon = text.find(':');
            // The notches follow the last comma, as the point has a comma of its own:
            // "30:100,200,-3" splits into 30, "100,200" and -3.
            const std::size_t comma = text.rfind(',');
            ScriptedTap wheel;
            const auto frame = colon == std::string::npos
                                   ? std::nullopt
                                   : Number<long>(std::string_view(text).substr(0, colon), 1, MAX_FRAMES);
            // A comma ahead of the colon is refused here, which keeps the length comma - colon - 1
            // below from wrapping round. With a single comma after the colon, the point is left
            // without one and Pair fails.
            const auto notches = comma == std::string::npos || comma < colon
                                     ? std::nullopt
                                     : Number<int>(std::string_view(text).substr(comma + 1), -100, 100);
            if (!frame || !notches || *notches == 0 ||
                !Pair(std::string_view(text).substr(colon + 1, comma - colon - 1), ',', 0, MAX_SIZE, wheel.X, wheel.Y))
                throw CommandLineError("--wheel takes FRAME:X,Y,N (a frame from 1, a point in the window from its "
                                       "top-left, notches from -100 to 100 but not 0), not '" +
                                       text + "'");
            wheel.Frame = *frame;
            wheel.Wheel = *notches;
            // Wheel turns share the list with taps, in command-line order rather than sorted by
            // frame; their Wheel is never 0.
            options.Taps.push_back(wheel);
        }
        else if (name == "--print-machines")
        {
            noValue();
            options.PrintMachines = true;
        }
        else if (!TryAdsOption(options.Ads, name, [&] { return value("a value"); }))
            throw CommandLineError("unknown option '" + option + "'");
    }
    // For a repeated --seed, --frames, --size or similar the last one wins, while taps and wheel
    // turns add up.
    return options;
}
} // namespace Petshop
