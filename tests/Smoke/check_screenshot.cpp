// check_screenshot: reads a PNG and checks what a drawn frame must show. Exits 0 when every
// check passes, 1 (saying which failed) otherwise.
//   check_screenshot FILE [--size W H] [--lit X Y RRGGBB]... [--near X Y RRGGBB TOLERANCE]...
//                    [--text X Y W H RRGGBB MIN]... [--fill X Y W H RRGGBB PERCENT]...
// --lit: the pixel (from the top-left) shows the colour under some light: every channel is the
//        same share (0.6 to 1.15) of the colour's, so a different colour or none fails.
// --near: the pixel is the colour give or take TOLERANCE on every channel, as flat screen
//         elements (blended ones too) are drawn.
// --text: the box holds at least MIN pixels of the colour and at least MIN of others, as text
//         does (a box filled with the colour, or empty of it, fails).
// --fill: at least PERCENT of the box's pixels are the colour (give or take 12 on each channel),
//         as a flat panel is behind what is drawn on it.
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
struct Picture
{
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Pixels;

    const unsigned char* At(int x, int y) const
    {
        return &Pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) *
                       4];
    }
};

bool ParseColor(const char* text, int rgb[3])
{
    unsigned value = 0;
    char tail = 0;
    if (std::sscanf(text, "%6x%c", &value, &tail) != 1 || std::string(text).size() != 6)
        return false;
    rgb[0] = static_cast<int>((value >> 16) & 0xFF);
    rgb[1] = static_cast<int>((value >> 8) & 0xFF);
    rgb[2] = static_cast<int>(value & 0xFF);
    return true;
}

bool CheckLit(const Picture& p, int x, int y, const int rgb[3])
{
    if (x < 0 || y < 0 || x >= p.Width || y >= p.Height)
    {
        std::fprintf(stderr, "check_screenshot: %d,%d is outside the picture\n", x, y);
        return false;
    }
    const unsigned char* px = p.At(x, y);
    double low = 1e9, high = -1e9;
    for (int c = 0; c < 3; ++c)
    {
        const double share = static_cast<double>(px[c]) / std::max(rgb[c], 1);
        low = std::min(low, share);
        high = std::max(high, share);
    }
    const bool ok = low >= 0.6 && high <= 1.15 && high - low <= 0.08;
    if (!ok)
        std::fprintf(stderr, "check_screenshot: pixel %d,%d is %02X%02X%02X, not a lit %02X%02X%02X\n", x, y, px[0],
                     px[1], px[2], rgb[0], rgb[1], rgb[2]);
    return ok;
}

bool CheckNear(const Picture& p, int x, int y, const int rgb[3], int tolerance)
{
    if (x < 0 || y < 0 || x >= p.Width || y >= p.Height)
    {
        std::fprintf(stderr, "check_screenshot: %d,%d is outside the picture\n", x, y);
        return false;
    }
    const unsigned char* px = p.At(x, y);
    bool ok = true;
    for (int c = 0; c < 3; ++c)
        ok = ok && std::abs(px[c] - rgb[c]) <= tolerance;
    if (!ok)
        std::fprintf(stderr, "check_screenshot: pixel %d,%d is %02X%02X%02X, not %02X%02X%02X give or take %d\n", x, y,
                     px[0], px[1], px[2], rgb[0], rgb[1], rgb[2], tolerance);
    return ok;
}

bool CheckText(const Picture& p, int x0, int y0, int w, int h, const int rgb[3], long minimum)
{
    long matching = 0, other = 0;
    for (int y = std::max(y0, 0); y < std::min(y0 + h, p.Height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x0 + w, p.Width); ++x)
        {
            const unsigned char* px = p.At(x, y);
            bool close = true;
            for (int c = 0; c < 3; ++c)
                close = close && std::abs(px[c] - rgb[c]) <= 40;
            ++(close ? matching : other);
        }
    const bool ok = matching >= minimum && other >= minimum;
    if (!ok)
        std::fprintf(stderr, "check_screenshot: box %d,%d %dx%d has %ld text pixels and %ld others (want %ld each)\n",
                     x0, y0, w, h, matching, other, minimum);
    return ok;
}
bool CheckFill(const Picture& p, int x0, int y0, int w, int h, const int rgb[3], double percent)
{
    long matching = 0, all = 0;
    for (int y = std::max(y0, 0); y < std::min(y0 + h, p.Height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x0 + w, p.Width); ++x)
        {
            const unsigned char* px = p.At(x, y);
            bool close = true;
            for (int c = 0; c < 3; ++c)
                close = close && std::abs(px[c] - rgb[c]) <= 12;
            matching += close ? 1 : 0;
            ++all;
        }
    const bool ok = all > 0 && 100.0 * static_cast<double>(matching) >= percent * static_cast<double>(all);
    if (!ok)
        std::fprintf(stderr, "check_screenshot: box %d,%d %dx%d has %ld of %ld pixels of %02X%02X%02X (want %g%%)\n",
                     x0, y0, w, h, matching, all, rgb[0], rgb[1], rgb[2], percent);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fputs("usage: check_screenshot FILE [--size W H] [--lit X Y RRGGBB]... [--near X Y RRGGBB TOLERANCE]... "
                   "[--text X Y W H RRGGBB MIN]... [--fill X Y W H RRGGBB PERCENT]...\n",
                   stderr);
        return 2;
    }
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(argv[1], &picture.Width, &picture.Height, &channels, 4);
    if (data == nullptr)
    {
        std::fprintf(stderr, "check_screenshot: cannot read %s (%s)\n", argv[1], stbi_failure_reason());
        return 1;
    }
    picture.Pixels.assign(data, data + static_cast<std::ptrdiff_t>(picture.Width) * picture.Height * 4);
    stbi_image_free(data);

    bool ok = true;
    int checks = 0;
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        int rgb[3];
        if (option == "--size" && i + 2 < argc)
        {
            const int w = std::atoi(argv[i + 1]), h = std::atoi(argv[i + 2]);
            i += 2;
            if (picture.Width != w || picture.Height != h)
            {
                std::fprintf(stderr, "check_screenshot: the picture is %dx%d, not %dx%d\n", picture.Width,
                             picture.Height, w, h);
                ok = false;
            }
        }
        else if (option == "--lit" && i + 3 < argc && ParseColor(argv[i + 3], rgb))
        {
            ok = CheckLit(picture, std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), rgb) && ok;
            i += 3;
        }
        else if (option == "--near" && i + 4 < argc && ParseColor(argv[i + 3], rgb))
        {
            ok = CheckNear(picture, std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), rgb, std::atoi(argv[i + 4])) && ok;
            i += 4;
        }
        else if (option == "--text" && i + 6 < argc && ParseColor(argv[i + 5], rgb))
        {
            ok = CheckText(picture, std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3]),
                           std::atoi(argv[i + 4]), rgb, std::atol(argv[i + 6])) &&
                 ok;
            i += 6;
        }
        else if (option == "--fill" && i + 6 < argc && ParseColor(argv[i + 5], rgb))
        {
            ok = CheckFill(picture, std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3]),
                           std::atoi(argv[i + 4]), rgb, std::atof(argv[i + 6])) &&
                 ok;
            i += 6;
        }
        else
        {
            std::fprintf(stderr, "check_screenshot: cannot read the check at %s\n", argv[i]);
            return 2;
        }
        ++checks;
    }
    if (checks == 0)
    {
        std::fputs("check_screenshot: no checks given\n", stderr);
        return 2;
    }
    if (ok)
        std::printf("check_screenshot: %s passes %d checks\n", argv[1], checks);
    return ok ? 0 : 1;
}
