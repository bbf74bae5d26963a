/*
 * Checks a real font's baked atlas and the text layout built on it: where glyphs lie in the
 * texture, and how lines are aligned, stacked, wrapped, scaled and kerned. One font is loaded for
 * the whole fixture and shared read-only by its tests. Expected positions are mostly derived from
 * the font's own metrics or from Measure, then compared with the glyph rectangles that Layout
 * returns. Screen y grows upwards, so a box's Top() is its larger y.
 */
#include "Engine/Backend/TextLayout.h"

#include "Engine/Backend/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Engine;
using namespace Engine::Backend;

namespace
{
class TextLayoutTest : public ::testing::Test
{
protected:
    // release() hands the font over to a plain pointer, so TearDownTestSuite must delete it. F()
    // may be used only between the two.
    static void SetUpTestSuite() { _font = Font::Load(PETSHOP_ASSETS_DIR "/fonts/DejaVuSans.ttf").release(); }
    static void TearDownTestSuite()
    {
        delete _font;
        _font = nullptr;
    }
    static const Font& F() { return *_font; }

    struct Ink
    {
        // The limits start inside out so that the first glyph replaces all four; a layout without
        // glyphs leaves left greater than right.
        float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    };

    static Ink InkOf(const TextLayoutResult& layout)
    {
        Ink ink;
        for (const GlyphQuad& g : layout.Glyphs)
        {
            ink.left = std::min(ink.left, g.Rect.X);
            ink.bottom = std::min(ink.bottom, g.Rect.Y);
            ink.right = std::max(ink.right, g.Rect.Right());
            ink.top = std::max(ink.top, g.Rect.Top());
        }
        return ink;
    }

    static TextStyle Style(float size, HorizontalAlignment h, VerticalAlignment v, bool wrap = false)
    {
        TextStyle style;
        style.PixelSize = size;
        style.Horizontal = h;
        style.Vertical = v;
        style.Wrap = wrap;
        return style;
    }

private:
    static inline Font* _font = nullptr;
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlap(const ScreenRect& a, const ScreenRect& b)
{
    return a.X < b.Right() && b.X < a.Right() && a.Y < b.Top() && b.Y < a.Top();
}

float AlphaSum(const Image& atlas, const ScreenRect& uv)
{
    // One size serves both axes, which holds only for a square atlas.
    const auto size = static_cast<float>(atlas.Width());
    float sum = 0;
    for (int y = static_cast<int>(uv.Y * size); y < static_cast<int>(uv.Top() * size); ++y)
        for (int x = static_cast<int>(uv.X * size); x < static_cast<int>(uv.Right() * size); ++x)
            sum += atlas.Pixel(x, y).A;
    return sum;
}
} // namespace

TEST_F(TextLayoutTest, AtlasHoldsEveryGlyphApartFromTheShapes)
{
    const Image& atlas = F().Atlas();
    EXPECT_EQ(atlas.Width(), Font::ATLAS_SIZE);
    std::vector<std::pair<char32_t, ScreenRect>> rects;
    const std::u32string wanted = U"ABCXYZabcxyz0123456789$.,!?\u00E9\u00DF\u20AC\u2605";
    for (char32_t c : wanted)
    {
        // This has to come before the lookup, since GetGlyph gives the replacement glyph for a
        // missing character and the checks below would then measure the wrong one.
        ASSERT_TRUE(F().HasGlyph(c)) << static_cast<std::uint32_t>(c);
        const Glyph& g = F().GetGlyph(c);
        // Baked with ink, and its coverage is really in the atlas where the glyph says.
        EXPECT_GT(g.X1, g.X0);
        EXPECT_GT(g.Advance, 0.0f);
        EXPECT_GT(AlphaSum(atlas, g.Uv), 255.0f) << static_cast<std::uint32_t>(c);
        rects.emplace_back(c, g.Uv);
    }
    // The shapes' block starts at the atlas's (0, 0) corner; dividing by the atlas size puts it in
    // the same 0 to 1 units as the glyphs' Uv.
    const ScreenRect shapes{0, 0, static_cast<float>(ShapeSprites::WIDTH) / Font::ATLAS_SIZE,
                            static_cast<float>(ShapeSprites::HEIGHT) / Font::ATLAS_SIZE};
    for (std::size_t i = 0; i < rects.size(); ++i)
    {
        EXPECT_FALSE(Overlap(rects[i].second, shapes)) << static_cast<std::uint32_t>(rects[i].first);
        EXPECT_LE(rects[i].second.Right(), 1.0f);
        EXPECT_LE(rects[i].second.Top(), 1.0f);
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i].second, rects[j].second))
                << static_cast<std::uint32_t>(rects[i].first) << " and " << static_cast<std::uint32_t>(rects[j].first);
    }

    // Plain shapes drawn from the same texture: a solid block, and a disc clear at its corners.
    const ShapeRegions& s = F().Shapes();
    const auto at = [&](float u, float v)
    { return atlas.Pixel(static_cast<int>(u * Font::ATLAS_SIZE), static_cast<int>(v * Font::ATLAS_SIZE)).A; };
    EXPECT_EQ(at(s.Solid.X, s.Solid.Y), 255);
    // Right() and Top() are the first coordinates past the region, so a tiny step back is needed
    // to read its last pixel.
    EXPECT_EQ(at(s.Solid.Right() - 1e-4f, s.Solid.Top() - 1e-4f), 255);
    EXPECT_EQ(at(s.Disc.X + s.Disc.Width / 2, s.Disc.Y + s.Disc.Height / 2), 255);
    EXPECT_EQ(at(s.Disc.X, s.Disc.Y), 0);
    EXPECT_EQ(at(s.Disc.Right() - 1e-4f, s.Disc.Top() - 1e-4f), 0);
}

TEST_F(TextLayoutTest, LinesAlignInTheirBox)
{
    // "HIH" has the same side bearings left and right, so its ink is centred when its pen is.
    const ScreenRect box{100, 200, 300, 120};
    const float size = 40;
    struct Case
    {
        HorizontalAlignment h;
        float inkCentre; // where the ink's middle is expected
        float tolerance;
    };
    // The measured width includes the side bearings, so the ink's middle lies half of it in from
    // the edge the text is aligned to.
    const float width = TextLayout::Measure(F(), "HIH", size).x;
    const Case cases[] = {
        {HorizontalAlignment::Left, box.X + width / 2, 1.0f},
        {HorizontalAlignment::Center, box.X + box.Width / 2, 0.5f},
        {HorizontalAlignment::Right, box.Right() - width / 2, 1.0f},
    };
    for (const Case& c : cases)
    {
        const Ink ink = InkOf(TextLayout::Layout(F(), "HIH", box, Style(size, c.h, VerticalAlignment::Top)));
        EXPECT_NEAR((ink.left + ink.right) / 2, c.inkCentre, c.tolerance) << static_cast<int>(c.h);
        EXPECT_GE(ink.left, box.X);
        EXPECT_LE(ink.right, box.Right());
    }

    // Top keeps the ascent inside the box, Bottom the descent, Middle splits the spare height.
    const auto layoutAt = [&](VerticalAlignment v)
    { return TextLayout::Layout(F(), "Hg", box, Style(size, HorizontalAlignment::Left, v)); };
    const TextLayoutResult top = layoutAt(VerticalAlignment::Top);
    const TextLayoutResult middle = layoutAt(VerticalAlignment::Middle);
    const TextLayoutResult bottom = layoutAt(VerticalAlignment::Bottom);
    const float scale = Font::Scale(size);
    // Descent is negative below the baseline, so subtracting it adds its depth to the line's
    // height.
    EXPECT_NEAR(top.Size.y, (F().Ascent() - F().Descent()) * scale, 1e-3f);
    EXPECT_LE(InkOf(top).top, box.Top());
    EXPECT_GT(InkOf(top).top, box.Top() - size * 0.35f);
    EXPECT_GE(InkOf(bottom).bottom, box.Y - 0.5f);
    EXPECT_LT(InkOf(bottom).bottom, box.Y + size * 0.2f);
    EXPECT_NEAR(InkOf(top).top - InkOf(middle).top, (box.Height - top.Size.y) / 2, 1e-3f);
    EXPECT_NEAR(InkOf(top).top - InkOf(bottom).top, box.Height - top.Size.y, 1e-3f);
}

TEST_F(TextLayoutTest, NewlinesStackLinesOneLineHeightApart)
{
    const float size = 30;
    const TextLayoutResult layout = TextLayout::Layout(F(), "Cat\nDog\nFox", {0, 0, 500, 500},
                                                       Style(size, HorizontalAlignment::Left, VerticalAlignment::Top));
    ASSERT_EQ(layout.LineWidths.size(), 3u);
    // Three letters on each of three lines; a newline adds no glyph. The indices 0, 3 and 6 below
    // rely on this.
    ASSERT_EQ(layout.Glyphs.size(), 9u);
    // The first glyph of each line: 'C', 'D' and 'F' share a flat bottom on the baseline.
    const float lineHeight = F().LineHeight(size);
    EXPECT_NEAR(layout.Glyphs[0].Rect.Y - layout.Glyphs[3].Rect.Y, lineHeight, 1.0f);
    EXPECT_NEAR(layout.Glyphs[3].Rect.Y - layout.Glyphs[6].Rect.Y, lineHeight, 1.0f);
    // Three lines have two steps between them, so the height is one line from ascent to descent
    // plus two line heights, not three.
    EXPECT_NEAR(layout.Size.y, (F().Ascent() - F().Descent()) * Font::Scale(size) + 2 * lineHeight, 1e-3f);
    // An empty line still takes its height.
    EXPECT_EQ(TextLayout::Layout(F(), "a\n\nb", {0, 0, 10, 10}, TextStyle{}).LineWidths.size(), 3u);
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesWithinTheWidth)
{
    const float size = 24;
    const auto measure = [&](const char* text) { return TextLayout::Measure(F(), text, size).x; };
    // Widths are measured from the font, so the cases do not depend on fixed pixel counts. The
    // extra pixel added to them below keeps rounding from deciding a break.
    const float twoWords = measure("Buy more");
    const float longestWord = std::max({measure("Buy"), measure("more"), measure("pets")});
    struct Case
    {
        const char* text;
        float width;
        std::size_t lines;
        std::size_t glyphs; // ink only: spaces draw nothing and no letter is lost
        bool fits;          // every word fits the width
    };
    const Case cases[] = {
        {"Buy more pets", twoWords + 1, 2, 11, true},
        {"Buy more pets", longestWord + 1, 3, 11, true},
        {"Buy more pets", 10000, 1, 11, true},
        // A word wider than the box stays whole on its own line.
        {"Renovation", 20, 1, 10, false},
        {"A Renovation B", 20, 3, 12, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        const TextLayoutResult layout = TextLayout::Layout(
            F(), c.text, {0, 0, c.width, 400}, Style(size, HorizontalAlignment::Left, VerticalAlignment::Top, true));
        EXPECT_EQ(layout.LineWidths.size(), c.lines);
        EXPECT_EQ(layout.Glyphs.size(), c.glyphs);
        if (c.fits)
        {
            // A line of "Buy more" must fit in twoWords + 1, which leaves no room for another
            // space, so the space at a break is not counted in the width.
            for (float w : layout.LineWidths)
                EXPECT_LE(w, c.width);
        }
        // Measure must wrap just as Layout does, or a box sized from it would not hold the text.
        EXPECT_NEAR(TextLayout::Measure(F(), c.text, size, c.width).y, layout.Size.y, 1e-3f);
    }
}

TEST_F(TextLayoutTest, SizeScalesAndKerningTightensPairs)
{
    const float at20 = TextLayout::Measure(F(), "Money: 1.25k", 20).x;
    // Doubling the size must double the width this closely, so advances cannot be rounded to whole
    // pixels along the way.
    EXPECT_NEAR(TextLayout::Measure(F(), "Money: 1.25k", 40).x, 2 * at20, 1e-3f);
    EXPECT_GT(at20, 0);
    // The font pulls "AV" together; the layout must use that.
    const float pair = TextLayout::Measure(F(), "AV", 40).x;
    // Advances are in the font's own units and need Scale to compare with pixels. Their plain sum
    // is the pair's width without kerning.
    const float apart = (F().GetGlyph(U'A').Advance + F().GetGlyph(U'V').Advance) * Font::Scale(40);
    EXPECT_LT(pair, apart - 0.5f);
}

TEST_F(TextLayoutTest, CodePointsDecodeToOneGlyphAndMissingOnesFallBack)
{
    const TextStyle style = Style(32, HorizontalAlignment::Left, VerticalAlignment::Top);
    const auto glyphs = [&](const char* text) { return TextLayout::Layout(F(), text, {0, 0, 400, 100}, style).Glyphs; };
    // These two UTF-8 bytes carry one code point: 0x03 * 64 + 0x29 = 0xE9. Reading byte by byte
    // would give two glyphs.
    const auto e = glyphs("\xC3\xA9");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Uv, F().GetGlyph(U'\u00E9').Uv);
    // A character the atlas lacks and a broken byte both show the replacement glyph.
    ASSERT_FALSE(F().HasGlyph(U'\u4E2D'));
    const ScreenRect replacement = F().GetGlyph(U'\uFFFD').Uv;
    for (const char* text : {"\xE4\xB8\xAD", "\xFF"})
    {
        // The first text is three bytes long but a single character, so it must give one
        // replacement, not three. The byte 0xFF never occurs in valid UTF-8.
        const auto g = glyphs(text);
        ASSERT_EQ(g.size(), 1u);
        EXPECT_EQ(g[0].Uv, replacement);
    }
}

TEST(Font, UnreadableFilesSayWhichFile)
{
    try
    {
        Font::Load("/nonexistent/Missing.ttf");
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Missing.ttf"), std::string::npos);
    }
    // The round brackets make a hundred bytes of value 7; braces would make just two elements. The
    // constructor itself must refuse data that is not a font, even with no file involved.
    EXPECT_THROW(Font(std::vector<unsigned char>(100, 7), "junk"), std::runtime_error);
}
