#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace Engine
{
class Screen;
}

namespace Sim
{
struct SimOptions;

// One headless run: the game over the assets, its data folder, the level loaded as the game loads
// it, the bot playing the given game minutes at 60 frames per second, the save written on quit,
// and the report.
class SimRunner
{
public:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr int FRAMES_PER_MINUTE = 60 * FRAMES_PER_SECOND;
    // Loading shows its screen for a second; ten are plenty.
    static constexpr int MAX_LOAD_FRAMES = 10 * FRAMES_PER_SECOND;

    // 0 when played, 1 when the game or its data failed, 2 for an unknown level.
    static int Run(const SimOptions& options, std::ostream& out, std::ostream& err);
    // A window tells its cameras the drawable size every frame; headless, the screen's size stands in.
    static void MatchCameras(const Engine::Screen& screen);
    // The seed of the identifiers of gained items: the run's seed, mixed with the save the run continues.
    static std::uint64_t GuidSeed(std::uint32_t seed, const std::filesystem::path& dataFolder);
};
} // namespace Sim
