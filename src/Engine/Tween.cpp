/*
 * Forwards calls on a tween handle to the manager's slot that holds the tween's state. Each call
 * looks the slot up afresh by index and generation, and no slot pointer is kept in the handle.
 * When there is no manager or no matching slot, setters change nothing and getters report zero or
 * inactive.
 */
#include "Engine/Tween.h"

#include "Engine/GameObject.h"
#include "Engine/TweenManager.h"

#include <cmath>

namespace Engine
{
bool Tween::IsActive() const
{
    if (_manager == nullptr)
        return false;
    const auto* slot = _manager->Find(_index, _generation);
    // A slot may still be found after its tween has ended, so the status decides.
    return slot != nullptr && slot->Status == TweenManager::State::Alive;
}

// Unlike IsActive this does not ask for the status, so it also answers for an ended tween whose
// slot is still found.
float Tween::Duration() const
{
    const auto* slot = _manager != nullptr ? _manager->Find(_index, _generation) : nullptr;
    return slot != nullptr ? slot->Duration : 0.0f;
}

float Tween::Elapsed() const
{
    const auto* slot = _manager != nullptr ? _manager->Find(_index, _generation) : nullptr;
    return slot != nullptr ? slot->Elapsed : 0.0f;
}

Tween& Tween::SetEase(Ease ease)
{
    if (auto* slot = _manager != nullptr ? _manager->Find(_index, _generation) : nullptr)
        slot->Curve = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    // Negative, infinite and NaN delays all become no delay.
    if (auto* slot = _manager != nullptr ? _manager->Find(_index, _generation) : nullptr)
        slot->Delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled)
{
    if (auto* slot = _manager != nullptr ? _manager->Find(_index, _generation) : nullptr)
        slot->Unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const void* target)
{
    if (auto* slot = _manager != nullptr ? _manager->Find(_index, _generation) : nullptr)
        slot->Target = target;
    return *this;
}

Tween& Tween::SetLink(const GameObject& object)
{
    if (auto* slot = _manager != nullptr ? _manager->Find(_index, _generation) : nullptr)
    {
        slot->Link = object.Lifetime();
        slot->Linked = true;
    }
    return *this;
}

// Holds one callback: a later call replaces the earlier one.
Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (auto* slot = _manager != nullptr ? _manager->Find(_index, _generation) : nullptr)
        slot->Completed = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (auto* slot = _manager != nullptr ? _manager->Find(_index, _generation) : nullptr)
        slot->Updated = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete)
{
    if (_manager == nullptr)
        return;
    auto* slot = _manager->Find(_index, _generation);
    // Once the slot has left Alive, another Kill does nothing, so completing cannot be repeated
    // through the handle.
    if (slot == nullptr || slot->Status != TweenManager::State::Alive)
        return;
    // Ended alone, a tween inside a sequence leaves a gap there; the sequence plays on.
    if (complete)
        _manager->CompleteSlot(_index);
    else
        _manager->KillSlot(_index);
}
} // namespace Engine
