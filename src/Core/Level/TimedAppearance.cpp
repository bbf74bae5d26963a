/*
 * Runs a timed visit as a coroutine: the owner schedules a time, polls IsDue and calls Appear,
 * which starts the visit on the task owner. Setup has to come first, since Appear uses the view
 * and the tasks without testing them.
 */
#include "Core/Level/TimedAppearance.h"

#include "Core/Level/IPopupsState.h"
#include "Core/Level/TimedFigureView.h"
#include "Engine/Clock.h"
#include "Engine/TaskOwner.h"
#include "Engine/Wait.h"

namespace Core::Level
{
void TimedAppearance::Setup(Collaborators collaborators)
{
    _view = collaborators.View;
    _popups = collaborators.Popups;
    _isRewardedReady = std::move(collaborators.IsRewardedReady);
    _tasks = collaborators.Tasks;
    _clock = collaborators.Clock;
}

double TimedAppearance::Now() const { return _clock != nullptr ? _clock->Time() : 0.0; }

bool TimedAppearance::IsDue()
{
    if (_view == nullptr || !_isRewardedReady || !_isRewardedReady())
        return false;
    // The NEVER test comes first, so the clock is not touched while no visit is scheduled.
    if (_nextAppearanceTime >= NEVER || !_clock->HasReached(_nextAppearanceTime))
        return false;
    if (_popups != nullptr && _popups->AnyActive())
    {
        // The delay counts from now, not from the missed time: a popup open at 100 moves the visit
        // to 105.
        ScheduleIn(POPUP_POSTPONE);
        return false;
    }
    return true;
}

void TimedAppearance::Appear(double duration, std::function<void()> timeUp)
{
    // Clearing the time keeps IsDue false during the visit and afterwards, until the owner
    // schedules again.
    Unschedule();
    _tasks->Start(Visit(duration, std::move(timeUp)));
}

// The callback is taken by value because the coroutine outlives the Appear call that started it.
Engine::Task<> TimedAppearance::Visit(double duration, std::function<void()> timeUp)
{
    _present = true;
    _view->Show();
    _view->ShowTimer(static_cast<float>(duration));
    co_await Engine::Delay(duration);
    _present = false;
    // Hiding runs as its own task, so timeUp does not wait for it to finish.
    _tasks->Start(_view->Hide(true));
    timeUp();
}

void TimedAppearance::HideNow()
{
    if (_view != nullptr)
        _tasks->Start(_view->Hide(false));
}

void TimedAppearance::Leave()
{
    // The visit's delay keeps running, so its ending, timeUp included, still comes at the full
    // duration.
    _present = false;
    if (_view != nullptr)
        _tasks->Start(_view->Hide(true));
}
} // namespace Core::Level
