/*
 * Runs a timed ring over a unit: ShowProgress makes the label visible, a tween drives the fill,
 * and the tween's completion hides the label again.
 */
#include "UI/CashierUI.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/TweenManager.h"
#include "Engine/UI/Image.h"

namespace UI
{
void CashierUI::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<CashierUI>("CashierUI",
                                 [](CashierUI& label, Engine::ComponentParams& params)
                                 {
                                     ReadFields(label, params);
                                     params.Reference("fill", label._fill);
                                 });
}

void CashierUI::Inject(Engine::Container& container) { _tweens = container.TryResolve<Engine::TweenManager>(); }

void CashierUI::ShowProgress(float time)
{
    Show();
    Engine::Image* fill = _fill;
    if (_tweens == nullptr)
    {
        if (fill != nullptr)
            fill->SetFillAmount(1.0f);
        return;
    }
    // The fill passes 1 slightly before the end: with a time of 4.1 seconds it is full at 4.0, and
    // the last 0.1 holds it there before Hide. The link ties the tween to this object, which the
    // completion callback uses.
    _tweens
        ->Float(0.0f, RING_END, time,
                [fill](float value)
                {
                    if (fill != nullptr)
                        fill->SetFillAmount(value);
                })
        .SetEase(Engine::Ease::Linear)
        .SetLink(Owner())
        .OnComplete([this] { Hide(); });
}
} // namespace UI
