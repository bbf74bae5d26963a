#pragma once

#include "Common/IGameReports.h"

namespace Common
{
// Game reports for a build without publisher services: each one is a line in the log.
class HeadlessGameReports final : public IGameReports
{
public:
    void OnGameStarted(int levelIndex) override;
    void OnGameFinished(bool levelComplete, int score) override;
};
} // namespace Common
