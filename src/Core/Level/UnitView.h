#pragma once

#include "Engine/Component.h"
#include "Engine/Task.h"
#include "Utils/PathUtils.h"

namespace Engine
{
class Animator;
class Container;
class Transform;
} // namespace Engine

namespace Core::Level
{
// The walking body of a customer or a cashier: walks the level's paths at the speed it is given.
class UnitView : public Engine::Component
{
public:
    // Walking goes through the level's paths; pools and factories call this.
    void Inject(Engine::Container& container);

    // World units per second, read every frame of a walk.
    void SetSpeed(Utils::PathUtils::SpeedFunction speed) { _speed = std::move(speed); }
    // Walks to the target and turns to face its forward; done on arrival.
    Engine::Task<> MoveTo(Engine::Transform& target);

    Engine::Animator* GetAnimator() const { return _animator; }

protected:
    void Awake() override;

private:
    Engine::Animator* _animator = nullptr;
    Utils::PathUtils* _paths = nullptr;
    Utils::PathUtils::SpeedFunction _speed;
};
} // namespace Core::Level
