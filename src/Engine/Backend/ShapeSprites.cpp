/*
 * Rasterises a solid block, a disc, a ring and a star into the top-left of an image, white
 * throughout with the shape held in alpha alone. Paint clears the area, fills the block, runs
 * PaintShape with one inside test per shape and returns where each landed. The regions are
 * fractions of the whole image, so they hold only for an image of the size that was painted.
 */
#include "Engine/Backend/ShapeSprites.h"

#include "Engine/Backend/Image.h"
#include "Engine/Mathf.h"
#include "Engine/Vector2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Engine::Backend
{
namespace
{
constexpr int SOLID_SIZE = 8;
constexpr int SHAPES_Y = 4;
// Shapes are 64 texels wide with 8 clear texels between them (16 + 64 + 8 = 88), so filtering at
// one rim does not pick up its neighbour.
constexpr int DISC_X = 16;
constexpr int RING_X = 88;
constexpr int STAR_X = 160;
constexpr int SUBSAMPLES = 4;

ScreenRect ToUv(const Image& image, float x, float y, float w, float h)
{
    const auto iw = static_cast<float>(image.Width());
    const auto ih = static_cast<float>(image.Height());
    return {x / iw, y / ih, w / iw, h / ih};
}

// Coverage from a few samples per texel gives every shape a one-texel soft rim. The test gets
// points from the shape's centre, y up, in texels.
template <typename Inside> void PaintShape(Image& image, int left, Inside inside)
{
    const float radius = ShapeSprites::DISC_DIAMETER / 2.0f;
    for (int y = 0; y < ShapeSprites::DISC_DIAMETER; ++y)
        for (int x = 0; x < ShapeSprites::DISC_DIAMETER; ++x)
        {
            int covered = 0;
            for (int sy = 0; sy < SUBSAMPLES; ++sy)
                for (int sx = 0; sx < SUBSAMPLES; ++sx)
                {
                    // Samples sit at the centres of a 4 by 4 grid in the texel: x = 0 and sx = 0
                    // give 0.125 - 32 = -31.875.
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / SUBSAMPLES - radius;
                    const float py = radius - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / SUBSAMPLES);
                    if (inside(px, py, radius))
                        ++covered;
                }
            // With 8 of 16 samples inside, alpha is 8 * 255 / 16 = 127.
            const int alpha = std::min(255, covered * 255 / (SUBSAMPLES * SUBSAMPLES));
            image.SetPixel(left + x, SHAPES_Y + y, {255, 255, 255, static_cast<std::uint8_t>(alpha)});
        }
}

bool InDisc(float x, float y, float r) { return x * x + y * y <= r * r; }

bool InRing(float x, float y, float r)
{
    const float inner = r * (1.0f - ShapeSprites::RING_WIDTH);
    const float d = x * x + y * y;
    return d <= r * r && d >= inner * inner;
}

// Even-odd test against the star's ten corners, its first point straight up.
bool InStar(float x, float y, float r)
{
    std::array<Vector2, 10> corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        // Sine goes to x and cosine to y, so the corners run clockwise from the top, outer and
        // inner in turn: at r = 32 the inner ones lie 14.4 texels out.
        const float angle = static_cast<float>(i) * 36.0f * Mathf::DEG_TO_RAD;
        const float length = i % 2 == 0 ? r : r * ShapeSprites::STAR_INNER_RADIUS;
        corners[i] = {length * std::sin(angle), length * std::cos(angle)};
    }
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
    {
        const Vector2 a = corners[i], b = corners[j];
        // Every edge crossed on the way towards positive x flips the answer. The first test
        // requires the edge's ends to lie on different sides of y, so a level edge never reaches
        // the division.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}
} // namespace

const ScreenRect& ShapeRegions::Region(ShapeKind kind) const
{
    switch (kind)
    {
    case ShapeKind::Disc:
        return Disc;
    case ShapeKind::Ring:
        return Ring;
    case ShapeKind::Star:
        return Star;
    case ShapeKind::Solid:
        break;
    }
    return Solid;
}

ShapeRegions ShapeSprites::Paint(Image& image)
{
    if (image.Width() < WIDTH || image.Height() < HEIGHT)
        throw std::invalid_argument("ShapeSprites::Paint: the picture is too small for the shapes");
    // Clear texels are white too, so filtering across a rim fades the alpha without darkening the
    // colour.
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            image.SetPixel(x, y, {255, 255, 255, 0});
    for (int y = 0; y < SOLID_SIZE; ++y)
        for (int x = 0; x < SOLID_SIZE; ++x)
            image.SetPixel(x, y, {255, 255, 255, 255});
    PaintShape(image, DISC_X, InDisc);
    PaintShape(image, RING_X, InRing);
    PaintShape(image, STAR_X, InStar);

    // The solid region is the block's middle, so filtering never reaches its transparent border.
    const auto d = static_cast<float>(DISC_DIAMETER);
    return {ToUv(image, 2.0f, 2.0f, SOLID_SIZE - 4.0f, SOLID_SIZE - 4.0f), ToUv(image, DISC_X, SHAPES_Y, d, d),
            ToUv(image, RING_X, SHAPES_Y, d, d), ToUv(image, STAR_X, SHAPES_Y, d, d)};
}
} // namespace Engine::Backend
