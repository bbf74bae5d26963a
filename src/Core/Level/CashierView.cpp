/*
 * Connects a cashier's body to its scene objects and switches its effects. The active flag of the
 * sleeping particles is itself the record of being asleep, with no second field to keep in step.
 * Instant and perfect effects are played once per call, while the boost effect stays on until it
 * is switched off.
 */
#include "Core/Level/CashierView.h"

#include "Core/Level/Animal.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/ParticleEffect.h"

namespace Core::Level
{
void CashierView::Register(Engine::ComponentRegistry& registry)
{
    // The class dereferences these pointers directly, so the scene must supply every one.
    registry.Register<CashierView>("CashierView",
                                   [](CashierView& view, Engine::ComponentParams& params)
                                   {
                                       params.Reference("hands", view._hands);
                                       params.Reference("hat", view._hat);
                                       params.Reference("hand", view._hand);
                                       params.Reference("sleepingParticles", view._sleepingParticles);
                                       params.Reference("instantEffect", view._instantEffect);
                                       params.Reference("perfectEffect", view._perfectEffect);
                                       params.Reference("boostEffect", view._boostEffect);
                                   });
}

void CashierView::TryToSleep()
{
    if (!_sleepingParticles->ActiveSelf())
        _sleepingParticles->SetActive(true);
}

void CashierView::WakeUp() { _sleepingParticles->SetActive(false); }

bool CashierView::IsSleeping() const { return _sleepingParticles->ActiveSelf(); }

void CashierView::PlayInstantFX() { _instantEffect->Play(); }

void CashierView::PlayPerfectFX() { _perfectEffect->Play(); }

void CashierView::ActiveBoostFX(bool isActive) { _boostEffect->SetActive(isActive); }

void CashierView::TakeAnimal(Animal& animal)
{
    Engine::Transform& pet = animal.GetTransform();
    // Parented first, because the local values that follow are relative to the hands; they replace
    // the pose the pet had before.
    pet.SetParent(_hands, false);
    pet.SetLocalPosition(Engine::Vector3::Zero());
    pet.SetLocalRotation(Engine::Quaternion::Identity());
    pet.SetLocalScale(Engine::Vector3::One());
}
} // namespace Core::Level
