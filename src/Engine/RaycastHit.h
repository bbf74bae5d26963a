#pragma once

#include "Engine/Vector3.h"

namespace Engine
{
class BoxCollider;

// Where a ray met a collider.
struct RaycastHit
{
    BoxCollider* Collider = nullptr;
    Vector3 Point{};
    float Distance = 0.0f; // along the ray from its origin
};
} // namespace Engine
