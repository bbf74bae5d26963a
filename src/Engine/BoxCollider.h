#pragma once

#include "Engine/Component.h"
#include "Engine/OrientedBox.h"
#include "Engine/Ray.h"
#include "Engine/RaycastHit.h"
#include "Engine/Vector3.h"

#include <optional>

namespace Engine
{
class ComponentRegistry;

// A box for ray casts: center and size in the object's local space, turned by the object's world
// rotation and stretched by its lossy scale.
class BoxCollider : public Component
{
public:
    // Scene files: "center" ([0, 0, 0]) and "size" ([1, 1, 1]), in local space.
    static void Register(ComponentRegistry& registry);

    BoxCollider() = default;
    BoxCollider(Vector3 center, Vector3 size) : _center(center), _size(size) {}

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }

    // A disabled collider is skipped by ray casts even while its object is active.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // The box in world space.
    Vector3 WorldCenter() const;
    Vector3 WorldHalfExtents() const;
    OrientedBox WorldBox() const;

    // Where the ray enters this box within maxDistance; nothing when the origin is inside the box,
    // so a ray cast never reports the collider it starts in.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

private:
    Vector3 _center{};
    Vector3 _size = Vector3::One();
    bool _enabled = true;
};
} // namespace Engine
