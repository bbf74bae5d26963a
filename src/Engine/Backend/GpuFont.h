#pragma once

#include "Engine/Backend/Font.h"
#include "Engine/Backend/Texture.h"

#include <memory>
#include <string>

namespace Engine::Backend
{
// A font with its atlas uploaded: what the sprite batch draws text with. Needs a current OpenGL
// context.
class GpuFont
{
public:
    explicit GpuFont(std::unique_ptr<Font> font);
    // Throws std::runtime_error naming the file when it cannot be read.
    static std::unique_ptr<GpuFont> Load(const std::string& path);

    const Font& GetFont() const { return *_font; }
    const Texture& GetTexture() const { return _texture; }

private:
    std::unique_ptr<Font> _font;
    Texture _texture;
};
} // namespace Engine::Backend
