/*
 * Shrinks a button's transform to 0.95 while it is pressed and sets it back to 1 in the other
 * states, on top of the engine button's own transition.
 */
#include "UI/ScalableButton.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/UiComponents.h"

namespace UI
{
void ScalableButton::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<ScalableButton>("ScalableButton", [](ScalableButton& button, Engine::ComponentParams& params)
                                      { Engine::UiComponents::ReadSelectable(button, params); });
}

void ScalableButton::DoStateTransition(SelectionState state, bool instant)
{
    Button::DoStateTransition(state, instant);
    if (!Owner().ActiveInHierarchy())
        return;
    // Set outright, not multiplied, so repeated presses do not add up.
    const float scale = state == SelectionState::Pressed ? PRESSED_SCALE : 1.0f;
    GetTransform().SetLocalScale({scale, scale, scale});
}

void ScalableButton::InstantClearState()
{
    Button::InstantClearState();
    // Also works on an inactive object, where DoStateTransition returns before it reaches the
    // scale.
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}
} // namespace UI
