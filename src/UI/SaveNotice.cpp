/*
 * Polls a source of notices and shows what it takes on a panel for a fixed time. Initialize hides
 * the panel and runs the first Tick; a later Tick either shows a fresh notice and sets the hide
 * time, or hides the panel once that time is reached. Tick needs the source and the panel, while
 * the clock and the text may be missing.
 */
#include "UI/SaveNotice.h"

#include "Core/Level/ISaveNotices.h"
#include "Engine/Clock.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"

namespace UI
{
void SaveNotice::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<SaveNotice>("SaveNotice",
                                  [](SaveNotice& notice, Engine::ComponentParams& params)
                                  {
                                      params.Reference("panel", notice._panel, true);
                                      params.Reference("message", notice._message, true);
                                  });
}

void SaveNotice::Inject(Engine::Container& container)
{
    _notices = container.TryResolve<Core::Level::ISaveNotices>();
    _clock = container.TryResolve<Engine::Clock>();
}

void SaveNotice::Initialize()
{
    if (_panel != nullptr)
        _panel->SetActive(false);
    // A backup put back while the level started is told at once.
    Tick();
}

void SaveNotice::Tick()
{
    if (_notices == nullptr || _panel == nullptr)
        return;
    // Without a clock the card goes away on the next tick that brings no notice.
    const double now = _clock != nullptr ? _clock->UnscaledTime() : 0.0;
    // A notice taken while the card is up replaces the text and restarts the wait: taken at 10 s,
    // it hides at 16 s.
    if (auto notice = _notices->TakeNotice())
    {
        if (_message != nullptr)
            _message->SetText(std::move(*notice));
        _panel->SetActive(true);
        _hideAt = now + SHOW_SECONDS;
    }
    else if (_panel->ActiveSelf() && (_clock == nullptr || _clock->HasReachedUnscaled(_hideAt)))
    {
        _panel->SetActive(false);
    }
}

bool SaveNotice::IsShowing() const { return _panel != nullptr && _panel->ActiveSelf(); }
} // namespace UI
