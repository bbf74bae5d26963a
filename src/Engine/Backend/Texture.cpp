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
    if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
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
