#pragma once

#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"

#include <optional>

namespace Engine
{
// A box in world space: a center, half extents along its own axes and the rotation of those axes.
struct OrientedBox
{
    // Where a line crosses a box, as distances along the line's direction from its origin.
    struct Span
    {
        float Enter;
        float Exit;
    };

    Vector3 Center{};
    Vector3 HalfExtents{0.5f, 0.5f, 0.5f};
    Quaternion Rotation{};

    // The whole line through origin along direction (both ways); nothing when it misses.
    std::optional<Span> IntersectLine(Vector3 origin, Vector3 direction) const;
};
} // namespace Engine
