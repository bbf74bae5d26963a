/*
 * Checks the table of postfixes for large amounts and the rounding of a number to text with at
 * most one decimal.
 */
#include "Utils/CurrencyExtensions.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using Utils::CurrencyExtensions;

TEST(CurrencyExtensions, PostfixesAreThousandsThenTwoLetterCodesWithoutK)
{
    const auto& postfixes = CurrencyExtensions::Postfixes();
    ASSERT_EQ(postfixes.size(), 630u);
    // Five entries come first, then 25 x 25 = 625 pairs, as k is left out of the alphabet. So "aj"
    // is at 5 + 9 = 14 and "al" follows directly, and "ba" is at 5 + 25 = 30.
    const std::vector<std::pair<std::size_t, const char*>> cases = {
        {0, ""},    {1, "k"},   {2, "m"},   {3, "b"},   {4, "t"},    {5, "aa"},
        {14, "aj"}, {15, "al"}, {29, "az"}, {30, "ba"}, {629, "zz"},
    };
    for (const auto& [index, text] : cases)
        EXPECT_EQ(postfixes[index], text) << index;
    for (std::size_t i = 5; i < postfixes.size(); ++i)
    {
        EXPECT_EQ(postfixes[i].size(), 2u) << i;
        EXPECT_EQ(postfixes[i].find('k'), std::string::npos) << i;
        if (i > 5)
        {
            // Strictly rising order also rules out duplicates.
            EXPECT_LT(postfixes[i - 1], postfixes[i]) << i;
        }
    }
    EXPECT_EQ(&CurrencyExtensions::Postfixes(), &postfixes);
}

TEST(CurrencyExtensions, StringRoundsToOneDecimalHalfToEven)
{
    // 2.25 and 0.75 are exact ties and go to the even digit. 1.05f is stored slightly below 1.05,
    // so it rounds down to "1", and -0.04 loses its sign.
    const std::vector<std::pair<float, const char*>> cases = {
        {2.0f, "2"},  {2.25f, "2.2"}, {2.26f, "2.3"},   {0.04f, "0"},           {0.25f, "0.2"}, {0.75f, "0.8"},
        {1.05f, "1"}, {-0.04f, "0"},  {-1.26f, "-1.3"}, {12345.67f, "12345.7"}, {30.0f, "30"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CurrencyExtensions::String(value), text) << value;
}
