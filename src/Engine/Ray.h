#pragma once

#include "Engine/Vector3.h"

namespace Engine
{
// A half-line from an origin along a unit direction (a zero direction stays zero and hits nothing).
struct Ray
{
    Vector3 Origin{};
    Vector3 Direction = Vector3::Forward();

    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : Origin(origin), Direction(direction.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};
} // namespace Engine
