/*
 * Checks the triangles FillGeometry::Build makes for a partly filled unit square, with x to the
 * right and y upwards. Build returns a flat list of points, three to a triangle, and the tests
 * measure it rather than compare vertices, so the square may be cut up in another way without
 * breaking them. Area tells how much is covered and BoundsOf tells where. Where two different
 * shapes share both, the last test also asks whether a chosen point is covered.
 */
#include "Engine/Backend/FillGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Engine;
using namespace Engine::Backend;

namespace
{
// Half the cross product of two edges is a triangle's area, and fabs makes the winding irrelevant.
// Overlapping triangles are counted twice, so a sweep that covers a part of the square again shows
// up as too large an area. An empty list gives 0.
float Area(const std::vector<Vector2>& triangles)
{
    float area = 0.0f;
    // Writing i + 2 < size, not i < size - 2, keeps the unsigned size from wrapping round on an
    // empty list.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const Vector2 a = triangles[i + 1] - triangles[i];
        const Vector2 b = triangles[i + 2] - triangles[i];
        area += std::fabs(a.x * b.y - a.y * b.x) / 2.0f;
    }
    return area;
}

// The bounding box of the filled part.
struct Bounds
{
    // The box starts inside out, so the first point replaces all four sides. For an empty list it
    // stays that way, and a comparison with an expected box then fails.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Bounds BoundsOf(const std::vector<Vector2>& points)
{
    Bounds b;
    for (Vector2 p : points)
    {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}
} // namespace

TEST(FillGeometry, BarsCoverTheAmountFromTheirOrigin)
{
    struct Case
    {
        FillMethod method;
        FillOrigin origin;
        float amount;
        Bounds bounds;
    };
    // y grows upwards: 0.6 from the top leaves the lowest 0.4 empty, so that box runs from y = 0.4
    // to 1.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.3f, {0, 0, 0.3f, 1}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.3f, {0.7f, 0, 1, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.6f, {0, 0, 1, 0.6f}},
        {FillMethod::Vertical, FillOrigin::Top, 0.6f, {0, 0.4f, 1, 1}},
        // Amounts outside 0..1 are clamped.
        {FillMethod::Horizontal, FillOrigin::Left, 1.7f, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(static_cast<int>(c.origin)));
        const auto triangles = FillGeometry::Build(c.method, c.origin, c.amount, true);
        const Bounds b = BoundsOf(triangles);
        EXPECT_NEAR(b.x0, c.bounds.x0, 1e-6f);
        EXPECT_NEAR(b.y0, c.bounds.y0, 1e-6f);
        EXPECT_NEAR(b.x1, c.bounds.x1, 1e-6f);
        EXPECT_NEAR(b.y1, c.bounds.y1, 1e-6f);
        // Together with the bounds this shows a full rectangle: a hole would make the area smaller
        // than the box, an overlap larger.
        EXPECT_NEAR(Area(triangles), (c.bounds.x1 - c.bounds.x0) * (c.bounds.y1 - c.bounds.y0), 1e-5f);
    }
    // An amount of nothing, or less than nothing, must give no triangles at all rather than flat
    // ones with no area.
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360})
    {
        EXPECT_TRUE(FillGeometry::Build(method, FillOrigin::Top, 0.0f, true).empty());
        EXPECT_TRUE(FillGeometry::Build(method, FillOrigin::Top, -0.5f, true).empty());
    }
}

TEST(FillGeometry, RadialSweepCoversTheSweptPartOfTheSquare)
{
    // From the centre, a sweep up to a corner covers its share of the square exactly; one that
    // stops short of a corner covers a triangle of 0.125 tan(angle past the last side's middle).
    const float tan22 = std::tan(22.5f * 3.14159265f / 180.0f);
    struct Case
    {
        float amount;
        float area;
    };
    // The amount is a share of the full turn, so 1/16 is 22.5 degrees: a triangle with legs 0.5
    // and 0.5 tan(22.5), about 0.0518. The last case is 67.5 degrees: 0.125 up to the corner, then
    // 0.125 - 0.0518 = 0.0732 beyond it, about 0.198 in all.
    const Case cases[] = {
        {1.0f / 16, 0.125f * tan22},
        {0.125f, 0.125f},
        {0.25f, 0.25f},
        {0.5f, 0.5f},
        {0.75f, 0.75f},
        {1.0f, 1.0f},
        {0.125f + 1.0f / 16, 0.125f + (0.125f - 0.125f * tan22)},
    };
    // The square looks the same from each of its four sides and in a mirror, so a single table of
    // areas holds for all eight pairs of origin and direction.
    for (FillOrigin origin : {FillOrigin::Top, FillOrigin::Right, FillOrigin::Bottom, FillOrigin::Left})
        for (bool clockwise : {true, false})
            for (const Case& c : cases)
            {
                const auto triangles = FillGeometry::Build(FillMethod::Radial360, origin, c.amount, clockwise);
                EXPECT_NEAR(Area(triangles), c.area, 1e-5f)
                    << "origin " << static_cast<int>(origin) << (clockwise ? " cw " : " ccw ") << c.amount;
                // The area alone would not notice a triangle that reaches outside the square, so
                // the box is checked as well.
                const Bounds b = BoundsOf(triangles);
                EXPECT_GE(b.x0, -1e-6f);
                EXPECT_GE(b.y0, -1e-6f);
                EXPECT_LE(b.x1, 1 + 1e-6f);
                EXPECT_LE(b.y1, 1 + 1e-6f);
            }
}

TEST(FillGeometry, RadialSweepTurnsTheAskedWayFromItsOrigin)
{
    // A quarter sweep fills the quadrant after its starting side: from the top clockwise that is
    // the upper right, counter-clockwise the upper left, and so on round the square.
    struct Case
    {
        FillOrigin origin;
        bool clockwise;
        Bounds quadrant;
    };
    const Case cases[] = {
        {FillOrigin::Top, true, {0.5f, 0.5f, 1, 1}},   {FillOrigin::Top, false, {0, 0.5f, 0.5f, 1}},
        {FillOrigin::Right, true, {0.5f, 0, 1, 0.5f}}, {FillOrigin::Bottom, true, {0, 0, 0.5f, 0.5f}},
        {FillOrigin::Left, true, {0, 0.5f, 0.5f, 1}},  {FillOrigin::Left, false, {0, 0, 0.5f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        // The box is enough here, since the test above already fixes the area of a quarter sweep
        // at 0.25, which is the whole quadrant.
        const Bounds b = BoundsOf(FillGeometry::Build(FillMethod::Radial360, c.origin, 0.25f, c.clockwise));
        SCOPED_TRACE(std::to_string(static_cast<int>(c.origin)) + (c.clockwise ? " cw" : " ccw"));
        EXPECT_NEAR(b.x0, c.quadrant.x0, 1e-5f);
        EXPECT_NEAR(b.y0, c.quadrant.y0, 1e-5f);
        EXPECT_NEAR(b.x1, c.quadrant.x1, 1e-5f);
        EXPECT_NEAR(b.y1, c.quadrant.y1, 1e-5f);
    }
}

TEST(FillGeometry, QuarterAndHalfSweepsTurnAboutTheirCornerOrSide)
{
    // Half of a quarter sweep about a corner is the triangle on the side it starts from; half of
    // a half sweep about a side's middle is the half of the square on the side it starts from.
    struct Case
    {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        Bounds bounds;
        Vector2 inside; // a point of the covered half
    };
    // Half of a corner sweep ends on the diagonal, so its box is the whole square for either
    // direction and only the inside point tells the two apart. Clockwise from the bottom left
    // starts along the left side and covers (0.2, 0.8); counter-clockwise starts along the bottom
    // and covers (0.8, 0.2).
    const Case cases[] = {
        {FillMethod::Radial90, FillOrigin::BottomLeft, true, {0, 0, 1, 1}, {0.2f, 0.8f}},
        {FillMethod::Radial90, FillOrigin::BottomLeft, false, {0, 0, 1, 1}, {0.8f, 0.2f}},
        {FillMethod::Radial90, FillOrigin::TopRight, true, {0, 0, 1, 1}, {0.8f, 0.2f}},
        {FillMethod::Radial90, FillOrigin::TopLeft, true, {0, 0, 1, 1}, {0.8f, 0.8f}},
        {FillMethod::Radial90, FillOrigin::BottomRight, true, {0, 0, 1, 1}, {0.2f, 0.2f}},
        {FillMethod::Radial180, FillOrigin::Bottom, true, {0, 0, 0.5f, 1}, {0.2f, 0.5f}},
        {FillMethod::Radial180, FillOrigin::Bottom, false, {0.5f, 0, 1, 1}, {0.8f, 0.5f}},
        {FillMethod::Radial180, FillOrigin::Top, true, {0.5f, 0, 1, 1}, {0.8f, 0.5f}},
        {FillMethod::Radial180, FillOrigin::Left, true, {0, 0.5f, 1, 1}, {0.5f, 0.8f}},
        {FillMethod::Radial180, FillOrigin::Right, true, {0, 0, 1, 0.5f}, {0.5f, 0.2f}},
        // An origin the method has not got counts as its first.
        {FillMethod::Radial90, FillOrigin::Top, true, {0, 0, 1, 1}, {0.2f, 0.8f}},
        {FillMethod::Radial180, FillOrigin::TopLeft, true, {0, 0, 0.5f, 1}, {0.2f, 0.5f}},
    };
    // A point is in a triangle when it lies on the same side of all three edges. Both signs are
    // accepted because the winding is not fixed, and a zero counts as inside, so points on an edge
    // are covered.
    const auto covers = [](const std::vector<Vector2>& t, Vector2 p)
    {
        for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        {
            const auto side = [&](Vector2 a, Vector2 b)
            { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
            const float d0 = side(t[i], t[i + 1]), d1 = side(t[i + 1], t[i + 2]), d2 = side(t[i + 2], t[i]);
            if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0))
                return true;
        }
        return false;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(static_cast<int>(c.origin)) +
                     (c.clockwise ? " cw" : " ccw"));
        const auto half = FillGeometry::Build(c.method, c.origin, 0.5f, c.clockwise);
        EXPECT_NEAR(Area(half), 0.5f, 1e-5f);
        const Bounds b = BoundsOf(half);
        EXPECT_NEAR(b.x0, c.bounds.x0, 1e-5f);
        EXPECT_NEAR(b.y0, c.bounds.y0, 1e-5f);
        EXPECT_NEAR(b.x1, c.bounds.x1, 1e-5f);
        EXPECT_NEAR(b.y1, c.bounds.y1, 1e-5f);
        EXPECT_TRUE(covers(half, c.inside));
        // The point mirrored through the centre lies in the other half: for (0.2, 0.8) that is
        // (0.8, 0.2). This catches a sweep that turned the wrong way, which area and box cannot do
        // for the corner sweeps.
        EXPECT_FALSE(covers(half, {1.0f - c.inside.x, 1.0f - c.inside.y}));
        // The whole sweep covers the square; a quarter of a quarter sweep is 0.5 tan(22.5).
        EXPECT_NEAR(Area(FillGeometry::Build(c.method, c.origin, 1.0f, c.clockwise)), 1.0f, 1e-5f);
    }
    const float tan22 = std::tan(22.5f * 3.14159265f / 180.0f);
    // Equal steps of angle do not add equal areas: 22.5 degrees about a corner is a triangle with
    // legs 1 and tan(22.5), about 0.207 and not 0.25.
    EXPECT_NEAR(Area(FillGeometry::Build(FillMethod::Radial90, FillOrigin::BottomLeft, 0.25f, true)), 0.5f * tan22,
                1e-5f);
}
