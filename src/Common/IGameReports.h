#pragma once

namespace Common
{
// The publisher services' reports of a finished game; what a build does with them is its own affair.
class IGameReports
{
public:
    virtual ~IGameReports() = default;
    virtual void OnGameFinished(bool levelComplete, int score) = 0;
};
} // namespace Common
