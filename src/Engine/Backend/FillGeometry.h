#pragma once

#include "Engine/Vector2.h"

#include <vector>

namespace Engine::Backend
{
// How a filled picture shows part of itself: a bar growing across or up, or a clock sweep about
// a corner (a quarter turn), the middle of a side (a half turn) or the centre (a whole turn).
enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360,
};

// Where the fill starts: Left or Right for Horizontal, Bottom or Top for Vertical, the corner the
// sweep turns about for Radial90, the side it turns about for Radial180, and the side the sweep
// starts at (from the centre) for Radial360. An origin that does not fit the method counts as
// the method's first one (Left, Bottom, BottomLeft).
enum class FillOrigin
{
    Left,
    Right,
    Bottom,
    Top,
    BottomLeft,
    TopLeft,
    TopRight,
    BottomRight,
};

// The filled part of a unit square (0..1 both ways, y up), as triangles; the caller maps the
// square onto both the screen rectangle and the picture's texture rectangle.
class FillGeometry
{
public:
    // amount is clamped to 0..1; clockwise only matters for the radial methods. Turning clockwise,
    // a quarter or half sweep starts at the counter-clockwise end of its range (about the
    // bottom-left corner: up the left side); turning counter-clockwise, at the other end.
    static std::vector<Vector2> Build(FillMethod method, FillOrigin origin, float amount, bool clockwise);
};
} // namespace Engine::Backend
