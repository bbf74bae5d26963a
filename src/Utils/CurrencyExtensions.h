#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace Utils
{
// The suffix table of the money text and the one-decimal text of small machine figures.
class CurrencyExtensions
{
public:
    static constexpr std::size_t POSTFIXES_COUNT = 630;

    // Entry g stands for 10^(3g): "", "k", "m", "b", "t", then "aa" ... "zz" without the letter k.
    static const std::array<std::string, POSTFIXES_COUNT>& Postfixes();

    // Rounded to one decimal (ties to even), without a trailing ".0", with "." in any language.
    static std::string String(float value);
};
} // namespace Utils
