#pragma once

#include "Engine/Backend/Image.h"
#include "Engine/Backend/ScreenRect.h"
#include "Engine/Backend/ShapeSprites.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace Engine::Backend
{
// One baked glyph: its box from the pen on the baseline (bake pixels, y up), its place in the
// atlas and how far it moves the pen.
struct Glyph
{
    float X0 = 0.0f;
    float Y0 = 0.0f;
    float X1 = 0.0f;
    float Y1 = 0.0f;
    ScreenRect Uv;
    float Advance = 0.0f;
};

// A TrueType font baked once into an RGBA atlas (white, coverage in alpha) and drawn at any size
// by scaling. The atlas's top-left corner holds the shape sprites, so text and plain screen
// shapes share a texture.
class Font
{
public:
    static constexpr int ATLAS_SIZE = 1024;
    // The size glyphs are baked at, two by two oversampled: sharp up to about twice this.
    static constexpr float BAKE_PIXEL_HEIGHT = 40.0f;

    // Throws std::runtime_error naming the file when it cannot be read or baked.
    static std::unique_ptr<Font> Load(const std::string& path);
    Font(std::vector<unsigned char> ttf, const std::string& name);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // Metrics in bake pixels; text of pixelSize is these times Scale(pixelSize).
    static float Scale(float pixelSize) { return pixelSize / BAKE_PIXEL_HEIGHT; }
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; } // below the baseline: negative
    float LineGap() const { return _lineGap; }
    float LineHeight(float pixelSize) const { return (_ascent - _descent + _lineGap) * Scale(pixelSize); }

    bool HasGlyph(char32_t codePoint) const { return _glyphs.contains(codePoint); }
    // A code point the atlas lacks is drawn as U+FFFD, or '?' if that is missing too.
    const Glyph& GetGlyph(char32_t codePoint) const;
    // The pen's extra move between two code points, in bake pixels.
    float Kerning(char32_t left, char32_t right) const;

    const Image& Atlas() const { return _atlas; }
    const ShapeRegions& Shapes() const { return _shapes; }

private:
    std::vector<unsigned char> _ttf;
    std::unique_ptr<stbtt_fontinfo> _info;
    float _scale = 1.0f;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
    Image _atlas;
    ShapeRegions _shapes;
    std::unordered_map<char32_t, Glyph> _glyphs;
    const Glyph* _fallback = nullptr;
    mutable std::unordered_map<std::uint64_t, float> _kerning;
};
} // namespace Engine::Backend
