/*
 * Raises OnClick for a pointer click, unless the button is disabled or not interactable.
 */
#include "Engine/UI/Button.h"

namespace Engine
{
void Button::OnPointerClick()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    OnClick.Raise();
}
} // namespace Engine
