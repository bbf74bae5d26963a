/*
 * Builds and composes 2D affine maps, with products applied from right to left.
 */
#include "Engine/Backend/Affine2D.h"

#include "Engine/Mathf.h"

#include <cmath>

namespace Engine::Backend
{
Affine2D Affine2D::Rotate(float degrees)
{
    const float c = std::cos(degrees * Mathf::DEG_TO_RAD);
    const float s = std::sin(degrees * Mathf::DEG_TO_RAD);
    // A turn of 90 degrees sends (1, 0) to about (0, 1).
    return {c, s, -s, c, 0.0f, 0.0f};
}

Affine2D Affine2D::AroundPivot(Vector2 pivot, float degrees, Vector2 scale, Vector2 translation)
{
    // The rightmost map acts first: pivot to the origin, scale, turn, then back with the move
    // added.
    return Translate(pivot + translation) * Rotate(degrees) * Scale(scale) * Translate(-pivot);
}

Affine2D Affine2D::operator*(const Affine2D& o) const
{
    return {A * o.A + C * o.B, B * o.A + D * o.B,        A * o.C + C * o.D,
            B * o.C + D * o.D, A * o.Tx + C * o.Ty + Tx, B * o.Tx + D * o.Ty + Ty};
}
} // namespace Engine::Backend
