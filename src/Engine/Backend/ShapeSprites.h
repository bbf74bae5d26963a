#pragma once

#include "Engine/Backend/ScreenRect.h"

namespace Engine::Backend
{
class Image;

// Texture rectangles (0..1, v down) of the white shapes every screen element is made of.
struct ShapeRegions
{
    ScreenRect Solid; // fully white texels: plain rectangles
    ScreenRect Disc;  // a white disc with a soft rim touching the rectangle's sides
};

// Paints the shapes into a corner of a texture picture, so rectangles, circles and rounded
// rectangles can share one texture (and one draw) with text.
class ShapeSprites
{
public:
    static constexpr int DISC_DIAMETER = 64;
    // The texels the shapes take, margins included.
    static constexpr int WIDTH = 96;
    static constexpr int HEIGHT = 72;

    // Paints at the picture's top-left corner and answers where the shapes are.
    static ShapeRegions Paint(Image& image);
};
} // namespace Engine::Backend
