#pragma once

#include "Engine/Vector2.h"

#include <vector>

namespace Engine::Backend
{
// How a filled picture shows part of itself: a bar growing across or up, or a clock sweep.
enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial360,
};

// Where the fill starts: Left or Right for Horizontal, Bottom or Top for Vertical, and the side
// the sweep starts at (from the centre) for Radial360.
enum class FillOrigin
{
    Left,
    Right,
    Bottom,
    Top,
};

// The filled part of a unit square (0..1 both ways, y up), as triangles; the caller maps the
// square onto both the screen rectangle and the picture's texture rectangle.
class FillGeometry
{
public:
    // amount is clamped to 0..1; clockwise only matters for Radial360.
    static std::vector<Vector2> Build(FillMethod method, FillOrigin origin, float amount, bool clockwise);
};
} // namespace Engine::Backend
