#include "Engine/Backend/Image.h"

#include "Engine/Backend/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine::Backend;

namespace
{
// Every pixel different, so a misplaced row or channel shows.
Image Numbered(int width, int height)
{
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
    ASSERT_EQ(log.Lines.size(), 2u);
    EXPECT_NE(log.Lines[0].find(missing), std::string::npos);
    EXPECT_NE(log.Lines[1].find(missing), std::string::npos);
}
