#pragma once

#include "Ostrakit/AdsOptions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Petshop
{
// A tap the program makes itself, through the same input path as the mouse: down in its frame,
// up in the next one. Window pixels from the top-left, as a window's user sees them. With Wheel
// not 0 it is the mouse wheel turned that many notches over the point instead (up is positive).
struct ScriptedTap
{
    long Frame = 1;
    int X = 0;
    int Y = 0;
    int Wheel = 0;

    bool operator==(const ScriptedTap&) const = default;
};

// A command line that cannot be used; the message says which option and what it takes.
class CommandLineError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// What the game program was asked on its command line.
struct GameOptions
{
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;
    static constexpr const char* USAGE = R"(usage: petshop [options]
Starts Pet Store in a window, on the level you reached.
  --data-dir DIR        keep the save and settings in DIR (default: $XDG_DATA_HOME/PetStore)
  --seed N              seed the game's random draws with N (0 to 4294967295; default: a new
                        seed each start, a fixed one for --frames runs)
  --size WxH            the window's size in points (default 540x960, portrait)
  --frames N            quit after N frames, saving as on quit; runs off screen without a display
  --screenshot FILE     write the last frame drawn as a PNG picture
  --tap FRAME:X,Y       tap the window at X,Y (points from the top-left) in frame FRAME (1 is the
                        first), lifting in the next; repeatable; for tests and support
  --wheel FRAME:X,Y,N   turn the mouse wheel N notches (negative: down) over X,Y in frame FRAME;
                        repeatable
  --print-machines      after the last frame, print where each machine is in the window, ready for
                        --tap: "machine INDEX KIND X,Y"
  --ads POLICY          the local test advertising network: watch (default: every request fills),
                        skip, fail (nothing fills), off (no advertisements) or flaky (fills, fails
                        and hangs at the rates of assets/publisher.json); you close its test
                        advertisements with their close button
  --ad-length S, --ad-skip-after S, --ad-load-latency S, --ad-time-limit S
                        the test network's seconds of real time (countdown, close button, loading,
                        the limit after which an advertisement that never closed is closed)
  --ad-fill-rate R, --ad-display-fail-rate R, --ad-hang-rate R, --ad-revenue R
                        its rates (0 to 1) for flaky, and the revenue reported per impression
  --help                show this text
Mouse: click is a tap, drag up and down to look along the shop, the wheel scrolls.
Keys: Escape closes the top popup or the machine panel, F11 toggles full screen, F3 shows or hides
the frame rate (remembered). A window wider than a phone keeps a portrait play area in its middle.
)";

    std::filesystem::path DataDir;
    std::optional<std::uint32_t> Seed;
    std::optional<long> Frames;
    std::string Screenshot;
    int Width = DEFAULT_WIDTH;
    int Height = DEFAULT_HEIGHT;
    std::vector<ScriptedTap> Taps;
    bool PrintMachines = false;
    // The local test advertising network.
    Ostrakit::AdsOptions Ads;
    bool Help = false;

    // Reads the arguments after the program's name; throws CommandLineError for an unknown
    // option, a missing value or a value out of range.
    static GameOptions Parse(const std::vector<std::string>& arguments);

    // Whether the run ends by itself and so may run without a screen.
    bool IsCounted() const { return Frames.has_value(); }
};
} // namespace Petshop
