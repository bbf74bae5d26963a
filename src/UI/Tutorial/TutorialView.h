#pragma once

#include "Core/Level/Tutorial/ITutorialView.h"
#include "Engine/Behaviour.h"

#include <memory>

namespace Engine
{
class Button;
class Camera;
class ComponentRegistry;
class RectTransform;
class Transform;
} // namespace Engine

namespace UI
{
// The tutorial's pointer: a hand picture over the screen button the player should press (drawn
// above every other screen element) or over an object of the store (beneath the popups, so they
// cover it), bobbing while it shows. The view spans the canvas; the pointer is its child anchored
// at the bottom-left corner, with its pivot where the finger touches.
class TutorialView : public Engine::Behaviour, public Core::Level::Tutorial::ITutorialView
{
public:
    // Above a followed object, in canvas units.
    static constexpr Engine::Vector2 FOLLOW_OFFSET{0.0f, 50.0f};

    // Scene files: "pointer" (its rectangle), "canvas" (the canvas's rectangle), "hand" (the
    // picture inside the pointer that bobs), optional "bobHeight" (canvas units, default 24) and
    // "bobPeriod" (real seconds, default 0.8).
    static void Register(Engine::ComponentRegistry& registry);

    Engine::Task<> PointerTo(Engine::Button& target, Engine::Vector2 offset) override;
    void Follow(Engine::Transform& target) override;
    void UnFollow() override;

    // What the pointer shows now, for whoever plays by it: the button it waits on (null when none) and the
    // object it follows (null when none, or when that object is gone).
    bool IsPointerShown() const;
    Engine::Button* PointedButton() const { return _pointedButton; }
    Engine::Transform* FollowTarget() const;
    Engine::RectTransform* Pointer() const { return _pointer; }
    // What a scene file gives it; the pointer starts hidden.
    void SetViews(Engine::RectTransform* pointer, Engine::RectTransform* canvas, Engine::RectTransform* hand);
    // The main camera; found in the view's scene when it is created unless set.
    void SetCamera(Engine::Camera* camera) { _cam = camera; }

    void Update(const Engine::FrameTime& frame) override;

protected:
    void Awake() override;

private:
    void ShowPointer(bool shown);
    void PlaceOver(const Engine::Button& button, Engine::Vector2 offset);

    Engine::RectTransform* _pointer = nullptr;
    Engine::RectTransform* _canvas = nullptr;
    Engine::RectTransform* _hand = nullptr;
    Engine::Camera* _cam = nullptr;
    Engine::Transform* _followTarget = nullptr;
    std::weak_ptr<const void> _followAlive;
    Engine::Button* _pointedButton = nullptr;
    Engine::Vector2 _pointedOffset;
    float _bobHeight = 24.0f;
    float _bobPeriod = 0.8f;
};
} // namespace UI
