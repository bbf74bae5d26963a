/*
 * Finds the nearest box collider along a ray by walking the object trees of the listed scenes
 * depth first. Raycast starts CastInto at each root with one shared result, and that result
 * shortens the ray for the colliders still to come. The scenes are held by address, so each must
 * stay alive while it is listed.
 */
#include "Engine/Physics.h"

#include "Engine/BoxCollider.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"

#include <algorithm>

namespace Engine
{
void Physics::AddScene(const Scene& scene)
{
    // A scene listed twice would be walked twice at every cast.
    if (std::find(_scenes.begin(), _scenes.end(), &scene) == _scenes.end())
        _scenes.push_back(&scene);
}

void Physics::RemoveScene(const Scene& scene) { std::erase(_scenes, &scene); }

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask) const
{
    std::optional<RaycastHit> nearest;
    // An empty mask can match no object, so the walk is skipped.
    if (layerMask == LayerMask::Nothing())
        return nearest;
    for (const Scene* scene : _scenes)
        for (const auto& root : scene->Roots())
            CastInto(*root, ray, maxDistance, layerMask, nearest);
    return nearest;
}

void Physics::CastInto(const GameObject& object, const Ray& ray, float maxDistance, LayerMask layerMask,
                       std::optional<RaycastHit>& nearest)
{
    // An inactive object hides its whole subtree.
    if (!object.ActiveSelf())
        return;
    // The layer test is cheap, so most objects never pay for a component lookup.
    if (layerMask.Contains(object.Layer()))
    {
        for (const auto& component : object.Components())
        {
            const auto* collider = dynamic_cast<const BoxCollider*>(component.get());
            if (collider == nullptr || !collider->Enabled())
                continue;
            // After a hit at distance 5, later colliders are tested only up to 5, and one at
            // exactly 5 does not replace it.
            const float limit = nearest ? nearest->Distance : maxDistance;
            if (auto hit = collider->Raycast(ray, limit); hit && (!nearest || hit->Distance < nearest->Distance))
                nearest = hit;
        }
    }
    // Children are searched even when this object's own layer is outside the mask.
    for (const auto& child : object.Children())
        CastInto(*child, ray, maxDistance, layerMask, nearest);
}
} // namespace Engine
