#include "UI/TimeLimitedViewUI.h"

#include "Engine/Clock.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/TaskOwner.h"
#include "Engine/UI/Text.h"
#include "Engine/Wait.h"
#include "Utils/TimeUtils.h"

namespace UI
{
void TimeLimitedViewUI::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<TimeLimitedViewUI>("TimeLimitedViewUI",
                                         [](TimeLimitedViewUI& view, Engine::ComponentParams& params)
                                         { params.Reference("timer", view._timer); });
}

void TimeLimitedViewUI::Awake() { Owner().SetActive(false); }

void TimeLimitedViewUI::Inject(Engine::Container& container)
{
    SetRoutines(&container.Resolve<Engine::TaskOwner>(), &container.Resolve<Engine::Clock>());
}

void TimeLimitedViewUI::SetRoutines(Engine::TaskOwner* owner, const Engine::Clock* clock)
{
    _owner = owner;
    _clock = clock;
}

void TimeLimitedViewUI::Show(float time)
{
    if (_owner != nullptr)
        _owner->Start(Countdown(time));
}

Engine::Task<> TimeLimitedViewUI::Countdown(float time)
{
    Owner().SetActive(true);
    while (time >= 0.0f)
    {
        if (_timer != nullptr)
            _timer->SetText(Utils::TimeUtils::ToString(time));
        co_await Engine::NextFrame();
        time -= _clock->Frame().DeltaTime;
    }
    Owner().SetActive(false);
}
} // namespace UI
