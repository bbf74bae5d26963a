/*
 * Switches a figure's own object on for a visit and takes it away in a coroutine, which ends the
 * countdown, may play the smoke, and leaves the parts ready for the next visit.
 */
#include "Core/Level/TimedFigureView.h"

#include "Core/Level/ITimeLimitedView.h"
#include "Engine/ComponentParams.h"
#include "Engine/GameObject.h"
#include "Engine/ParticleEffect.h"
#include "Engine/Wait.h"

namespace Core::Level
{
void TimedFigureView::ReadFields(TimedFigureView& view, Engine::ComponentParams& params)
{
    params.Reference("body", view._body);
    params.Reference("smoke", view._smoke);
    params.Reference("timer", view._timer, false);
    params.Reference("timerPoint", view._timerPoint, false);
}

void TimedFigureView::SetViews(Engine::GameObject* body, Engine::ParticleEffect* smoke, ITimeLimitedView* timer)
{
    _body = body;
    _smoke = smoke;
    _timer = timer;
}

void TimedFigureView::Show() { Owner().SetActive(true); }

bool TimedFigureView::IsShown() const { return Owner().ActiveSelf(); }

void TimedFigureView::ShowTimer(float time)
{
    // Without a timerPoint the countdown hangs on this view's own transform, so the fallback is
    // never null.
    if (_timer != nullptr)
        _timer->Show(time, _timerPoint != nullptr ? _timerPoint : &GetTransform());
}

Engine::Task<> TimedFigureView::Hide(bool withAnim)
{
    if (_timer != nullptr)
        _timer->Hide();
    // A figure already away skips the smoke and the wait and goes straight to Reset.
    if (withAnim && IsShown())
    {
        if (_smoke != nullptr)
        {
            _smoke->Owner().SetActive(true);
            _smoke->Play();
        }
        if (_body != nullptr)
            _body->SetActive(false);
        co_await Engine::Delay(HIDE_DURATION);
    }
    Reset();
}

void TimedFigureView::Reset()
{
    // The owner goes off before the body comes back on, so a body under it does not reappear as
    // the figure leaves.
    Owner().SetActive(false);
    if (_smoke != nullptr)
    {
        _smoke->Stop();
        _smoke->Owner().SetActive(false);
    }
    if (_body != nullptr)
        _body->SetActive(true);
}
} // namespace Core::Level
