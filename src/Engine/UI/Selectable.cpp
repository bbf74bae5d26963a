/*
 * Keeps the pointer, selection and interactable flags of a pressable element and turns them into
 * one visual state. Event methods and setters change their field first, then call
 * EvaluateAndTransitionToSelectionState, which works the state out afresh from the flags and hands
 * it to DoStateTransition. The alive token gates this: before OnEnable and after OnDisable a
 * change is stored but no look is applied, and OnEnable applies the state that results.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"

namespace Engine
{
namespace
{
// Alpha is scaled too: the default Disabled alpha of 0.502 with k at 0.5 gives 0.251.
Color Multiply(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
} // namespace

Selectable::Selectable() = default;

Selectable::~Selectable() = default;

void Selectable::SetInteractable(bool interactable)
{
    // Only the own switch is compared; under a group that forbids interaction the state stays
    // Disabled either way.
    if (_interactable == interactable)
        return;
    _interactable = interactable;
    EvaluateAndTransitionToSelectionState(false);
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(Owner()); }

void Selectable::SetTransition(Transition transition)
{
    _transition = transition;
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::SetColors(const ColorBlock& colors)
{
    _colors = colors;
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    _targetGraphic = graphic;
    // Marks even a null graphic as chosen, so Awake does not replace it with the object's own.
    _targetGraphicSet = true;
    EvaluateAndTransitionToSelectionState(true);
}

Selectable::SelectionState Selectable::CurrentSelectionState() const
{
    // The first match wins: a selected element held under the pointer is Pressed, and on release
    // it falls back to Selected rather than Highlighted.
    if (!IsInteractable())
        return SelectionState::Disabled;
    // Sliding off a held button releases its look; sliding back presses it again.
    if (_pointerDown && _pointerInside)
        return SelectionState::Pressed;
    if (_hasSelection)
        return SelectionState::Selected;
    if (_pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerEnter()
{
    _pointerInside = true;
    EvaluateAndTransitionToSelectionState(false);
}

void Selectable::OnPointerExit()
{
    _pointerInside = false;
    EvaluateAndTransitionToSelectionState(false);
}

void Selectable::OnPointerDown()
{
    _pointerDown = true;
    EvaluateAndTransitionToSelectionState(false);
}

void Selectable::OnPointerUp()
{
    _pointerDown = false;
    EvaluateAndTransitionToSelectionState(false);
}

void Selectable::OnSelect()
{
    _hasSelection = true;
    EvaluateAndTransitionToSelectionState(false);
}

void Selectable::OnDeselect()
{
    _hasSelection = false;
    EvaluateAndTransitionToSelectionState(false);
}

std::weak_ptr<Selectable> Selectable::WeakReference() const
{
    if (!_aliveToken)
        return {};
    // Shares the token's lifetime but points at this selectable.
    return std::shared_ptr<Selectable>(_aliveToken, const_cast<Selectable*>(this));
}

// The tint is set in one step either way, so instant has no effect here; a subclass that fades can
// use it.
void Selectable::DoStateTransition(SelectionState state, bool /*instant*/)
{
    if (_transition != Transition::ColorTint || _targetGraphic == nullptr)
        return;
    Color tint = _colors.Normal;
    switch (state)
    {
    case SelectionState::Normal:
        tint = _colors.Normal;
        break;
    case SelectionState::Highlighted:
        tint = _colors.Highlighted;
        break;
    case SelectionState::Pressed:
        tint = _colors.Pressed;
        break;
    case SelectionState::Selected:
        tint = _colors.Selected;
        break;
    case SelectionState::Disabled:
        tint = _colors.Disabled;
        break;
    }
    _targetGraphic->SetTintColor(Multiply(tint, _colors.ColorMultiplier));
}

// Sets the tint directly, because in OnDisable the token is already gone and a normal evaluation
// would do nothing.
void Selectable::InstantClearState()
{
    _pointerInside = false;
    _pointerDown = false;
    _hasSelection = false;
    if (_transition == Transition::ColorTint && _targetGraphic != nullptr)
        _targetGraphic->SetTintColor(Color::White());
}

void Selectable::Awake()
{
    if (!_targetGraphicSet)
        _targetGraphic = Owner().GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    // The token must exist before the evaluation below, which does nothing without it.
    _aliveToken = std::make_shared<int>(0);
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::OnDisable()
{
    _aliveToken.reset();
    InstantClearState();
}

void Selectable::OnDestroy() { _aliveToken.reset(); }

void Selectable::EvaluateAndTransitionToSelectionState(bool instant)
{
    // Only while enabled: an inactive button takes its look when it is enabled again.
    if (_aliveToken)
        DoStateTransition(CurrentSelectionState(), instant);
}
} // namespace Engine
