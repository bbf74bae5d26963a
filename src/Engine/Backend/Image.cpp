/*
 * Keeps a picture as one tightly packed array of bytes, four per pixel, row after row from the
 * top. Offset turns a pixel's place into an index of that array and is the bounds check behind
 * both the pixel accessors and Halved. The flip works in place on whole rows, while halving makes
 * a new picture. The PNG functions pass the array to stb or copy stb's result into it, and report
 * a failed write or read through the log and the return value.
 */
#include "Engine/Backend/Image.h"

#include "Engine/Backend/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

namespace Engine::Backend
{
Image::Image(int width, int height, Rgba8 fill) : _width(width), _height(height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("Image: negative size");
    // Widened before multiplying, so a large picture does not overflow int; a side of 0 leaves the
    // array empty.
    _pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < _pixels.size(); i += 4)
    {
        _pixels[i] = fill.R;
        _pixels[i + 1] = fill.G;
        _pixels[i + 2] = fill.B;
        _pixels[i + 3] = fill.A;
    }
}

std::size_t Image::Offset(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw std::out_of_range("Image: pixel outside the picture");
    // In a picture 10 wide, pixel (3, 2) is number 2 * 10 + 3 = 23 and starts at byte 92.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
}

Rgba8 Image::Pixel(int x, int y) const
{
    const std::size_t o = Offset(x, y);
    return {_pixels[o], _pixels[o + 1], _pixels[o + 2], _pixels[o + 3]};
}

void Image::SetPixel(int x, int y, Rgba8 pixel)
{
    const std::size_t o = Offset(x, y);
    _pixels[o] = pixel.R;
    _pixels[o + 1] = pixel.G;
    _pixels[o + 2] = pixel.B;
    _pixels[o + 3] = pixel.A;
}

void Image::FlipVertically()
{
    const auto stride = static_cast<std::ptrdiff_t>(_width) * 4;
    // An odd height leaves its middle row where it is, and a height of 0 starts with bottom at -1
    // and swaps nothing.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(_pixels.begin() + top * stride, _pixels.begin() + (top + 1) * stride,
                         _pixels.begin() + bottom * stride);
}

Image Image::Halved() const
{
    // Needs a picture that is not empty: with a side of 0 the corner below is clamped to -1 and
    // Offset throws.
    Image half(std::max(_width / 2, 1), std::max(_height / 2, 1));
    for (int y = 0; y < half._height; ++y)
        for (int x = 0; x < half._width; ++x)
        {
            // An odd last row or column of a 1-pixel side folds onto itself.
            const int x0 = std::min(2 * x, _width - 1), x1 = std::min(2 * x + 1, _width - 1);
            const int y0 = std::min(2 * y, _height - 1), y1 = std::min(2 * y + 1, _height - 1);
            const std::size_t corners[4] = {Offset(x0, y0), Offset(x1, y0), Offset(x0, y1), Offset(x1, y1)};
            const std::size_t out = half.Offset(x, y);
            for (std::size_t channel = 0; channel < 4; ++channel)
            {
                // Starting at 2, half the divisor, rounds to the nearest: 10, 10, 11 and 11 give
                // 44 / 4 = 11, where the bare sum 42 would give 10.
                int sum = 2;
                for (std::size_t corner : corners)
                    sum += _pixels[corner + channel];
                half._pixels[out + channel] = static_cast<std::uint8_t>(sum / 4);
            }
        }
    return half;
}

bool Image::SavePng(const std::string& path) const
{
    if (Empty() || stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4) == 0)
    {
        Log::Write("Image: could not write the picture " + path);
        return false;
    }
    return true;
}

std::optional<Image> Image::LoadPng(const std::string& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument makes stb deliver four bytes per pixel whatever the file holds, which the
    // copy below counts on.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr)
    {
        Log::Write("Image: could not read the picture " + path + " (" + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    Image image(width, height);
    std::copy(data, data + static_cast<std::ptrdiff_t>(width) * height * 4, image._pixels.begin());
    stbi_image_free(data);
    return image;
}
} // namespace Engine::Backend
