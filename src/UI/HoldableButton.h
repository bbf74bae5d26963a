#pragma once

#include "UI/TapButton.h"

namespace Engine
{
class ComponentRegistry;
struct FrameTime;
} // namespace Engine

namespace UI
{
// A tap button that clicks again and again while it is held: 0.15 s after the press, then after
// 0.55, 0.35 and 0.15 s, then every 0.05 s, at most once a frame. The click on release comes too.
class HoldableButton : public TapButton
{
public:
    static constexpr float MIN_THRESHOLD = 0.05f;
    static constexpr float HOLD_START = 0.6f;
    static constexpr float FIRST_THRESHOLD = 0.75f;
    static constexpr float THRESHOLD_STEP = 0.2f;

    // Scene files: as TapButton.
    static void Register(Engine::ComponentRegistry& registry);

    bool IsHolding() const { return _isHolding; }

    void OnPointerDown() override;
    void OnPointerUp() override;

    // One frame of holding, in game seconds; an UpdateHook on the object calls it.
    void Tick(float deltaTime);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    float _holdTime = 0.0f;
    bool _isHolding = false;
    float _nextClickTime = 0.0f;
};
} // namespace UI
