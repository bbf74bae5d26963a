#pragma once

#include "Engine/Backend/ShapeSprites.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine::Backend
{
class Image;

// An RGBA picture on the GPU, filtered linearly and clamped at its edges. Needs a current
// OpenGL context.
class Texture
{
public:
    // Mipmaps keep text and shapes smooth when drawn much smaller than their texels.
    explicit Texture(const Image& image, bool mipmaps = false);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // Nothing (and a log line) when the file cannot be read.
    static std::unique_ptr<Texture> LoadPng(const std::string& path);

    unsigned int Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // Where the shape sprites are, for textures that carry them (font atlases).
    const std::optional<ShapeRegions>& Shapes() const { return _shapes; }
    void SetShapes(const ShapeRegions& shapes) { _shapes = shapes; }

private:
    unsigned int _id = 0;
    int _width = 0;
    int _height = 0;
    std::optional<ShapeRegions> _shapes;
};
} // namespace Engine::Backend
