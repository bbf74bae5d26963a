#pragma once

#include "Engine/UI/Button.h"

namespace Engine
{
class ComponentRegistry;
} // namespace Engine

namespace UI
{
// A button that shrinks a little while it is pressed.
class ScalableButton : public Engine::Button
{
public:
    static constexpr float PRESSED_SCALE = 0.95f;

    // Scene files: the engine button's "interactable" and "transition".
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
    void InstantClearState() override;
};
} // namespace UI
