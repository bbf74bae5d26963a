/*
 * Checks that the names of the primitive shapes convert to their enum values and back, and that a
 * renderer's shape matrix scales a unit shape's point before it shifts it.
 */
#include "Engine/MeshRenderer.h"
#include "Engine/PrimitiveType.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

TEST(PrimitiveType, NamesReadBackAndUnknownNamesAreRefused)
{
    // The cast needs the enum values to run from 0 to PRIMITIVE_TYPE_COUNT - 1 without gaps.
    for (std::size_t i = 0; i < PRIMITIVE_TYPE_COUNT; ++i)
    {
        const auto type = static_cast<PrimitiveType>(i);
        const std::string name(PrimitiveTypeName(type));
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(ParsePrimitiveType(name), type);
    }
    // Scene files spell them exactly; a near miss must not pass for a shape.
    for (const char* wrong : {"", "box", "Cube", "Sphere ", "Capsules"})
        EXPECT_EQ(ParsePrimitiveType(wrong), std::nullopt) << '"' << wrong << '"';
}

TEST(MeshRenderer, ShapeToLocalStretchesByTheSizeThenMovesByTheOffset)
{
    struct Case
    {
        Vector3 size;
        Vector3 offset;
        Vector3 unitPoint;
        Vector3 local;
    };
    const Case cases[] = {
        {{1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
        {{2, 4, 6}, {0, 0, 0}, {0.5f, -0.5f, 0.5f}, {1, -2, 3}},
        // A figure's body standing on its object's origin: offset half its height.
        {{0.5f, 2, 0.5f}, {0, 1, 0}, {0, -0.5f, 0}, {0, 0, 0}},
        {{3, 1, 1}, {-1, 0, 2}, {0.5f, 0, -0.5f}, {0.5f, 0, 1.5f}},
    };
    for (const Case& c : cases)
    {
        MeshRenderer renderer(PrimitiveType::Box, Color::White(), c.size, c.offset);
        // In the last case x is 0.5 * 3 - 1 = 0.5 and z is -0.5 * 1 + 2 = 1.5. Moving first would
        // give x = (0.5 - 1) * 3 = -1.5.
        const Vector3 p = renderer.ShapeToLocalMatrix().MultiplyPoint3x4(c.unitPoint);
        EXPECT_NEAR(p.x, c.local.x, 1e-5f);
        EXPECT_NEAR(p.y, c.local.y, 1e-5f);
        EXPECT_NEAR(p.z, c.local.z, 1e-5f);
    }
}
