#pragma once

#include "Engine/Backend/ScreenRect.h"

namespace Engine::Backend
{
class Image;

// The white shapes every plain screen element is drawn from.
enum class ShapeKind
{
    Solid, // a plain rectangle
    Disc,  // a circle (an ellipse when stretched)
    Ring,  // a circle's rim, for progress rings
    Star,  // a five-pointed star, point up
};

// Texture rectangles (0..1, v down) of the shapes.
struct ShapeRegions
{
    ScreenRect Solid; // fully white texels
    ScreenRect Disc;  // a white disc with a soft rim touching the rectangle's sides
    ScreenRect Ring;  // the disc without its middle: the rim is a RING_WIDTH share of the radius
    ScreenRect Star;  // centred, its top point touching the rectangle's top

    const ScreenRect& Region(ShapeKind kind) const;
};

// Paints the shapes into a corner of a texture picture, so rectangles, circles and rounded
// rectangles can share one texture (and one draw) with text.
class ShapeSprites
{
public:
    static constexpr int DISC_DIAMETER = 64;
    static constexpr float RING_WIDTH = 0.3f;
    // The star's inner corners, as a share of its outer radius.
    static constexpr float STAR_INNER_RADIUS = 0.45f;
    // The texels the shapes take, margins included.
    static constexpr int WIDTH = 232;
    static constexpr int HEIGHT = 72;

    // Paints at the picture's top-left corner and answers where the shapes are.
    static ShapeRegions Paint(Image& image);
};
} // namespace Engine::Backend
