#include "Utils/CurrencyExtensions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Utils
{
namespace
{
std::array<std::string, CurrencyExtensions::POSTFIXES_COUNT> BuildPostfixes()
{
    // Two-letter codes skip k so that "k" alone always means thousands.
    constexpr std::string_view LETTERS = "abcdefghijlmnopqrstuvwxyz";
    std::array<std::string, CurrencyExtensions::POSTFIXES_COUNT> postfixes{"", "k", "m", "b", "t"};
    for (std::size_t i = 5; i < postfixes.size(); ++i)
    {
        const std::size_t code = i - 5;
        postfixes[i] = {LETTERS[code / LETTERS.size()], LETTERS[code % LETTERS.size()]};
    }
    return postfixes;
}
} // namespace

const std::array<std::string, CurrencyExtensions::POSTFIXES_COUNT>& CurrencyExtensions::Postfixes()
{
    static const std::array<std::string, POSTFIXES_COUNT> postfixes = BuildPostfixes();
    return postfixes;
}

std::string CurrencyExtensions::String(float value)
{
    // Adding 0.0 turns a rounded -0 into 0, which is how the screen should show it.
    const double rounded = std::nearbyint(static_cast<double>(value) * 10.0) / 10.0 + 0.0;
    char text[32];
    // to_chars ignores the locale, so the separator is always ".".
    const auto result = std::to_chars(text, text + sizeof(text), rounded, std::chars_format::general, 15);
    return std::string(text, result.ptr);
}
} // namespace Utils
