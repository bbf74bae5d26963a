#include "Engine/Backend/Affine2D.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Backend;

TEST(Affine2D, ScalesAndTurnsAboutThePivotThenMoves)
{
    struct Case
    {
        Vector2 pivot;
        float degrees;
        Vector2 scale;
        Vector2 translation;
        Vector2 point;
        Vector2 expected;
    };
    const Case cases[] = {
        // The pivot itself only moves by the translation.
        {{100, 50}, 37, {3, 0.5f}, {5, -5}, {100, 50}, {105, 45}},
        // A punch: twice as big about the centre of a button at (100, 50).
        {{100, 50}, 0, {2, 2}, {0, 0}, {110, 60}, {120, 70}},
        // A quarter turn counter-clockwise: right of the pivot becomes above it.
        {{100, 50}, 90, {1, 1}, {0, 0}, {110, 50}, {100, 60}},
        // Scaled before turned: the stretched x becomes height.
        {{0, 0}, 90, {2, 1}, {0, 0}, {1, 0}, {0, 2}},
    };
    for (const Case& c : cases)
    {
        const Vector2 p = Affine2D::AroundPivot(c.pivot, c.degrees, c.scale, c.translation).Apply(c.point);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    }
    // Composition applies the right-hand map first.
    const Affine2D moveThenTurn = Affine2D::Rotate(90) * Affine2D::Translate({1, 0});
    const Vector2 p = moveThenTurn.Apply({0, 0});
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 1, 1e-5f);
}
