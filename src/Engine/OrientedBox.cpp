#include "Engine/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine
{
std::optional<OrientedBox::Span> OrientedBox::IntersectLine(Vector3 origin, Vector3 direction) const
{
    // Slab test in the box's own frame, where it is axis-aligned around the origin.
    const Quaternion toLocal = Quaternion::Inverse(Rotation.Normalized());
    const Vector3 o = toLocal * (origin - Center);
    const Vector3 d = toLocal * direction;
    const float os[3] = {o.x, o.y, o.z};
    const float ds[3] = {d.x, d.y, d.z};
    const float hs[3] = {std::fabs(HalfExtents.x), std::fabs(HalfExtents.y), std::fabs(HalfExtents.z)};

    Span span{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::fabs(ds[axis]) < 1e-9f)
        {
            // Parallel to this pair of faces: inside the slab all along, or never.
            if (std::fabs(os[axis]) > hs[axis])
                return std::nullopt;
            continue;
        }
        float t1 = (-hs[axis] - os[axis]) / ds[axis];
        float t2 = (hs[axis] - os[axis]) / ds[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        span.Enter = std::max(span.Enter, t1);
        span.Exit = std::min(span.Exit, t2);
        if (span.Enter > span.Exit)
            return std::nullopt;
    }
    return span;
}
} // namespace Engine
