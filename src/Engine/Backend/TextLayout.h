#pragma once

#include "Engine/Backend/ScreenRect.h"
#include "Engine/Vector2.h"

#include <string_view>
#include <vector>

namespace Engine::Backend
{
class Font;

enum class HorizontalAlignment
{
    Left,
    Center,
    Right,
};

enum class VerticalAlignment
{
    Top,
    Middle,
    Bottom,
};

// How a text sits in its box.
struct TextStyle
{
    float PixelSize = 24.0f;
    HorizontalAlignment Horizontal = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Top;
    // Breaks lines at spaces so no line is wider than the box (a single long word still overflows).
    bool Wrap = false;
};

// A glyph placed on the screen.
struct GlyphQuad
{
    ScreenRect Rect;
    ScreenRect Uv;
};

struct TextLayoutResult
{
    std::vector<GlyphQuad> Glyphs;
    std::vector<float> LineWidths;
    Vector2 Size; // the widest line by the height of all lines
};

// Places UTF-8 text in a box: lines end at '\n' (and, wrapping, at spaces); each line is aligned
// on its own, the block of lines as a whole. Text may overflow the box; it is not clipped.
class TextLayout
{
public:
    static TextLayoutResult Layout(const Font& font, std::string_view text, ScreenRect box, const TextStyle& style);
    // The size the text takes, unwrapped when wrapWidth is zero.
    static Vector2 Measure(const Font& font, std::string_view text, float pixelSize, float wrapWidth = 0.0f);
};
} // namespace Engine::Backend
