/*
 * Takes a production slot from hidden to usable and switches its animator and boost effect.
 * Unlocked reads the object's active state, while IsFree is a separate flag, so during the opening
 * animation a slot is already unlocked but cannot be taken yet.
 */
#include "Core/Level/MachineGrade.h"

#include "Engine/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/TweenManager.h"
#include "Engine/Wait.h"

namespace Core::Level
{
void MachineGrade::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<MachineGrade>("MachineGrade",
                                    [](MachineGrade& grade, Engine::ComponentParams& params)
                                    {
                                        params.Reference("executingPoint", grade._executingPoint);
                                        params.Reference("boostEffect", grade._boostEffect, false);
                                    });
}

void MachineGrade::Initialize()
{
    _isFree = false;
    Owner().SetActive(false);
    _animator = Owner().GetComponentInChildren<Engine::Animator>(true);
    // Comes after the animator lookup, since it disables the animator found there.
    StopProduce();
}

Engine::Task<> MachineGrade::Unlock(bool withAnim)
{
    Owner().SetActive(true);
    if (withAnim && _tweens != nullptr)
    {
        Engine::Transform& transform = GetTransform();
        // Kept before the scale is zeroed: it is both the tween's target and the value restored
        // afterwards.
        const Engine::Vector3 scale = transform.LocalScale();
        transform.SetLocalScale({0.0f, 0.0f, 0.0f});
        Engine::Tween grow = _tweens->Scale(transform, scale, APPEAR_DURATION);
        co_await Engine::WaitWhile([grow] { return grow.IsActive(); });
        // Guarantees the full size even if the tween stopped before reaching it.
        transform.SetLocalScale(scale);
        co_await Engine::Delay(SETTLE_DURATION);
    }
    // Reached without waiting when there is no animation or no tween manager; otherwise after
    // about 0.25 s of growth and 0.25 s of settling.
    _isFree = true;
}

void MachineGrade::PlayProduce()
{
    if (_animator != nullptr)
        _animator->SetEnabled(true);
}

void MachineGrade::StopProduce()
{
    if (_animator != nullptr)
        _animator->SetEnabled(false);
}

void MachineGrade::ActiveBoostFX(bool isActive)
{
    if (_boostEffect != nullptr)
        _boostEffect->SetActive(isActive);
}

bool MachineGrade::Unlocked() const { return Owner().ActiveSelf(); }
} // namespace Core::Level
