/*
 * Fixes how an amount of money turns into short text, and the range of amounts that share one
 * text. An amount is a whole mantissa times a power of ten, and most tests compare its text with a
 * written-out one. The range tests rely on that text: they step just inside and just outside a
 * range and see whether it changes. The last test compares a shortcut, which finds the range's
 * start for a sum without adding exactly, with the exact sum.
 */
#include "Data/BigDecimal.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using Data::BigDecimal;

namespace
{
// The mantissa is given as text because some are longer than a built-in integer holds; the amount
// is mantissa * 10^exponent.
BigDecimal Value(const char* mantissa, std::int32_t exponent) { return BigDecimal(mpz_class(mantissa, 10), exponent); }

struct Case
{
    BigDecimal Amount;
    const char* Text;
};
} // namespace

TEST(MoneyText, WholeAmountsShowThreeLeadingDigitsCutWithASuffix)
{
    // Digits are cut, never rounded: 1999 is 1.99k. Trailing zeros go, so 1500 is 1.5k. Each
    // suffix is worth a thousand of the one before: "aa" is 10^15, "ag" 10^33 and "al" 10^45. From
    // g to l is five letters but only four steps, so the suffixes leave one letter out.
    const std::vector<Case> cases = {
        {Value("0", 0), "0"},
        {Value("7", 0), "7"},
        {Value("15", 0), "15"},
        {Value("999", 0), "999"},
        {Value("1", 3), "1k"},
        {Value("1005", 0), "1k"},
        {Value("105", 1), "1.05k"},
        {Value("15", 2), "1.5k"},
        {Value("1999", 0), "1.99k"},
        {Value("12345", 0), "12.3k"},
        {Value("105", 2), "10.5k"},
        {Value("1", 5), "100k"},
        {Value("1", 6), "1m"},
        {Value("25", 8), "2.5b"},
        {Value("1", 12), "1t"},
        {Value("456", 14), "45.6aa"},
        {Value("1", 45), "1al"},
        {Value("1", 1887), "1zz"},
        {Value("1", 1888), "10zz"},
        {Value("123", 1887), "123zz"},
        // Past the table the whole count of "zz" units is written out.
        {Value("123", 1888), "1230zz"},
        {Value("1", 1900), "10000000000000zz"},
        {Value("123456789", 1885), "1234567zz"},
        // A wallet-sized mantissa: only its leading digits are read.
        {Value("448054433048123456789012345678901234567", -4), "44.8ag"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Amount.ToString(), c.Text) << c.Amount.Mantissa().get_str() << "e" << c.Amount.Exponent();
}

TEST(MoneyText, FractionsShowUpToThreeDigitsUntrimmedAndNoSuffix)
{
    // With a negative exponent, zeros after the point stay: 1.005 shows "1.00". From 100 up the
    // fraction no longer shows, and below 1, negative amounts included, the text is "0".
    const std::vector<Case> cases = {
        {Value("15", -1), "1.5"},   {Value("1234", -2), "12.3"},   {Value("1005", -3), "1.00"},
        {Value("75", -2), "0"},     {Value("1", -3), "0"},         {Value("9995", -1), "999"},
        {Value("1005", -1), "100"}, {Value("12345", -1), "1.23k"}, {Value("448054433048", -4), "44.8m"},
        {Value("-15", -1), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Amount.ToString(), c.Text) << c.Amount.Mantissa().get_str() << "e" << c.Amount.Exponent();
}

TEST(MoneyText, NegativeWholeAmountsCarryAMinus)
{
    EXPECT_EQ(Value("-15", 2).ToString(), "-1.5k");
    EXPECT_EQ(Value("-7", 0).ToString(), "-7");
}

TEST(MoneyText, AnAmountTooLongToWriteShowsZero)
{
    const BigDecimal absurd = Value("1", 2'000'000'000);
    EXPECT_EQ(absurd.ToString(), "0");
    // Only the text gives up; the amount keeps its value and still compares.
    EXPECT_EQ(absurd, Value("1", 2'000'000'000));
}

TEST(MoneyText, TheTextRangeHoldsExactlyTheAmountsWithTheSameText)
{
    // Each amount, the finest step of money on either side of its range's ends, and the ends.
    const BigDecimal finest = Value("1", -3);
    for (const BigDecimal& amount :
         {Value("1", 2), Value("1005", -1), Value("999", 0), Value("9995", -1), Value("1", 3), Value("1999", 0),
          Value("12345", -1), Value("1", 5), Value("456", 14), Value("448054433048123456789012345678901234567", -4),
          Value("7", 600), Value("999", 1884), Value("123", 1887)})
    {
        SCOPED_TRACE(amount.ToString());
        // The range is half-open, low included and high not: 1999 shows 1.99k, so it runs from
        // 1990 up to but not including 2000.
        const auto [low, high] = amount.TextRange();
        ASSERT_LE(low, amount);
        ASSERT_LT(amount, high);
        EXPECT_EQ(low.ToString(), amount.ToString());
        EXPECT_EQ((high - finest).ToString(), amount.ToString());
        EXPECT_NE((low - finest).ToString(), amount.ToString());
        EXPECT_NE(high.ToString(), amount.ToString());
    }
    // Where the text shows every digit of the amount, no range is known.
    for (const BigDecimal& amount :
         {Value("0", 0), Value("995", -1), Value("15", -1), Value("99", 0), Value("-15", 2), Value("1", 1890)})
    {
        // Equal ends are the sign for "no range", which callers must test before using them.
        const auto [low, high] = amount.TextRange();
        EXPECT_EQ(low, high) << amount.ToString();
    }
}

TEST(MoneyText, TheTextRangeOfASumIsTheExactOneWhereverLeadingBitsDecideIt)
{
    // Sums of a long balance and short incomes at every distance of exponents, from 100 to the
    // end of the suffix table: decided, the start is the exact sum's; undecided only at the very
    // edge of a range.
    std::mt19937_64 random(11);
    int decided = 0;
    int tried = 0;
    for (int i = 0; i < 3000; ++i)
    {
        const auto balanceExponent = static_cast<std::int32_t>(random() % 1700) - 3;
        // Setting the lowest bit keeps the first number from being 0; a leading zero would make
        // GMP read the digits as octal.
        const BigDecimal balance(mpz_class(std::to_string(random() | 1) + std::to_string(random())), balanceExponent);
        const auto incomeExponent = balanceExponent + static_cast<std::int32_t>(random() % 60);
        const BigDecimal income(mpz_class(std::to_string(random() % 100000 + 1)), incomeExponent);
        const BigDecimal sum = balance + income;
        if (sum.TextRange().first == sum.TextRange().second)
            continue;
        ++tried;
        BigDecimal start;
        // False means undecided, not wrong: the caller must then add exactly. Such cases count
        // only towards the share checked after the loop.
        if (!BigDecimal::SumTextRangeStart(balance, income, start))
            continue;
        ++decided;
        ASSERT_EQ(start, sum.TextRange().first) << sum.ToString();
        ASSERT_EQ(start.ToString(), sum.ToString());
    }
    EXPECT_GT(decided, tried * 99 / 100);
    // At the edges of a range the exact sum decides.
    BigDecimal start;
    // 99.999 + 0.001 is exactly 100, the first amount with a range. In the next line the sum
    // reaches 1230, where 1.22k turns into 1.23k. Leading digits alone cannot tell which side such
    // a sum falls on.
    EXPECT_FALSE(BigDecimal::SumTextRangeStart(Value("99999", -3), Value("1", -3), start)) << "exactly 100";
    EXPECT_FALSE(BigDecimal::SumTextRangeStart(Value("1229999999999999999999", -18), Value("1", -18), start));
    EXPECT_FALSE(BigDecimal::SumTextRangeStart(Value("5", 0), Value("7", 0), start)) << "below 100";
    EXPECT_FALSE(BigDecimal::SumTextRangeStart(Value("1", 1890), Value("1", 0), start)) << "past the table";
    EXPECT_FALSE(BigDecimal::SumTextRangeStart(Value("-5", 3), Value("7", 0), start));
    // Adding zero is an ordinary sum: 1234.5 shows 1.23k, whose range starts at 1230, or 123 *
    // 10^1.
    ASSERT_TRUE(BigDecimal::SumTextRangeStart(Value("12345", -1), BigDecimal(), start));
    EXPECT_EQ(start, Value("123", 1));
}
