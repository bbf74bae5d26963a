/*
 * Turns each report into one info line of the engine log and keeps nothing between calls.
 */
#include "Common/HeadlessGameReports.h"

#include "Engine/Log.h"

#include <string>

namespace Common
{
void HeadlessGameReports::OnGameStarted(int levelIndex)
{
    Engine::Log::Info("Game started: level index " + std::to_string(levelIndex));
}

// For true and 120 the line reads "Game finished: level complete true, score 120".
void HeadlessGameReports::OnGameFinished(bool levelComplete, int score)
{
    Engine::Log::Info(std::string("Game finished: level complete ") + (levelComplete ? "true" : "false") + ", score " +
                      std::to_string(score));
}
} // namespace Common
