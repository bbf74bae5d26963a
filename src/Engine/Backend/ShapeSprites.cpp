#include "Engine/Backend/ShapeSprites.h"

#include "Engine/Backend/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine::Backend
{
namespace
{
constexpr int SOLID_SIZE = 8;
constexpr int DISC_X = 16;
constexpr int DISC_Y = 4;
constexpr int SUBSAMPLES = 4;

ScreenRect ToUv(const Image& image, float x, float y, float w, float h)
{
    const auto iw = static_cast<float>(image.Width());
    const auto ih = static_cast<float>(image.Height());
    return {x / iw, y / ih, w / iw, h / ih};
}
} // namespace

ShapeRegions ShapeSprites::Paint(Image& image)
{
    if (image.Width() < WIDTH || image.Height() < HEIGHT)
        throw std::invalid_argument("ShapeSprites::Paint: the picture is too small for the shapes");
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            image.SetPixel(x, y, {255, 255, 255, 0});
    for (int y = 0; y < SOLID_SIZE; ++y)
        for (int x = 0; x < SOLID_SIZE; ++x)
            image.SetPixel(x, y, {255, 255, 255, 255});

    // Coverage from a few samples per texel gives the disc a one-texel soft rim.
    const float radius = DISC_DIAMETER / 2.0f;
    for (int y = 0; y < DISC_DIAMETER; ++y)
        for (int x = 0; x < DISC_DIAMETER; ++x)
        {
            int inside = 0;
            for (int sy = 0; sy < SUBSAMPLES; ++sy)
                for (int sx = 0; sx < SUBSAMPLES; ++sx)
                {
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / SUBSAMPLES - radius;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / SUBSAMPLES - radius;
                    if (px * px + py * py <= radius * radius)
                        ++inside;
                }
            const int alpha = std::min(255, inside * 255 / (SUBSAMPLES * SUBSAMPLES));
            image.SetPixel(DISC_X + x, DISC_Y + y, {255, 255, 255, static_cast<std::uint8_t>(alpha)});
        }

    // The solid region is the block's middle, so filtering never reaches its transparent border.
    return {ToUv(image, 2.0f, 2.0f, SOLID_SIZE - 4.0f, SOLID_SIZE - 4.0f),
            ToUv(image, DISC_X, DISC_Y, DISC_DIAMETER, DISC_DIAMETER)};
}
} // namespace Engine::Backend
