#pragma once

#include "Engine/Event.h"
#include "Engine/UI/Selectable.h"

namespace Engine
{
// A selectable that raises OnClick when it is pressed and released under the same pointer while
// it is active and interactable.
class Button : public Selectable
{
public:
    Event<> OnClick;

    void OnPointerClick() override;
};
} // namespace Engine
