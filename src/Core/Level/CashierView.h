#pragma once

#include "Core/Level/UnitView.h"

namespace Engine
{
class ComponentRegistry;
class GameObject;
class ParticleEffect;
} // namespace Engine

namespace Core::Level
{
class Animal;

// A cashier's body: the hands that carry pets, the roots its equipment hangs on, and its effects.
class CashierView : public UnitView
{
public:
    // Scene files: "hands", "hat", "hand" (transforms), "sleepingParticles", "boostEffect"
    // (objects), "instantEffect", "perfectEffect" (particle effects); all required.
    static void Register(Engine::ComponentRegistry& registry);

    // Idle look: shows the sleeping particles unless they show already; waking hides them.
    void TryToSleep();
    void WakeUp();
    bool IsSleeping() const;

    void PlayInstantFX();
    void PlayPerfectFX();
    void ActiveBoostFX(bool isActive);

    // Carries the pet: it hangs from the hands, unturned and unscaled.
    void TakeAnimal(Animal& animal);

    Engine::Transform& Hands() const { return *_hands; }
    // Where the worn hat and hand item are attached.
    Engine::Transform& Hat() const { return *_hat; }
    Engine::Transform& Hand() const { return *_hand; }

private:
    Engine::Transform* _hands = nullptr;
    Engine::Transform* _hat = nullptr;
    Engine::Transform* _hand = nullptr;
    Engine::GameObject* _sleepingParticles = nullptr;
    Engine::ParticleEffect* _instantEffect = nullptr;
    Engine::ParticleEffect* _perfectEffect = nullptr;
    Engine::GameObject* _boostEffect = nullptr;
};
} // namespace Core::Level
