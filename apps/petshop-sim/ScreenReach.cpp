/*
 * Tests the centre of a part with the event system's raycast and hands the point back only when
 * the first hit belongs to that part. Null or inactive parts, and parts without a rectangle, are
 * turned away before the cast.
 */
#include "petshop-sim/ScreenReach.h"

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RaycastResult.h"
#include "Engine/UI/RectTransform.h"

#include <vector>

namespace Sim
{
namespace
{
bool IsWithin(const Engine::GameObject* object, const Engine::GameObject& root)
{
    for (const Engine::Transform* t = object != nullptr ? &object->GetTransform() : nullptr; t != nullptr;
         t = t->Parent())
        if (&t->Owner() == &root)
            return true;
    return false;
}
} // namespace

std::optional<Engine::Vector2> ReachablePoint(const Engine::Component* part)
{
    if (part == nullptr || !part->Owner().ActiveInHierarchy())
        return std::nullopt;
    const auto* rect = part->Owner().GetComponent<Engine::RectTransform>();
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    if (rect == nullptr || events == nullptr)
        return std::nullopt;
    const Engine::Vector2 center = rect->ScreenRect().Center();
    std::vector<Engine::RaycastResult> hits;
    events->Raycast(center, hits);
    // The object hit may be a child of the part, so descendants count as the part; no hit, or one
    // elsewhere, gives no point.
    if (hits.empty() || !IsWithin(hits.front().Object, part->Owner()))
        return std::nullopt;
    return center;
}
} // namespace Sim
