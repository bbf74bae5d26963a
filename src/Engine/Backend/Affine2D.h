#pragma once

#include "Engine/Vector2.h"

namespace Engine::Backend
{
// A 2D affine map for screen elements that are moved, turned or scaled (x' = A x + C y + Tx,
// y' = B x + D y + Ty).
struct Affine2D
{
    float A = 1.0f;
    float B = 0.0f;
    float C = 0.0f;
    float D = 1.0f;
    float Tx = 0.0f;
    float Ty = 0.0f;

    static Affine2D Translate(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static Affine2D Scale(Vector2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    // Counter-clockwise by degrees, about the origin.
    static Affine2D Rotate(float degrees);
    // Scales and turns about a pivot point, then moves: the usual screen-element transform.
    static Affine2D AroundPivot(Vector2 pivot, float degrees, Vector2 scale, Vector2 translation);

    Vector2 Apply(Vector2 p) const { return {A * p.x + C * p.y + Tx, B * p.x + D * p.y + Ty}; }
    // This after o: (this * o).Apply(p) == Apply(o.Apply(p)).
    Affine2D operator*(const Affine2D& o) const;
};
} // namespace Engine::Backend
