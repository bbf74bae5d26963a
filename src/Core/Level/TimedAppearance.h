#pragma once

#include "Engine/Event.h"
#include "Engine/Task.h"

#include <functional>
#include <limits>

namespace Engine
{
class Clock;
class TaskOwner;
} // namespace Engine

namespace Core::Level
{
class IPopupsState;
class TimedFigureView;

// The visits of a figure that stands on the floor for a limited time with an offer (the investor,
// the loot-box gift), on the game clock. A visit is due once its time has come, a rewarded
// advertisement is ready and no popup is open (while one is, the visit is put off by
// POPUP_POSTPONE); it shows the figure and its countdown for the visit's duration, then hides it.
// The owner decides when the next visit is due.
class TimedAppearance
{
public:
    // The next visit's time when none is scheduled: the largest float.
    static constexpr double NEVER = std::numeric_limits<float>::max();
    static constexpr double POPUP_POSTPONE = 5.0;

    struct Collaborators
    {
        // Null: no figure in this level, so no visit is ever due.
        TimedFigureView* View = nullptr;
        // Null: a level without screens, where no popup is ever open.
        const IPopupsState* Popups = nullptr;
        std::function<bool()> IsRewardedReady;
        Engine::TaskOwner* Tasks = nullptr;
        const Engine::Clock* Clock = nullptr;
    };

    void Setup(Collaborators collaborators);
    TimedFigureView* View() const { return _view; }

    // Whether a visit may start now: its time has come, an advertisement is ready and no popup is
    // open. An open popup puts the visit off by POPUP_POSTPONE.
    bool IsDue();
    // Shows the figure and its countdown for duration seconds; at the end the figure leaves with
    // its smoke and timeUp runs, also when the offer was taken before.
    void Appear(double duration, std::function<void()> timeUp);
    // The offer was taken: the figure leaves at once with its smoke.
    void Leave();
    // Hides the figure without its smoke (a level starting).
    void HideNow();
    // On the floor with its offer still open: a tap on the figure counts only then.
    bool IsPresent() const { return _present; }

    double Now() const;
    double NextAppearanceTime() const { return _nextAppearanceTime; }
    void ScheduleIn(double seconds) { _nextAppearanceTime = Now() + seconds; }
    void Unschedule() { _nextAppearanceTime = NEVER; }

private:
    Engine::Task<> Visit(double duration, std::function<void()> timeUp);

    TimedFigureView* _view = nullptr;
    const IPopupsState* _popups = nullptr;
    std::function<bool()> _isRewardedReady;
    Engine::TaskOwner* _tasks = nullptr;
    const Engine::Clock* _clock = nullptr;
    double _nextAppearanceTime = NEVER;
    bool _present = false;
};
} // namespace Core::Level
