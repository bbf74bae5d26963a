/*
 * Checks the pixel operations of Image and its way to a PNG file and back. The tests start from
 * Numbered pictures, whose channels are computed from x and y, so the expected value of a pixel
 * can be worked out from its position after a flip, a reload or a halving. Failed file access is
 * checked through the return values and the captured log.
 */
#include "Engine/Backend/Image.h"

#include "Engine/Backend/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

using namespace Engine::Backend;

namespace
{
// Every pixel different, so a misplaced row or channel shows.
Image Numbered(int width, int height)
{
    // Alpha starts at 200, so it differs from the colour channels and from full opacity. The casts
    // wrap above 255, which limits the width to 56 if the alpha values are to stay distinct.
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                            static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(200 + x)});
    return image;
}
} // namespace

TEST(Image, FlipTurnsRowsOverAndKeepsThem)
{
    // Odd heights have a middle row that must stay where it is, and a height of 1 has nothing to
    // swap.
    for (int height : {1, 2, 3, 6})
    {
        Image image = Numbered(4, height);
        image.FlipVertically();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(image.Pixel(x, y), Numbered(4, height).Pixel(x, height - 1 - y))
                    << "height " << height << " at " << x << "," << y;
        image.FlipVertically();
        for (int y = 0; y < height; ++y)
            EXPECT_EQ(image.Pixel(1, y), Numbered(4, height).Pixel(1, y));
    }
    EXPECT_THROW(Numbered(4, 3).Pixel(4, 0), std::out_of_range);
}

TEST(Image, PngKeepsEveryPixelAndAlpha)
{
    const auto path = std::filesystem::temp_directory_path() / "petshop-image-test.png";
    const Image image = Numbered(5, 3);
    ASSERT_TRUE(image.SavePng(path.string()));
    const std::optional<Image> loaded = Image::LoadPng(path.string());
    // Removed before the checks, because a failing ASSERT leaves the test at once and would leave
    // the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Width(), 5);
    ASSERT_EQ(loaded->Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(loaded->Pixel(x, y), image.Pixel(x, y));
}

TEST(Image, FilesThatCannotBeWrittenOrReadAreReported)
{
    LogCapture log;
    const std::string missing = "/nonexistent-folder/shot.png";
    EXPECT_FALSE(Numbered(2, 2).SavePng(missing));
    EXPECT_FALSE(Image::LoadPng(missing));
    // One line each, in the order of the calls: first the save, then the load.
    ASSERT_EQ(log.Lines.size(), 2u);
    EXPECT_NE(log.Lines[0].find(missing), std::string::npos);
    EXPECT_NE(log.Lines[1].find(missing), std::string::npos);
}

TEST(Image, HalvedAveragesEachTwoByTwoDownToOnePixel)
{
    // Means that round: (0 + 1 + 2 + 3 + 2) / 4 = 2, and odd sides fold their last pixel onto itself.
    struct Case
    {
        int width;
        int height;
        int halfWidth;
        int halfHeight;
    };
    // A side is halved rounding down but never below 1. From 5 x 3 the result is 2 x 1, made of
    // columns 0 to 3 and rows 0 and 1.
    for (const Case c : {Case{4, 4, 2, 2}, Case{5, 3, 2, 1}, Case{1, 4, 1, 2}, Case{1, 1, 1, 1}})
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Image image = Numbered(c.width, c.height);
        const Image half = image.Halved();
        ASSERT_EQ(half.Width(), c.halfWidth);
        ASSERT_EQ(half.Height(), c.halfHeight);
        for (int y = 0; y < half.Height(); ++y)
            for (int x = 0; x < half.Width(); ++x)
            {
                // The clamp matters for a side of 1, where both samples are pixel 0 and the value
                // comes through unchanged.
                const int x0 = std::min(2 * x, c.width - 1), x1 = std::min(2 * x + 1, c.width - 1);
                const int y0 = std::min(2 * y, c.height - 1), y1 = std::min(2 * y + 1, c.height - 1);
                // Numbered pictures hold x in red and y in green.
                EXPECT_EQ(half.Pixel(x, y).R, (x0 + x1 + x0 + x1 + 2) / 4);
                EXPECT_EQ(half.Pixel(x, y).G, (y0 + y0 + y1 + y1 + 2) / 4);
                // Adding 2 before dividing by 4 rounds to the nearest, halves upwards: columns 0
                // and 1 have alphas 200 and 201, giving (800 + 2 + 2) / 4 = 201.
                EXPECT_EQ(half.Pixel(x, y).A, (4 * 200 + 2 * (x0 + x1) + 2) / 4);
            }
    }
}
