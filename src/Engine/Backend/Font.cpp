/*
 * Bakes a fixed set of code points from a TrueType file into one atlas, then answers glyph and
 * kerning lookups. Load reads the bytes and hands them to the constructor, which takes the
 * metrics, packs the glyphs into a coverage buffer, copies that into the atlas and fills the glyph
 * table. Failures on the way throw, so a constructed font has a fallback glyph to return. After
 * that only the kerning cache changes, and it does so inside a const method, so threads sharing a
 * font need a lock around Kerning.
 */
#include "Engine/Backend/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Engine::Backend
{
namespace
{
// Latin-1 and the few symbols a shop's texts use.
std::vector<int> BakedCodePoints()
{
    std::vector<int> points;
    for (int c = 0x20; c < 0x7F; ++c)
        points.push_back(c);
    for (int c = 0xA0; c <= 0xFF; ++c)
        points.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192,
                  0x2193, 0x221E, 0x2605, 0x2713, 0xFFFD})
        points.push_back(c);
    return points;
}

constexpr int PADDING = 4; // texels between glyphs, so mipmaps do not bleed

// stb_truetype trusts its input, so anything that does not even start like a font is turned
// away before it is parsed (the fonts are the game's own files, not outside data).
bool LooksLikeFont(const std::vector<unsigned char>& data)
{
    // Twelve bytes is the length of the header these files start with; the check also keeps the
    // four reads below in range.
    if (data.size() < 12)
        return false;
    const std::uint32_t tag = (std::uint32_t{data[0]} << 24) | (std::uint32_t{data[1]} << 16) |
                              (std::uint32_t{data[2]} << 8) | std::uint32_t{data[3]};
    return tag == 0x00010000u || tag == 0x74727565u /* true */ || tag == 0x4F54544Fu /* OTTO */;
}
} // namespace

std::unique_ptr<Font> Font::Load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("Font: cannot open " + path);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return std::make_unique<Font>(std::move(ttf), path);
}

Font::Font(std::vector<unsigned char> ttf, const std::string& name)
    : _ttf(std::move(ttf)), _info(std::make_unique<stbtt_fontinfo>()), _atlas(ATLAS_SIZE, ATLAS_SIZE)
{
    // The order matters: the tag check runs before stb_truetype reads a byte. _info keeps a
    // pointer into _ttf, so those bytes must stay in place as long as the font lives.
    if (!LooksLikeFont(_ttf) ||
        stbtt_InitFont(_info.get(), _ttf.data(), stbtt_GetFontOffsetForIndex(_ttf.data(), 0)) == 0)
        throw std::runtime_error("Font: " + name + " is not a TrueType font");
    // The bake height spans ascent to descent: with 1800 and -600 font units the scale is 40 /
    // 2400, giving an ascent of 30 and a descent of -10.
    _scale = stbtt_ScaleForPixelHeight(_info.get(), BAKE_PIXEL_HEIGHT);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(_info.get(), &ascent, &descent, &lineGap);
    _ascent = static_cast<float>(ascent) * _scale;
    _descent = static_cast<float>(descent) * _scale;
    _lineGap = static_cast<float>(lineGap) * _scale;

    std::vector<int> points;
    // Index 0 is the font's own missing-glyph box; leaving such points out lets GetGlyph use the
    // fallback instead. Space stays regardless, as text needs its advance.
    for (int c : BakedCodePoints())
        if (stbtt_FindGlyphIndex(_info.get(), c) != 0 || c == ' ')
            points.push_back(c);

    // Glyphs go below the shape sprites' rows.
    const int glyphRows = ATLAS_SIZE - ShapeSprites::HEIGHT;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(ATLAS_SIZE) * glyphRows);
    std::vector<stbtt_packedchar> packed(points.size());
    stbtt_pack_context pack;
    if (stbtt_PackBegin(&pack, coverage.data(), ATLAS_SIZE, glyphRows, ATLAS_SIZE, PADDING, nullptr) == 0)
        throw std::runtime_error("Font: cannot start packing " + name);
    // Must come before packing. Glyphs take about twice the texels each way, while their offsets
    // and advances stay in bake pixels.
    stbtt_PackSetOversampling(&pack, 2, 2);
    stbtt_pack_range range{};
    range.font_size = BAKE_PIXEL_HEIGHT;
    range.array_of_unicode_codepoints = points.data();
    range.num_chars = static_cast<int>(points.size());
    range.chardata_for_range = packed.data();
    const int fitted = stbtt_PackFontRanges(&pack, _ttf.data(), 0, &range, 1);
    // Ends packing before the result is checked, so the packer's memory is freed even when the
    // next line throws.
    stbtt_PackEnd(&pack);
    if (fitted == 0)
        throw std::runtime_error("Font: the glyphs of " + name + " do not fit the atlas");

    _shapes = ShapeSprites::Paint(_atlas);
    for (int y = 0; y < glyphRows; ++y)
        for (int x = 0; x < ATLAS_SIZE; ++x)
        {
            const unsigned char a = coverage[static_cast<std::size_t>(y) * ATLAS_SIZE + static_cast<std::size_t>(x)];
            _atlas.SetPixel(x, y + ShapeSprites::HEIGHT, {255, 255, 255, a});
        }

    const auto size = static_cast<float>(ATLAS_SIZE);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.X0 = p.xoff;
        g.X1 = p.xoff2;
        // The packer's y grows downward, so the signs flip and the ends swap: yoff -30 and yoff2 2
        // become Y0 -2 and Y1 30.
        g.Y0 = -p.yoff2;
        g.Y1 = -p.yoff;
        // Packed positions count from the top of the coverage buffer, so the start moves down by
        // the shape rows but the size does not.
        g.Uv = {static_cast<float>(p.x0) / size, static_cast<float>(p.y0 + ShapeSprites::HEIGHT) / size,
                static_cast<float>(p.x1 - p.x0) / size, static_cast<float>(p.y1 - p.y0) / size};
        g.Advance = p.xadvance;
        // Oversampling pads even a space with blank texels; such glyphs move the pen and draw nothing.
        if (stbtt_IsGlyphEmpty(_info.get(), stbtt_FindGlyphIndex(_info.get(), points[i])) != 0)
            g.X0 = g.X1 = g.Y0 = g.Y1 = 0.0f;
        _glyphs.emplace(static_cast<char32_t>(points[i]), g);
    }
    for (char32_t fallback : {U'\uFFFD', U'?'})
        if (auto it = _glyphs.find(fallback); it != _glyphs.end())
        {
            // Points into _glyphs, which stays valid because nothing is erased from the map later.
            _fallback = &it->second;
            break;
        }
    if (_fallback == nullptr)
        throw std::runtime_error("Font: " + name + " has no '?' glyph");
}

// Defined here because deleting _info needs the complete stbtt_fontinfo.
Font::~Font() = default;

const Glyph& Font::GetGlyph(char32_t codePoint) const
{
    const auto it = _glyphs.find(codePoint);
    return it != _glyphs.end() ? it->second : *_fallback;
}

float Font::Kerning(char32_t left, char32_t right) const
{
    // The left code point fills the upper half, so "AV" and "VA" get separate entries. Pairs
    // without kerning are cached as 0 too.
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    if (const auto it = _kerning.find(key); it != _kerning.end())
        return it->second;
    const float kern = static_cast<float>(stbtt_GetCodepointKernAdvance(_info.get(), static_cast<int>(left),
                                                                        static_cast<int>(right))) *
                       _scale;
    _kerning.emplace(key, kern);
    return kern;
}
} // namespace Engine::Backend
