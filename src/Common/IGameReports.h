#pragma once

namespace Common
{
// The publisher services' reports of a game started and finished; what a build does with them is its own affair.
class IGameReports
{
public:
    virtual ~IGameReports() = default;
    // A level opened without progress (a first start, or right after a renovation): its index in the level list.
    virtual void OnGameStarted(int levelIndex) = 0;
    virtual void OnGameFinished(bool levelComplete, int score) = 0;
};
} // namespace Common
