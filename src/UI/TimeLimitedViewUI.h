#pragma once

#include "Core/Level/ITimeLimitedView.h"
#include "Engine/Component.h"
#include "Engine/Vector2.h"
#include "UI/LabelPlacement.h"

namespace Engine
{
class Camera;
class ComponentRegistry;
struct FrameTime;
class Text;
class Transform;
} // namespace Engine

namespace UI
{
// The countdown over a figure that stays for a limited time (the investor, the loot-box gift):
// hidden when created; Show(time) makes it visible and counts the game seconds down as clock text
// once a frame, showing its last value at 0 and hiding in the frame after the time has passed below
// 0. A second Show starts over; Hide ends it at once. Given a figure, it hangs over it as the
// floating labels do (three levels below the canvas).
class TimeLimitedViewUI final : public Engine::Component, public Core::Level::ITimeLimitedView
{
public:
    // Scene files: "timer" (a text), "offset" (canvas units above the figure's foot, optional).
    static void Register(Engine::ComponentRegistry& registry);

    void SetTimer(Engine::Text* timer) { _timer = timer; }
    void SetOffset(Engine::Vector2 offset) { _offset = offset; }
    // The store's camera; found in the label's scene on the first follow unless set.
    void SetCamera(Engine::Camera* camera) { _cam = camera; }
    void Show(float time);
    void Show(float time, const Engine::Transform* target) override;
    void Hide() override;

private:
    void Awake() override;
    void Update(const Engine::FrameTime& frame);
    void Follow();

    Engine::Text* _timer = nullptr;
    Engine::Vector2 _offset;
    float _remaining = 0.0f;
    const Engine::Transform* _target = nullptr;
    Engine::Camera* _cam = nullptr;
    LabelPlacement _placement;
};
} // namespace UI
