/*
 * Works out the tick count a run's clock starts from. Without an absence that is the fixed moment;
 * with one, the save's time is read and the absence added.
 */
#include "petshop-sim/SimWallClock.h"

#include "Core/Level/SaveDocument.h"
#include "Core/Level/SaveFile.h"
#include "Core/Level/SaveManager.h"
#include "Engine/DateTime.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>

namespace Sim
{
std::int64_t SimWallClock::FixedStart()
{
    Engine::DateTime start;
    start.Year = 2026;
    start.Month = 1;
    start.Day = 1;
    start.Hour = 12;
    return start.ToTicks();
}

std::int64_t SimWallClock::Start(const std::filesystem::path& dataFolder, std::optional<double> awaySeconds)
{
    // An absence of 0 seconds still counts as one, so that run starts at the save's own time.
    if (!awaySeconds)
        return FixedStart();
    std::int64_t saved = FixedStart();
    try
    {
        const Core::Level::SaveFile file(dataFolder / Core::Level::SaveManager::SAVE_NAME);
        // With no text, or when parsing, the lookup or the conversion throws, saved keeps the
        // fixed start, since it is assigned last.
        if (const auto text = file.Read())
            saved = Core::Level::SaveDocument::Parse(*text)
                        .at(std::string(Core::Level::SaveDocument::TIME))
                        .get<std::int64_t>();
    }
    catch (const std::exception&)
    {
        // An unreadable save is the game's to report when it loads; the run starts from the fixed moment.
    }
    return saved + static_cast<std::int64_t>(std::llround(*awaySeconds * Engine::DateTime::TICKS_PER_SECOND));
}
} // namespace Sim
