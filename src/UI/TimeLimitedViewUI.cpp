/*
 * Counts a time down on a text and, given a target, keeps its own rectangle over it. Awake adds
 * the hook that drives Update and hides the object; Show stores the time and target and makes it
 * visible. Update then lowers the time, and either hides the object or refreshes the text and the
 * position.
 */
#include "UI/TimeLimitedViewUI.h"

#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/FrameTime.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "UI/UpdateHook.h"
#include "Utils/RectTransformExtension.h"
#include "Utils/TimeUtils.h"

namespace UI
{
void TimeLimitedViewUI::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<TimeLimitedViewUI>("TimeLimitedViewUI",
                                         [](TimeLimitedViewUI& view, Engine::ComponentParams& params)
                                         {
                                             params.Reference("timer", view._timer);
                                             view._offset = params.Get<Engine::Vector2>("offset", view._offset);
                                         });
}

void TimeLimitedViewUI::Awake()
{
    Owner().AddComponent<UpdateHook>([this](const Engine::FrameTime& frame) { Update(frame); });
    Owner().SetActive(false);
}

// The null target also drops one left from an earlier Show, so the view stops following.
void TimeLimitedViewUI::Show(float time) { Show(time, nullptr); }

void TimeLimitedViewUI::Show(float time, const Engine::Transform* target)
{
    _target = target;
    _remaining = time;
    if (_timer != nullptr)
        _timer->SetText(Utils::TimeUtils::ToString(time));
    Owner().SetActive(true);
    // Placed at once, not first in the next Update, so it does not appear at its old position.
    Follow();
}

void TimeLimitedViewUI::Hide() { Owner().SetActive(false); }

void TimeLimitedViewUI::Update(const Engine::FrameTime& frame)
{
    // With 0.01 s left, a frame of 0.02 s gives -0.01 and hides the view; exactly 0 is still
    // shown.
    _remaining -= frame.DeltaTime;
    // The clock text is never asked for a time below 0.
    if (_remaining < 0.0f)
    {
        Hide();
        return;
    }
    if (_timer != nullptr)
        _timer->SetText(Utils::TimeUtils::ToString(_remaining));
    Follow();
}

void TimeLimitedViewUI::Follow()
{
    if (_target == nullptr)
        return;
    // Found once and then reused. If nothing is found, the next call tries again.
    if (_cam == nullptr)
        _cam = LabelPlacement::FindCamera(Owner());
    _placement.Refresh(Owner());
    if (_placement.Rect() != nullptr && _placement.Canvas() != nullptr && _cam != nullptr)
        Utils::RectTransformExtension::Follow(*_placement.Rect(), *_target, *_placement.Canvas(), *_cam, _offset);
}
} // namespace UI
