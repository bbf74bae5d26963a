#pragma once

#include "Engine/Component.h"

namespace Engine
{
class ComponentRegistry;
class GameObject;
class Transform;
} // namespace Engine

namespace Core::Level
{
// A seat of the floor: customers stand at its own transform, cashiers at its order point, and
// tips are left on its tips point.
class SeatView : public Engine::Component
{
public:
    // Scene files: "orderPoint", "tipsPoint" (required paths), "isUnlockedByDefault" (false), and the looks of a
    // locked and an open seat, "lockedState" and "unlockedState" (optional paths).
    static void Register(Engine::ComponentRegistry& registry);

    // Shows the open seat's look or the locked one's.
    void ShowUnlocked(bool unlocked);

    Engine::Transform& CustomerPoint() const { return GetTransform(); }
    Engine::Transform& OrderPoint() const { return *_orderPoint; }
    Engine::Transform& TipsPoint() const { return *_tipsPoint; }
    bool IsUnlockedByDefault() const { return _isUnlockedByDefault; }

private:
    Engine::Transform* _orderPoint = nullptr;
    Engine::Transform* _tipsPoint = nullptr;
    bool _isUnlockedByDefault = false;
    Engine::GameObject* _lockedState = nullptr;
    Engine::GameObject* _unlockedState = nullptr;
};
} // namespace Core::Level
