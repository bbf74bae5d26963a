/*
 * Derives a world-space oriented box from the local center and size whenever asked, and casts rays
 * against it.
 */
#include "Engine/BoxCollider.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Transform.h"

#include <cmath>

namespace Engine
{
void BoxCollider::Register(ComponentRegistry& registry)
{
    registry.Register<BoxCollider>("BoxCollider",
                                   [](BoxCollider& collider, ComponentParams& params)
                                   {
                                       collider.SetCenter(params.Get<Vector3>("center", Vector3{}));
                                       collider.SetSize(params.Get<Vector3>("size", Vector3::One()));
                                   });
}

Vector3 BoxCollider::WorldCenter() const { return GetTransform().TransformPoint(_center); }

Vector3 BoxCollider::WorldHalfExtents() const
{
    const Vector3 s = Vector3::Scale(_size, GetTransform().LossyScale());
    // Taking absolute values keeps the extents positive under a mirrored scale: size 2 at scale -3
    // gives -6, so a half extent of 3.
    return {std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
}

OrientedBox BoxCollider::WorldBox() const { return {WorldCenter(), WorldHalfExtents(), GetTransform().Rotation()}; }

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const
{
    const Vector3 direction = ray.Direction.Normalized();
    // The negated comparison also turns away a NaN distance, which a plain less-than test would
    // let through.
    if (direction.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f))
        return std::nullopt;
    const auto span = WorldBox().IntersectLine(ray.Origin, direction);
    // The direction has unit length, so Enter is a world distance. It is negative when the origin
    // is inside the box or the box lies behind it.
    if (!span || span->Enter < 0.0f || span->Enter > maxDistance)
        return std::nullopt;

    RaycastHit hit;
    hit.Collider = const_cast<BoxCollider*>(this);
    hit.Distance = span->Enter;
    hit.Point = ray.Origin + direction * span->Enter;
    return hit;
}
} // namespace Engine
