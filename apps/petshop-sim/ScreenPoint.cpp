/*
 * Finds whether a press at the middle of a screen part would land on it, by casting a ray there
 * and asking whether the first object hit belongs to the part. A hidden part, one without a
 * rectangle, or a missing event system gives no point.
 */
#include "petshop-sim/ScreenPoint.h"

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RaycastResult.h"
#include "Engine/UI/RectTransform.h"

#include <cmath>
#include <vector>

namespace Sim
{
bool ScreenPoint::IsWithin(const Engine::GameObject* object, const Engine::GameObject& root)
{
    // Climbs from the object itself through its parents; a null object lies within nothing.
    for (const Engine::Transform* t = object != nullptr ? &object->GetTransform() : nullptr; t != nullptr;
         t = t->Parent())
        if (&t->Owner() == &root)
            return true;
    return false;
}

std::optional<Engine::Vector2> ScreenPoint::Reachable(const Engine::Component* part)
{
    if (part == nullptr || !part->Owner().ActiveInHierarchy())
        return std::nullopt;
    const auto* rect = part->Owner().GetComponent<Engine::RectTransform>();
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    if (rect == nullptr || events == nullptr)
        return std::nullopt;
    const Engine::Vector2 center = rect->ScreenRect().Center();
    // NaN or infinity is no place to cast at.
    if (!std::isfinite(center.x) || !std::isfinite(center.y))
        return std::nullopt;
    std::vector<Engine::RaycastResult> hits;
    events->Raycast(center, hits);
    if (hits.empty() || !IsWithin(hits.front().Object, part->Owner()))
        return std::nullopt;
    return center;
}
} // namespace Sim
