/*
 * Paints the plain shapes into a blank image, then samples the alpha at chosen points of each
 * returned region to tell the shapes apart, and checks that no two regions overlap. Regions are
 * shares of the image's size, so they are scaled back to pixels before a lookup.
 */
#include "Engine/Backend/ShapeSprites.h"

#include "Engine/Backend/Image.h"

#include <gtest/gtest.h>

using namespace Engine::Backend;

TEST(ShapeSprites, EveryShapeIsPaintedInItsOwnRegion)
{
    Image image(256, 128);
    const ShapeRegions regions = ShapeSprites::Paint(image);
    // The coverage at a point of a region, (0, 0) its top-left and (1, 1) its bottom-right.
    const auto at = [&](ShapeKind kind, float u, float v)
    {
        // A u or v of exactly 1 would land on the first pixel past the region, so the cases stay
        // below 1.
        const ScreenRect& r = regions.Region(kind);
        return image
            .Pixel(static_cast<int>((r.X + r.Width * u) * static_cast<float>(image.Width())),
                   static_cast<int>((r.Y + r.Height * v) * static_cast<float>(image.Height())))
            .A;
    };
    struct Case
    {
        const char* Where;
        ShapeKind Kind;
        float U, V;
        bool Covered;
    };
    const float rim = 1.0f - ShapeSprites::RING_WIDTH / 2.0f; // the middle of the ring's rim, as a share of the radius
    // Expected alpha is exactly 0 or 255, so the points must keep clear of partly covered edge
    // pixels. Both star gaps lie about 0.4 from the middle, inside a disc of radius 0.5, so a disc
    // painted in place of the star would fail.
    const Case cases[] = {
        {"solid middle", ShapeKind::Solid, 0.5f, 0.5f, true},
        {"solid corner", ShapeKind::Solid, 0.0f, 0.0f, true},
        {"disc middle", ShapeKind::Disc, 0.5f, 0.5f, true},
        {"disc corner", ShapeKind::Disc, 0.02f, 0.02f, false},
        {"ring middle", ShapeKind::Ring, 0.5f, 0.5f, false},
        {"ring rim on the left", ShapeKind::Ring, 0.5f - rim / 2.0f, 0.5f, true},
        {"ring rim at the bottom", ShapeKind::Ring, 0.5f, 0.5f + rim / 2.0f, true},
        {"ring corner", ShapeKind::Ring, 0.02f, 0.02f, false},
        {"star middle", ShapeKind::Star, 0.5f, 0.5f, true},
        {"star top point", ShapeKind::Star, 0.5f, 0.05f, true},
        {"star between its top arms", ShapeKind::Star, 0.3f, 0.15f, false},
        {"star between its bottom arms", ShapeKind::Star, 0.5f, 0.9f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.Kind, c.U, c.V), c.Covered ? 255 : 0) << c.Where;

    const ShapeKind kinds[] = {ShapeKind::Solid, ShapeKind::Disc, ShapeKind::Ring, ShapeKind::Star};
    for (ShapeKind a : kinds)
        for (ShapeKind b : kinds)
        {
            if (a == b)
                continue;
            const ScreenRect& ra = regions.Region(a);
            const ScreenRect& rb = regions.Region(b);
            // Two rectangles are apart if one ends before the other begins on either axis; sharing
            // an edge is allowed.
            EXPECT_TRUE(ra.Right() <= rb.X || rb.Right() <= ra.X || ra.Top() <= rb.Y || rb.Top() <= ra.Y)
                << static_cast<int>(a) << " overlaps " << static_cast<int>(b);
        }
}
