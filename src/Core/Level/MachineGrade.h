#pragma once

#include "Core/Level/ClickableView.h"
#include "Engine/Task.h"

namespace Engine
{
class Animator;
class ComponentRegistry;
class GameObject;
class TweenManager;
class Transform;
} // namespace Engine

namespace Core::Level
{
// A production slot of a machine: hidden until opened, then free or held by one cashier.
class MachineGrade : public ClickableView
{
public:
    static constexpr float APPEAR_DURATION = 0.25f;
    static constexpr double SETTLE_DURATION = 0.25;

    // Scene files: "executingPoint" (transform, required), "boostEffect" (object, optional).
    static void Register(Engine::ComponentRegistry& registry);

    void SetTweens(Engine::TweenManager& tweens) { _tweens = &tweens; }

    // Hidden, not free, not producing.
    void Initialize();
    // Shows the slot; with the animation it grows in and settles before it is free.
    Engine::Task<> Unlock(bool withAnim);
    void Take() { _isFree = false; }
    void Free() { _isFree = true; }
    void PlayProduce();
    void StopProduce();
    void ActiveBoostFX(bool isActive);

    bool IsFree() const { return _isFree; }
    bool InBox() const { return _inBox; }
    void SetInBox(bool inBox) { _inBox = inBox; }
    bool Unlocked() const;
    Engine::Transform& ExecutingPoint() const { return *_executingPoint; }
    Engine::Animator* GetAnimator() const { return _animator; }

private:
    Engine::Transform* _executingPoint = nullptr;
    Engine::GameObject* _boostEffect = nullptr;
    Engine::Animator* _animator = nullptr;
    Engine::TweenManager* _tweens = nullptr;
    bool _isFree = false;
    bool _inBox = false;
};
} // namespace Core::Level
