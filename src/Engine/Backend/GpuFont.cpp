/*
 * Bakes a font and makes a texture of its atlas.
 */
#include "Engine/Backend/GpuFont.h"

namespace Engine::Backend
{
// _texture reads _font, so _font must stay declared first.
GpuFont::GpuFont(std::unique_ptr<Font> font) : _font(std::move(font)), _texture(_font->Atlas(), true)
{
    _texture.SetShapes(_font->Shapes());
}

std::unique_ptr<GpuFont> GpuFont::Load(const std::string& path) { return std::make_unique<GpuFont>(Font::Load(path)); }
} // namespace Engine::Backend
