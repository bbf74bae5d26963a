/*
 * Checks the free helper functions for two- and three-component vectors: those that set, add to or
 * scale one component, and the comparisons within a tolerance. Expected values are written out in
 * full, so a change to a neighbouring component fails too.
 */
#include "Utils/Vector2Extensions.h"
#include "Utils/Vector3Extensions.h"

#include <gtest/gtest.h>

using Engine::Vector2;
using Engine::Vector3;
namespace V3 = Utils::Vector3Extensions;
namespace V2 = Utils::Vector2Extensions;

TEST(VectorExtensions, ComponentHelpersTouchOnlyTheirComponent)
{
    // The components differ, so a mixed-up axis shows, and the constant input means the helpers
    // return a new vector.
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(V3::WithX(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(V3::WithY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(V3::WithZ(v, 9), Vector3(1, 2, 9));
    EXPECT_EQ(V3::AddX(v, 1), Vector3(2, 2, 3));
    EXPECT_EQ(V3::AddY(v, 1), Vector3(1, 3, 3));
    EXPECT_EQ(V3::AddZ(v, 1), Vector3(1, 2, 4));
    EXPECT_EQ(V3::AddAll(v, 1), Vector3(2, 3, 4));
    EXPECT_EQ(V3::MultiplyX(v, 2), Vector3(2, 2, 3));
    EXPECT_EQ(V3::MultiplyY(v, 2), Vector3(1, 4, 3));
    EXPECT_EQ(V3::MultiplyZ(v, 2), Vector3(1, 2, 6));
    EXPECT_EQ(V3::To2D(v), Vector2(1, 2));
    const Vector2 w{1, 2};
    EXPECT_EQ(V2::WithX(w, 5), Vector2(5, 2));
    EXPECT_EQ(V2::WithY(w, 5), Vector2(1, 5));
    EXPECT_EQ(V2::AddX(w, 1), Vector2(2, 2));
    EXPECT_EQ(V2::AddY(w, 1), Vector2(1, 3));
    EXPECT_EQ(V2::MultiplyX(w, 3), Vector2(3, 2));
    EXPECT_EQ(V2::MultiplyY(w, 3), Vector2(1, 6));
}

TEST(VectorExtensions, ApproximatelyIsStrictAndXZIgnoresHeight)
{
    // The tolerance applies per component: the distance here is about 0.156, more than 0.1, and
    // still passes.
    EXPECT_TRUE(V3::Approximately({0, 0, 0}, {0.09f, -0.09f, 0.09f}, 0.1f));
    // A difference exactly equal to the tolerance is already too much.
    EXPECT_FALSE(V3::Approximately({0, 0, 0}, {0.1f, 0, 0}, 0.1f));
    // The heights differ by 7, which is ignored, while 0.2 along z below is not.
    EXPECT_TRUE(V3::ApproximatelyXZ({0, 0, 0}, {0.05f, 7, -0.05f}, 0.1f));
    EXPECT_FALSE(V3::ApproximatelyXZ({0, 0, 0}, {0, 0, 0.2f}, 0.1f));
    EXPECT_TRUE(V2::Approximately({1, 1}, {1.05f, 0.95f}, 0.1f));
    EXPECT_FALSE(V2::Approximately({1, 1}, {1.2f, 1}, 0.1f));
}
