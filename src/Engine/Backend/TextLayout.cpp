/*
 * Turns UTF-8 text into glyph rectangles in screen pixels. The text is decoded and split into
 * lines measured in the font's bake pixels, then the whole block is placed vertically and each
 * line horizontally, with the scale for the requested pixel size applied as widths and glyphs are
 * placed. Measuring runs the same layout and keeps only its size, so a measured text and a drawn
 * one break and add up alike.
 */
#include "Engine/Backend/TextLayout.h"

#include "Engine/Backend/Font.h"
#include "Engine/Backend/Utf8.h"

#include <algorithm>

namespace Engine::Backend
{
namespace
{
struct Line
{
    std::u32string Text;
    float Width = 0.0f; // in bake pixels
};

// Sums the characters in [from, to) in bake pixels. Kerning counts only for pairs inside the
// range, so a line's width does not depend on the character it was broken at.
float Advance(const Font& font, const std::u32string& text, std::size_t from, std::size_t to)
{
    float pen = 0.0f;
    for (std::size_t i = from; i < to; ++i)
    {
        pen += font.GetGlyph(text[i]).Advance;
        if (i + 1 < to)
            pen += font.Kerning(text[i], text[i + 1]);
    }
    return pen;
}

// Splits at newlines and, with a positive width (bake pixels), wraps greedily at spaces; the
// space a line breaks at is dropped.
std::vector<Line> SplitLines(const Font& font, const std::u32string& text, float wrapWidth)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    // Running while start equals the size yields a last empty line: for "a\n" start becomes 2, one
    // more pass adds an empty line, and 3 ends the loop. Empty text gives one line too, so the
    // result is never empty, which Layout's lines.size() - 1 relies on.
    while (start <= text.size())
    {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos)
            end = text.size();
        std::size_t lineStart = start;
        while (wrapWidth > 0.0f && Advance(font, text, lineStart, end) > wrapWidth)
        {
            // The last space that keeps the line within the width; failing that the first space,
            // so an overlong word sits alone on its line.
            std::size_t breakAt = std::u32string::npos;
            // Starting one past lineStart keeps at least one character on every broken line; a
            // space at the very start is never a break.
            for (std::size_t i = lineStart + 1; i < end; ++i)
            {
                if (text[i] != U' ')
                    continue;
                if (Advance(font, text, lineStart, i) <= wrapWidth)
                    breakAt = i;
                else
                {
                    if (breakAt == std::u32string::npos)
                        breakAt = i;
                    break;
                }
            }
            // No space is left to break at, so the rest goes out below as one line, wider than the
            // box.
            if (breakAt == std::u32string::npos)
                break;
            lines.push_back({text.substr(lineStart, breakAt - lineStart), Advance(font, text, lineStart, breakAt)});
            lineStart = breakAt + 1;
        }
        lines.push_back({text.substr(lineStart, end - lineStart), Advance(font, text, lineStart, end)});
        start = end + 1;
    }
    return lines;
}
} // namespace

TextLayoutResult TextLayout::Layout(const Font& font, std::string_view text, ScreenRect box, const TextStyle& style)
{
    const float scale = Font::Scale(style.PixelSize);
    // The box is in screen pixels and lines are measured in bake pixels, hence the division; a
    // zero width means no wrapping and also stands in when the scale cannot divide.
    const std::vector<Line> lines =
        SplitLines(font, Utf8::Decode(text), style.Wrap && scale > 0.0f ? box.Width / scale : 0.0f);

    TextLayoutResult result;
    const float lineHeight = font.LineHeight(style.PixelSize);
    // The block runs from the first line's ascent to the last line's descent.
    const float blockHeight =
        (font.Ascent() - font.Descent()) * scale + lineHeight * static_cast<float>(lines.size() - 1);
    float top = box.Top();
    // With the box's top at 100, its height 100 and a block of 40, top is 70 and the block ends at
    // 30. A block taller than the box sticks out equally at both ends.
    if (style.Vertical == VerticalAlignment::Middle)
        top = box.Top() - (box.Height - blockHeight) * 0.5f;
    else if (style.Vertical == VerticalAlignment::Bottom)
        top = box.Y + blockHeight;

    float widest = 0.0f;
    float baseline = top - font.Ascent() * scale;
    for (const Line& line : lines)
    {
        const float width = line.Width * scale;
        widest = std::max(widest, width);
        result.LineWidths.push_back(width);
        float pen = box.X;
        if (style.Horizontal == HorizontalAlignment::Center)
            pen = box.X + (box.Width - width) * 0.5f;
        else if (style.Horizontal == HorizontalAlignment::Right)
            pen = box.Right() - width;
        for (std::size_t i = 0; i < line.Text.size(); ++i)
        {
            const Glyph& g = font.GetGlyph(line.Text[i]);
            // A glyph without area, such as a space usually is, adds no rectangle but still moves
            // the pen.
            if (g.X1 > g.X0 && g.Y1 > g.Y0)
                result.Glyphs.push_back(
                    {{pen + g.X0 * scale, baseline + g.Y0 * scale, (g.X1 - g.X0) * scale, (g.Y1 - g.Y0) * scale},
                     g.Uv});
            pen += g.Advance * scale;
            // The same kerning rule as Advance, so the pen ends at the width the alignment used.
            if (i + 1 < line.Text.size())
                pen += font.Kerning(line.Text[i], line.Text[i + 1]) * scale;
        }
        baseline -= lineHeight;
    }
    result.Size = {widest, blockHeight};
    return result;
}

// The box has no height and the alignments stay at their defaults, because the returned size
// depends on neither.
Vector2 TextLayout::Measure(const Font& font, std::string_view text, float pixelSize, float wrapWidth)
{
    TextStyle style;
    style.PixelSize = pixelSize;
    style.Wrap = wrapWidth > 0.0f;
    return Layout(font, text, {0.0f, 0.0f, wrapWidth, 0.0f}, style).Size;
}
} // namespace Engine::Backend
