#include "Engine/Backend/Texture.h"

#include "Engine/Backend/Image.h"

#include <epoxy/gl.h>

namespace Engine::Backend
{
Texture::Texture(const Image& image, bool mipmaps) : _width(image.Width()), _height(image.Height())
{
    glGenTextures(1, &_id);
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of the picture is its top; it becomes v = 0, so texture rectangles read like the picture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Made here rather than by glGenerateMipmap, which llvmpipe runs as draws it first compiles
    // shaders for: a tenth of a second of start-up for each atlas.
    if (mipmaps && !image.Empty() && (_width > 1 || _height > 1))
    {
        int level = 0;
        for (Image smaller = image.Halved();; smaller = smaller.Halved())
        {
            glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, smaller.Width(), smaller.Height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, smaller.Data());
            if (smaller.Width() == 1 && smaller.Height() == 1)
                break;
        }
    }
}

Texture::~Texture() { glDeleteTextures(1, &_id); }

std::unique_ptr<Texture> Texture::LoadPng(const std::string& path)
{
    const std::optional<Image> image = Image::LoadPng(path);
    if (!image)
        return nullptr;
    return std::make_unique<Texture>(*image, true);
}
} // namespace Engine::Backend
