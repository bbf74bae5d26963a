/*
 * Turns an HTML colour string into float components. The digits are checked before the length
 * picks a format, and each failure ends in an empty optional, not an exception.
 */
#include "Engine/Color.h"

namespace Engine
{
namespace
{
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Color> Color::ParseHtml(std::string_view text)
{
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    text.remove_prefix(1);
    // Once this loop has passed, the lambdas below can't meet the -1 of HexDigit.
    for (char c : text)
        if (HexDigit(c) < 0)
            return std::nullopt;
    auto pair = [&](std::size_t i)
    { return static_cast<float>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])) / 255.0f; };
    // A lone digit stands for itself twice: 17 is 16 + 1, so '8' gives 136, the same as "88".
    auto single = [&](std::size_t i) { return static_cast<float>(HexDigit(text[i]) * 17) / 255.0f; };
    switch (text.size())
    {
    case 3:
        return Color(single(0), single(1), single(2));
    case 6:
        return Color(pair(0), pair(2), pair(4));
    case 8:
        return Color(pair(0), pair(2), pair(4), pair(6));
    default:
        return std::nullopt;
    }
}
} // namespace Engine
