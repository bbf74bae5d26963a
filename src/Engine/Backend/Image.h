#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Backend
{
// An 8-bit RGBA pixel.
struct Rgba8
{
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    std::uint8_t A = 0;

    bool operator==(const Rgba8&) const = default;
};

// An RGBA picture in memory, rows from the top.
class Image
{
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    std::uint8_t* Data() { return _pixels.data(); }
    const std::uint8_t* Data() const { return _pixels.data(); }

    Rgba8 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 pixel);

    // OpenGL reads rows from the bottom; this turns them right side up.
    void FlipVertically();
    // The next mipmap level: half the size (at least 1 x 1), each pixel the rounded mean of the
    // (up to) 2 x 2 pixels it covers.
    Image Halved() const;

    // False (with a log line) when the file cannot be written or read.
    bool SavePng(const std::string& path) const;
    static std::optional<Image> LoadPng(const std::string& path);

private:
    std::size_t Offset(int x, int y) const;

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};
} // namespace Engine::Backend
