#pragma once

#include "Engine/LayerMask.h"
#include "Engine/Ray.h"
#include "Engine/RaycastHit.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Engine
{
class GameObject;
class Scene;

// Ray casts against the box colliders of a set of open scenes. The owner (a level, a test) lists
// the scenes; colliders are found by walking them at each cast, so nothing has to be registered
// and nothing goes stale when objects are created, moved, deactivated or destroyed.
class Physics
{
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    Physics() = default;
    explicit Physics(std::vector<const Scene*> scenes) : _scenes(std::move(scenes)) {}

    // The scenes searched, in order.
    void AddScene(const Scene& scene);
    void RemoveScene(const Scene& scene);
    const std::vector<const Scene*>& Scenes() const { return _scenes; }

    // The nearest enabled collider on an object active in the hierarchy whose layer is in the mask
    // that the ray enters within maxDistance. Equal distances go to the collider found first.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                      LayerMask layerMask = LayerMask::Everything()) const;

private:
    static void CastInto(const GameObject& object, const Ray& ray, float maxDistance, LayerMask layerMask,
                         std::optional<RaycastHit>& nearest);

    std::vector<const Scene*> _scenes;
};
} // namespace Engine
