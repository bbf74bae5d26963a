/*
 * Turns one held press into repeated clicks. The press arms a timer, the frame hook added in Awake
 * feeds Tick, and releasing or disabling disarms it, so all three handlers share _isHolding.
 */
#include "UI/HoldableButton.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/FrameTime.h"
#include "Engine/GameObject.h"
#include "UI/UpdateHook.h"

#include <algorithm>

namespace UI
{
void HoldableButton::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<HoldableButton>("HoldableButton", [](HoldableButton& button, Engine::ComponentParams& params)
                                      { ReadFields(button, params); });
}

void HoldableButton::Awake()
{
    TapButton::Awake();
    Owner().AddComponent<UpdateHook>([this](const Engine::FrameTime& frame) { Tick(frame.DeltaTime); });
}

void HoldableButton::OnPointerDown()
{
    TapButton::OnPointerDown();
    _holdTime = HOLD_START;
    _nextClickTime = FIRST_THRESHOLD;
    _isHolding = true;
}

void HoldableButton::OnPointerUp()
{
    TapButton::OnPointerUp();
    _isHolding = false;
}

void HoldableButton::OnDisable()
{
    TapButton::OnDisable();
    _isHolding = false;
}

void HoldableButton::Tick(float deltaTime)
{
    if (!_isHolding)
        return;
    _holdTime += deltaTime;
    // Time keeps adding up while the button is inactive or not interactable, so a held button
    // clicks on the first frame it can again.
    if (_holdTime > _nextClickTime && IsActiveAndEnabled() && IsInteractable())
    {
        // Starting from zero drops the overshoot, so one long frame gives one click and not
        // several.
        _holdTime = 0.0f;
        _nextClickTime = std::max(_nextClickTime - THRESHOLD_STEP, MIN_THRESHOLD);
        OnClick.Raise();
    }
}
} // namespace UI
