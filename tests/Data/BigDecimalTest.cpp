/*
 * Tests a decimal number held as a GMP integer mantissa and a 32-bit power of ten, from
 * construction and arithmetic to comparison, conversion and saving. Expected values come from
 * decimal text through Dec, or from GMP rationals through Exact, so no rounding of a double slips
 * into them. Results are checked both for their value and for their normal form, in which a
 * mantissa has no trailing decimal zero and zero has exponent 0. The later tests aim at the places
 * where a short path hands over to a general one: word borders, inline storage and exponent
 * limits.
 */
#include "Data/BigDecimal.h"
#include "Support/BigDecimalPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

using Data::BigDecimal;

namespace
{
// An exact value from text such as "-12.5", "1e1889" or "4.56e16", built without any double.
BigDecimal Dec(const std::string& text)
{
    // digits collects the mantissa with the point left out, while exponent falls by one for each
    // character after the point: "-12.5" gives "-125" and -1. A sign simply stays in front of the
    // digits for GMP to read.
    std::string digits;
    std::int32_t exponent = 0;
    std::size_t i = 0;
    bool fraction = false;
    for (; i < text.size() && text[i] != 'e'; ++i)
    {
        if (text[i] == '.')
        {
            fraction = true;
            continue;
        }
        digits += text[i];
        if (fraction)
            --exponent;
    }
    // The written power adds to the places already counted: "4.56e16" has mantissa 456 and
    // exponent -2 + 16 = 14. Without an 'e' the loop has run to the end of the text and nothing is
    // added.
    if (i < text.size())
        exponent += std::stoi(text.substr(i + 1));
    // Base 10 is given explicitly, so leading zeros as in "0.001" (digits "0001") are not taken as
    // a sign of octal. The constructor then normalises, so "10" and "1e1" end up with the same
    // fields.
    return BigDecimal(mpz_class(digits, 10), exponent);
}

// Built with integer arithmetic, so powers far beyond the 53 bits of a double stay exact. The
// argument is unsigned: callers with a negative exponent must negate it and divide.
mpz_class Pow10(unsigned long k)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
    return p;
}

// The exact rational value, to check the arithmetic against.
mpq_class Exact(const BigDecimal& v)
{
    // The power of ten is written out in full, so time and memory grow with the exponent. That
    // suits the exponents used with it here, up to 5000, but not those near the 32-bit limits,
    // which are tested by comparing BigDecimals instead.
    mpq_class q(v.Mantissa());
    if (v.Exponent() >= 0)
        q *= mpq_class(Pow10(static_cast<unsigned long>(v.Exponent())));
    else
        q /= mpq_class(Pow10(static_cast<unsigned long>(-v.Exponent())));
    return q;
}

::testing::AssertionResult HasFields(const BigDecimal& v, const std::string& mantissa, std::int32_t exponent)
{
    // Reads the stored pair instead of going through operator==, so it pins down the
    // representation as well as the value: 1000 must be held as mantissa 1 and exponent 3.
    if (v.Mantissa() == mpz_class(mantissa, 10) && v.Exponent() == exponent)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << v.Mantissa().get_str() << "e" << v.Exponent() << ", expected "
                                         << mantissa << "e" << exponent;
}

bool IsNormal(const BigDecimal& v)
{
    // Zero needs its own rule because it is divisible by 10 at any exponent. With both rules kept,
    // a value has just one possible pair of fields, so equal numbers have equal fields.
    if (v.IsZero())
        return v.Exponent() == 0;
    return mpz_divisible_ui_p(v.Mantissa().get_mpz_t(), 10) == 0;
}
} // namespace

TEST(BigDecimal, ConstructorsNormaliseTrailingZerosIntoTheExponent)
{
    EXPECT_TRUE(HasFields(BigDecimal(), "0", 0));
    EXPECT_TRUE(HasFields(BigDecimal(1000), "1", 3));
    EXPECT_TRUE(HasFields(BigDecimal(0), "0", 0));
    EXPECT_TRUE(HasFields(BigDecimal(-120), "-12", 1));
    EXPECT_TRUE(HasFields(BigDecimal(std::int64_t{1234567}), "1234567", 0));
    EXPECT_TRUE(HasFields(BigDecimal(std::int64_t{-9000000000000000000}), "-9", 18));
    EXPECT_TRUE(HasFields(BigDecimal(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615", 0));
    EXPECT_TRUE(HasFields(BigDecimal(static_cast<short>(-500)), "-5", 2));
    EXPECT_TRUE(HasFields(BigDecimal(4000LL), "4", 3));
    EXPECT_TRUE(HasFields(BigDecimal(mpz_class("-2500")), "-25", 2));
    // Two zeros leave the mantissa and raise the exponent from -3 to -1, so 1500 thousandths are
    // held as 15 tenths.
    EXPECT_TRUE(HasFields(BigDecimal(mpz_class("1500"), -3), "15", -1));
    // The exponent given with a zero is dropped; otherwise 0e7 and 0e0 would be two forms of one
    // value.
    EXPECT_TRUE(HasFields(BigDecimal(mpz_class(0), 7), "0", 0));
    // Many limbs with many trailing zeros.
    EXPECT_TRUE(HasFields(BigDecimal(Pow10(200) * 37, -5), "37", 195));
    // Moving the zero out of 10 would need an exponent one above the largest 32-bit value, so
    // construction has to fail rather than wrap round.
    EXPECT_THROW(BigDecimal(mpz_class(10), std::numeric_limits<std::int32_t>::max()), std::overflow_error);
}

TEST(BigDecimal, FromDoubleKeepsThreeDecimalsWithTiesToEven)
{
    struct Case
    {
        double Value;
        const char* Mantissa;
        std::int32_t Exponent;
    };
    // A fractional value is rounded to whole thousandths: 0.0004 is 0.4 of them and becomes 0,
    // while 0.0006 is 0.6 and becomes 1e-3. A literal stands for the double nearest to it, so 1e23
    // yields the 23 digits of that double and not a single 1.
    const std::vector<Case> cases = {
        {2.0625, "2062", -3}, // exactly halfway after scaling: to the even neighbour
        {0.1875, "188", -3},  // halfway the other way
        {-2.0625, "-2062", -3},
        {2.0, "2", 0},
        {0.1, "1", -1},
        {1.15, "115", -2},
        {1.001, "1001", -3}, // 1.001 * 1000 is not 1001 in double arithmetic
        {0.0004, "0", 0},
        {0.0006, "1", -3},
        {123456789012.345, "123456789012345", -3},
        // Whole doubles keep their exact value at any magnitude, also between 2^53 and 1e16 where
        // a product with 1000 would have rounded.
        {9007199254740994.0, "9007199254740994", 0},
        {3e15 + 0.5, "30000000000000005", -1},
        {1e16, "1", 16},
        {12345678901234567890.0, "12345678901234567168", 0},
        {1e20, "1", 20},
        {-3e19, "-3", 19},
        {1e23, "99999999999999991611392", 0},
        {1180591620717411303424.0, "1180591620717411303424", 0}, // 2^70
        {-1e300,
         "-100000000000000005250476025520442024870446858110815915491585411551180245798890819578637137508044786404370444"
         "3832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081"
         "11903896764088007465274278014249457925878882005684283811566947219638686545940054016",
         1},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(HasFields(BigDecimal(c.Value), c.Mantissa, c.Exponent)) << c.Value;
}

TEST(BigDecimal, FromDoubleGivesEveryThreeDecimalValueExactly)
{
    // Scaling in double arithmetic used to turn about one value in 250 into a long mantissa.
    const std::vector<std::pair<std::int64_t, std::int64_t>> ranges = {
        {-20'000, 300'000},
        {999'999'000, 1'000'001'000},
        {1'000'000'000'000'000 - 5'000, 1'000'000'000'000'000 + 5'000}};
    // The last range lies around 1e12, where neighbouring doubles are about 0.00012 apart. That is
    // still finer than a thousandth, so each double there identifies its three-decimal value.
    for (const auto& [from, to] : ranges)
    {
        for (std::int64_t k = from; k < to; ++k)
        {
            // k is below 2^53 and therefore exact as a double, so this one division gives the
            // double nearest to k / 1000.
            const BigDecimal v(static_cast<double>(k) / 1000.0);
            if (v != BigDecimal(mpz_class(static_cast<long>(k)), -3))
            {
                // ADD_FAILURE lets the test go on, so the return is what stops at the first wrong
                // value and keeps a broken conversion from printing many thousands of lines.
                ADD_FAILURE() << k << "/1000 became " << v.Mantissa().get_str() << "e" << v.Exponent();
                return;
            }
        }
    }
}

TEST(BigDecimal, NonFiniteDoublesCannotBeConverted)
{
    // The braces in BigDecimal{v} below matter. As a statement, BigDecimal(v); would declare a new
    // variable named v, and the conversion under test would not run.
    for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(BigDecimal{v}, std::overflow_error) << v;
}

TEST(BigDecimal, SumsDifferencesAndProductsAreExactAndNormal)
{
    struct Case
    {
        const char* A;
        const char* B;
        const char* Sum;
        const char* Difference;
        const char* Product;
    };
    const std::vector<Case> cases = {
        {"1e3", "5", "1005", "995", "5e3"},
        {"1.5", "1.5", "3", "0", "2.25"},
        {"2.5", "4", "6.5", "-1.5", "10"},
        {"0", "7.25", "7.25", "-7.25", "0"},
        {"7.25", "0", "7.25", "7.25", "0"},
        {"-3", "3", "0", "-6", "-9"},
        {"1e30", "0.001", "1000000000000000000000000000000.001", "999999999999999999999999999999.999", "1e27"},
        {"0.001", "1e30", "1000000000000000000000000000000.001", "-999999999999999999999999999999.999", "1e27"},
        {"-0.5", "-0.25", "-0.75", "-0.25", "0.125"},
        {"0.6", "0.4", "1", "0.2", "0.24"},
    };
    for (const Case& c : cases)
    {
        const BigDecimal a = Dec(c.A);
        const BigDecimal b = Dec(c.B);
        // The compound operators change their left operand, so inPlace is set back to a before
        // each of them. a itself has to stay as it was, because the plain operators go on reading
        // it.
        BigDecimal inPlace = a;
        EXPECT_EQ(a + b, Dec(c.Sum)) << c.A << " + " << c.B;
        EXPECT_EQ(inPlace += b, Dec(c.Sum)) << c.A << " += " << c.B;
        inPlace = a;
        EXPECT_EQ(a - b, Dec(c.Difference)) << c.A << " - " << c.B;
        EXPECT_EQ(inPlace -= b, Dec(c.Difference)) << c.A << " -= " << c.B;
        inPlace = a;
        EXPECT_EQ(a * b, Dec(c.Product)) << c.A << " * " << c.B;
        EXPECT_EQ(inPlace *= b, Dec(c.Product)) << c.A << " *= " << c.B;
        // Comparing values could miss a result left with trailing zeros, so the form is checked
        // apart. 0.6 + 0.4, for example, is 10 tenths and has to be stored as 1e0.
        for (const BigDecimal& r : {a + b, a - b, a * b})
            EXPECT_TRUE(IsNormal(r)) << c.A << ", " << c.B;
    }
    EXPECT_TRUE(HasFields(Dec("1.5") - Dec("1.5"), "0", 0));
    EXPECT_TRUE(HasFields(Dec("2.5") * BigDecimal(4), "1", 1));
    BigDecimal self = Dec("1.25");
    // Both operands are one object, so the right side must not be read after the left has been
    // partly overwritten: 125e-2 doubled is 250e-2, stored as 25e-1.
    self += self;
    EXPECT_EQ(self, Dec("2.5"));
}

TEST(BigDecimal, ArithmeticAndOrderAgreeWithExactRationals)
{
    // The fixed seed makes a failure repeatable with the same standard library. The distributions
    // may draw other values under another one.
    std::mt19937_64 random(20261223);
    const auto randomValue = [&random](std::size_t maxDigits)
    {
        std::uniform_int_distribution<std::size_t> lengthOf(1, maxDigits);
        std::uniform_int_distribution<int> digit(0, 9);
        std::string text = random() % 2 == 0 ? "-" : "";
        const std::size_t length = lengthOf(random);
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>('0' + digit(random));
        std::uniform_int_distribution<std::int32_t> exponent(-40, 40);
        return BigDecimal(mpz_class(text, 10), exponent(random));
    };
    for (int i = 0; i < 3000; ++i)
    {
        // Short and long mantissas (past the fast paths), and pairs of nearly equal values, where
        // the order of magnitude does not decide a comparison.
        const std::size_t maxDigits = i % 10 == 0 ? 800 : 45;
        const BigDecimal a = randomValue(maxDigits);
        // In a third of the rounds b is a shifted by -3 to 3 units two places below its last
        // digit: with a = 12.5 and i = 0, b is 12.497. When i % 7 is 3 the shift is zero, which
        // covers equal values too.
        const BigDecimal b = i % 3 == 0 ? a + BigDecimal(mpz_class(static_cast<long>(i % 7) - 3), a.Exponent() - 2)
                                        : randomValue(maxDigits);
        const mpq_class qa = Exact(a);
        const mpq_class qb = Exact(b);
        ASSERT_EQ(Exact(a + b), qa + qb);
        ASSERT_EQ(Exact(a - b), qa - qb);
        ASSERT_EQ(Exact(a * b), qa * qb);
        ASSERT_TRUE(IsNormal(a + b) && IsNormal(a - b) && IsNormal(a * b));
        // GMP's cmp promises only the sign of its result, so it is reduced to -1, 0 or 1, the
        // exact values asked of CompareTo.
        const int expected = cmp(qa, qb) < 0 ? -1 : (cmp(qa, qb) > 0 ? 1 : 0);
        ASSERT_EQ(a.CompareTo(b), expected)
            << a.Mantissa().get_str() << "e" << a.Exponent() << " vs " << b.Mantissa().get_str() << "e" << b.Exponent();
        // Swapping the operands must flip the sign, which catches a shortcut that treats only one
        // side correctly.
        ASSERT_EQ(b.CompareTo(a), -expected);
        ASSERT_EQ(a == b, expected == 0);
    }
}

TEST(BigDecimal, ComparisonOperatorsAgree)
{
    struct Case
    {
        BigDecimal A;
        BigDecimal B;
        int Order;
    };
    // The pairs differ in what decides them. -1 against 0.001 needs only the signs, 1e100 against
    // 9.99e99 the order of magnitude, and 123e3 against 123000.0001 the last digits after
    // aligning. -1e5 against -99999.9 checks that a larger magnitude means a smaller value below
    // zero.
    const std::vector<Case> cases = {
        {BigDecimal(10), BigDecimal(10.0), 0},  {BigDecimal(10), Dec("9.99"), 1}, {Dec("9.99"), BigDecimal(10), -1},
        {Dec("-1"), Dec("0.001"), -1},          {Dec("-1"), Dec("-2"), 1},        {Dec("-1e5"), Dec("-99999.9"), -1},
        {BigDecimal(), BigDecimal(), 0},        {BigDecimal(), Dec("-1e-30"), 1}, {Dec("1e100"), Dec("9.99e99"), 1},
        {Dec("123e3"), Dec("123000.0001"), -1},
    };
    for (const Case& c : cases)
    {
        const std::string pair = c.A.Mantissa().get_str() + "e" + std::to_string(c.A.Exponent()) + " vs " +
                                 c.B.Mantissa().get_str() + "e" + std::to_string(c.B.Exponent());
        EXPECT_EQ(c.A.CompareTo(c.B), c.Order) << pair;
        EXPECT_EQ(c.A == c.B, c.Order == 0) << pair;
        EXPECT_EQ(c.A != c.B, c.Order != 0) << pair;
        EXPECT_EQ(c.A.Equals(c.B), c.Order == 0) << pair;
        EXPECT_EQ(c.A < c.B, c.Order < 0) << pair;
        EXPECT_EQ(c.A <= c.B, c.Order <= 0) << pair;
        EXPECT_EQ(c.A > c.B, c.Order > 0) << pair;
        EXPECT_EQ(c.A >= c.B, c.Order >= 0) << pair;
    }
}

TEST(BigDecimal, EqualValuesHashAlikeAndTheExponentCounts)
{
    // One ten comes from an integer and the other from a double; both normalise to 1e1, which is
    // what lets a hash of the fields agree with equality.
    EXPECT_EQ(BigDecimal(10).GetHashCode(), BigDecimal(10.0).GetHashCode());
    // Both mantissas are 15, so a hash that left out the exponent would fail here.
    EXPECT_NE(Dec("15e2").GetHashCode(), Dec("15e3").GetHashCode());
    std::unordered_set<BigDecimal> set = {BigDecimal(1000), Dec("1.5"), Dec("-1.5")};
    EXPECT_EQ(set.count(BigDecimal(mpz_class(1), 3)), 1u);
    EXPECT_EQ(set.count(BigDecimal(1.5)), 1u);
    EXPECT_EQ(set.count(Dec("15")), 0u);
}

TEST(BigDecimal, DivisionKeepsThreeExtraDigitsCutTowardZero)
{
    struct Case
    {
        const char* A;
        const char* B;
        const char* Mantissa;
        std::int32_t Exponent;
    };
    // The expected quotients follow from dividing whole mantissas after adding zeros to the
    // dividend. 1 / 3 becomes 10000 / 3 = 3333 at 10^-4, and 2 / 3 becomes 2000 / 3 = 666 at
    // 10^-3, cut and not rounded to 667. 123456 is long enough without zeros, so 17636.57 ends at
    // the unit.
    const std::vector<Case> cases = {
        {"1", "3", "3333", -4},      {"2", "3", "666", -3},       {"7", "2", "35", -1}, {"1000", "3", "3333", -1},
        {"123456", "7", "17636", 0}, {"10", "4", "25", -1},       {"0", "5", "0", 0},   {"-7", "2", "-35", -1},
        {"1", "-3", "-3333", -4},    {"1e-5", "4e10", "25", -17},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(HasFields(Dec(c.A) / Dec(c.B), c.Mantissa, c.Exponent)) << c.A << " / " << c.B;
    // A zero dividend is tried as well: a shortcut returning 0 for it must not come before the
    // check of the divisor.
    for (const char* a : {"5", "0"})
    {
        EXPECT_THROW(Dec(a) / BigDecimal(), std::domain_error) << a;
        EXPECT_THROW(Dec(a) % BigDecimal(), std::domain_error) << a;
    }
}

TEST(BigDecimal, FloorDropsTheFractionTowardZero)
{
    // The negative cases tell this apart from a mathematical floor: -1.5 gives -1, not -2, and
    // -0.15 gives 0. 1e-2000000 has two million decimal places and still has to end as the plain
    // zero.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"0.15", "0"},      {"1.05", "1"},  {"0.5", "0"}, {"-1.5", "-1"},      {"-0.15", "0"},
        {"123.456", "123"}, {"1e3", "1e3"}, {"0", "0"},   {"1e-2000000", "0"},
    };
    for (const auto& [value, floor] : cases)
        EXPECT_EQ(Dec(value).Floor(), Dec(floor)) << value;
}

TEST(BigDecimal, RemainderUsesTheFlooredQuotient)
{
    // The figures follow a - b * Floor(a / b). For -7 and 2 the quotient -3.5 is cut to -3,
    // leaving -7 + 6 = -1, so the remainder takes the sign of the dividend.
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"1", "7", "1"}, {"7.5", "2", "1.5"}, {"10", "3", "1"}, {"-7", "2", "-1"}, {"6", "3", "0"}, {"0.3", "7", "0.3"},
    };
    for (const auto& [a, b, remainder] : cases)
    {
        EXPECT_EQ(Dec(a) % Dec(b), Dec(remainder)) << a << " % " << b;
        BigDecimal inPlace = Dec(a);
        EXPECT_EQ(inPlace %= Dec(b), Dec(remainder)) << a << " %= " << b;
    }
}

TEST(BigDecimal, TruncateKeepsThatManySignificantDigits)
{
    struct Case
    {
        const char* Value;
        std::int32_t Precision;
        const char* Result;
    };
    // The results match dropping last digits for as long as NumberOfDigits exceeds the precision.
    // At precision 0, 15 loses its 5 and the remaining 1 counts 0 digits, so 0.1 is left; 25
    // leaves 2, which still counts 1 and goes as well.
    const std::vector<Case> cases = {
        {"123456", 3, "123e3"},
        {"1.23456", 3, "1.23"},
        {"-1.23456", 3, "-1.23"},
        {"12", 3, "12"},
        {"10001", 3, "1e4"},
        {"1.5", 1, "1"},
        {"0", 3, "0"},
        {"123456", -1, "0"},
        // A power of ten counts one digit less, so a leading 1 survives precision 0 and a 2 does not.
        {"0.15", 0, "0.1"},
        {"0.25", 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dec(c.Value).Truncate(c.Precision), Dec(c.Result)) << c.Value << " to " << c.Precision;
    // Without an argument the precision is 3. The call returns a new value, and the last check
    // makes sure that the original has kept its digits.
    const BigDecimal value = Dec("9.87654");
    EXPECT_EQ(value.Truncate(), Dec("9.87"));
    EXPECT_EQ(value, Dec("9.87654"));
}

TEST(BigDecimal, NumberOfDigitsIsTheExactCeilingOfTheLogarithm)
{
    // The count is the logarithm to base 10 of the magnitude, rounded up, so 1000 gives 3 and 1001
    // would give 4. Zero has no logarithm and gets the smallest 32-bit value, which is below any
    // real count. Neighbours of powers of ten are listed because a slightly wrong logarithm shows
    // there first.
    const std::vector<std::pair<mpz_class, std::int32_t>> cases = {
        {mpz_class(0), std::numeric_limits<std::int32_t>::min()},
        {mpz_class(1), 0},
        {mpz_class(9), 1},
        {mpz_class(10), 1},
        {mpz_class(11), 2},
        {mpz_class(999), 3},
        {mpz_class(1000), 3},
        {mpz_class(-1000), 3},
        {Pow10(15), 15},
        {Pow10(15) + 1, 16}, // a double logarithm says 15
        {Pow10(19), 19},
        {Pow10(19) + 1, 20},
        {mpz_class("18446744073709551616"), 20}, // 2^64, the first number of two limbs
        {Pow10(20) - 1, 20},
        {Pow10(20), 20},
        {Pow10(40) + 1, 41},
        {Pow10(3000) - 1, 3000},
        {Pow10(3000), 3000},
        {Pow10(3000) + 1, 3001},
    };
    // Some of these numbers have 3000 digits, so a failure message shows just the first 40
    // characters.
    for (const auto& [m, digits] : cases)
        EXPECT_EQ(BigDecimal::NumberOfDigits(m), digits) << m.get_str().substr(0, 40);
}

TEST(BigDecimal, PowMultipliesFactorsRoundedToThreeDecimals)
{
    EXPECT_EQ(BigDecimal::Pow(2, 10), BigDecimal(1024));
    // The fifth power of 1.15 is 2.0113571875, of which three decimals remain.
    EXPECT_EQ(BigDecimal::Pow(1.15, 5), Dec("2.011"));
    EXPECT_EQ(BigDecimal::Pow(2, 0), BigDecimal(1));
    // Steps of 2^100, 2^100 and 2^50 are exact doubles, so the product is exactly 2^250.
    mpz_class twoTo250;
    mpz_ui_pow_ui(twoTo250.get_mpz_t(), 2, 250);
    EXPECT_EQ(BigDecimal::Pow(2, 250), BigDecimal(twoTo250));
    EXPECT_EQ(BigDecimal::Pow(2, -3), Dec("0.125"));
    // 2^-100 rounds to zero at three decimals.
    EXPECT_EQ(BigDecimal::Pow(2, -250), BigDecimal());
    EXPECT_EQ(BigDecimal::Exp(0), BigDecimal(1));
    EXPECT_EQ(BigDecimal::Exp(1), Dec("2.718"));
    // All three factors are doubles above 2^53, hence whole numbers that convert exactly. The
    // expected value has to use the same split, since exp(250) taken as one double would differ in
    // its later digits.
    EXPECT_EQ(BigDecimal::Exp(250),
              BigDecimal(std::exp(100.0)) * BigDecimal(std::exp(100.0)) * BigDecimal(std::exp(50.0)));
    // 1e1000 would fit a BigDecimal easily, but the factor is worked out as a double, where it is
    // infinity, and infinity cannot be converted.
    EXPECT_THROW(BigDecimal::Pow(1e10, 100), std::overflow_error);
    EXPECT_THROW(BigDecimal::Pow(2, std::numeric_limits<double>::infinity()), std::overflow_error);
    EXPECT_THROW(BigDecimal::Exp(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
}

TEST(BigDecimal, CeilSmallRoundsSmallAmountsUpThroughSinglePrecision)
{
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so it comes out one lower
    // in spite of the rounding up. Among these cases a nine-digit mantissa still goes through
    // float and a ten-digit one does not. The digits of the mantissa count, not the size:
    // 1234567890.5 has eleven.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"0.001", "1"},
        {"0.333", "1"},
        {"12.5", "13"},
        {"7", "7"},
        {"2e1", "2e1"},
        {"-0.5", "0"},
        {"16777217", "16777216"},         // the nearest single-precision value
        {"999999999", "1000000000"},      // likewise
        {"1000000001", "1000000001"},     // long mantissas are left alone
        {"1234567890.5", "1234567890.5"}, // even with a fraction
    };
    for (const auto& [value, ceiled] : cases)
        EXPECT_EQ(BigDecimal::CeilSmall(Dec(value)), Dec(ceiled)) << value;
}

TEST(BigDecimal, ConvertsToMachineNumbers)
{
    // The mantissa times 10 to the exponent, also below 1: 115 x 0.01, one unit in the last place
    // above the double nearest to 1.15.
    EXPECT_EQ(Dec("1.15").ToDouble(), 115 * std::pow(10.0, -2));
    // nextafter gives the very next double above 1.15, so a conversion that rounded to the nearest
    // double would fail here.
    EXPECT_EQ(Dec("1.15").ToDouble(), std::nextafter(1.15, 2.0));
    EXPECT_EQ(Dec("-2.5e3").ToDouble(), -2500.0);
    EXPECT_EQ(Dec("1.5").ToFloat(), 1.5f);
    // Far outside the double range on one side or the other, the result is still the nearest.
    EXPECT_DOUBLE_EQ(BigDecimal(Pow10(400) + 1, -400).ToDouble(), 1.0);
    // EXPECT_DOUBLE_EQ allows four units in the last place, as scaling may round more than once.
    // 1.5e308 lies just under the largest double, about 1.8e308, so no step on the way may
    // overflow.
    EXPECT_DOUBLE_EQ(BigDecimal(mpz_class(15), 307).ToDouble(), 1.5e308);
    EXPECT_DOUBLE_EQ(BigDecimal(mpz_class(3), -305).ToDouble(), 3e-305);
    // Values too large for a floating type become infinity without an exception, unlike the
    // integer conversions below.
    EXPECT_EQ(Dec("1e400").ToDouble(), std::numeric_limits<double>::infinity());
    // The comparison holds for 0.0 and -0.0 alike, so the sign of the vanished value is left open.
    EXPECT_EQ(Dec("-1e-400").ToDouble(), 0.0);
    // 1e50 is an ordinary double but lies beyond the largest float, about 3.4e38.
    EXPECT_EQ(Dec("1e50").ToFloat(), std::numeric_limits<float>::infinity());

    EXPECT_EQ(Dec("1e3").ToInt32(), 1000);
    EXPECT_EQ(Dec("-2147483648").ToInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Dec("4294967295").ToUInt32(), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(BigDecimal().ToUInt32(), 0u);
    // A fraction and a value out of range are told apart by exception type: domain_error here,
    // overflow_error in the loops below.
    EXPECT_THROW(Dec("1.5").ToInt32(), std::domain_error);
    EXPECT_THROW(Dec("1.5").ToUInt32(), std::domain_error);
    for (const char* outside : {"2147483648", "1e10", "-2147483649"})
        EXPECT_THROW(Dec(outside).ToInt32(), std::overflow_error) << outside;
    // -1 has to be refused and not wrapped to 4294967295, as a plain cast to unsigned would do.
    for (const char* outside : {"4294967296", "-1", "1e20"})
        EXPECT_THROW(Dec(outside).ToUInt32(), std::overflow_error) << outside;
}

TEST(BigDecimal, IncrementDecrementAndSigns)
{
    BigDecimal v = Dec("0.5");
    EXPECT_EQ(++v, Dec("1.5"));
    // The postfix forms return the value from before the step, so this line sees 1.5 while v
    // already holds 2.5.
    EXPECT_EQ(v++, Dec("1.5"));
    EXPECT_EQ(v, Dec("2.5"));
    EXPECT_EQ(--v, Dec("1.5"));
    EXPECT_EQ(v--, Dec("1.5"));
    EXPECT_EQ(v, Dec("0.5"));
    EXPECT_EQ(-v, Dec("-0.5"));
    EXPECT_EQ(+v, Dec("0.5"));
    EXPECT_EQ(-BigDecimal(), BigDecimal());
    EXPECT_EQ(-Dec("-3e4"), Dec("3e4"));
}

TEST(BigDecimal, SaveRecordRoundTripsAndRejectsBadText)
{
    for (const char* value : {"0", "1500", "-2500", "1.005", "123456789012345678901234567890e-7", "1e1887"})
    {
        const BigDecimal v = Dec(value);
        // The record is read back through its address, because Deserialize takes a pointer and
        // must also cope with null and with records of another type.
        const BigDecimal::SaveData record = v.Serialize();
        EXPECT_EQ(BigDecimal::Deserialize(&record), v) << value;
    }
    const BigDecimal::SaveData saved = Dec("-2500").Serialize();
    // What is saved is the normal form, so -2500 is written as "-25" and 2.
    EXPECT_EQ(saved.Mantissa, "-25");
    EXPECT_EQ(saved.Exponent, 2);

    const BigDecimal::SaveData record("-25", 2);
    EXPECT_TRUE(HasFields(BigDecimal::Deserialize(&record), "-25", 2));
    // A record need not be normal when it is read: 100e-1 becomes 1e1, so loaded values compare
    // and hash like computed ones.
    const BigDecimal::SaveData unnormalised("100", -1);
    EXPECT_TRUE(HasFields(BigDecimal::Deserialize(&unnormalised), "1", 1));
    EXPECT_EQ(BigDecimal::Deserialize(nullptr), BigDecimal());
    // A record of a foreign type is treated like a null one and gives zero, while a record of the
    // right type with damaged text throws.
    struct OtherRecord : Data::ISaveData
    {
        void WriteJson(nlohmann::ordered_json&) const override {}
    };
    const OtherRecord other;
    EXPECT_EQ(BigDecimal::Deserialize(&other), BigDecimal());

    // GMP's own parser skips white space, so " 12" and "12 " are refused only if the text is
    // checked separately. "1.5" and "1e3" are bad because the mantissa must be a whole number,
    // with its exponent in the other field.
    for (const char* bad : {"", "-", "12a", " 12", "12 ", "+5", "1.5", "1e3", "--1"})
    {
        const BigDecimal::SaveData damaged(bad, 0);
        EXPECT_THROW(BigDecimal::Deserialize(&damaged), std::invalid_argument) << '"' << bad << '"';
    }
    EXPECT_EQ(BigDecimal::Parse("-000120"), Dec("-120"));
}

TEST(BigDecimal, AligningExponentsTooFarApartFailsInsteadOfExhaustingMemory)
{
    // The exponents are 4,000,000,000 apart, which does not even fit a signed 32-bit integer, so
    // the distance must be taken in a wider type before it is judged. Aligning would need a power
    // of ten of more than a gigabyte.
    const BigDecimal huge(mpz_class(1), 2'000'000'000);
    const BigDecimal tiny(mpz_class(1), -2'000'000'000);
    EXPECT_THROW(huge + tiny, std::length_error);
    EXPECT_THROW(tiny - huge, std::length_error);
    // In place, the value is left as it was and still works.
    for (const BigDecimal& start : {Dec("123.45"), BigDecimal(Pow10(100) + 1, 5)})
    {
        // The two starts are stored differently: 12345 fits one word, while 10^100 + 1 is beyond
        // the four inline ones. The far operand lies above the value in one call and below it in
        // the other, so either side may be the one that would need scaling.
        BigDecimal value = start;
        EXPECT_THROW(value += huge, std::length_error);
        EXPECT_THROW(value -= tiny, std::length_error);
        EXPECT_EQ(value, start);
        value += Dec("1");
        EXPECT_EQ(Exact(value), Exact(start) + 1);
        EXPECT_LT(start, value);
    }
    // Orders of magnitude decide a comparison without aligning.
    EXPECT_LT(tiny, huge);
    EXPECT_GT(-tiny, -huge);
}

namespace
{
mpz_class Pow2(unsigned long k)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 2, k);
    return p;
}

// Magnitudes at the edges of one 64-bit word, of the inline storage (four words) and of a word
// times a power of ten, where the short paths hand over to the general ones.
std::vector<mpz_class> EdgeMagnitudes()
{
    // None of these ends in a decimal zero, so the constructor strips nothing and each value keeps
    // the size it was chosen for.
    return {mpz_class(1),  mpz_class(7),
            Pow2(63) - 1, // INT64_MAX
            Pow2(63),     // the magnitude of INT64_MIN
            Pow2(64) - 1,  Pow2(64),     Pow2(64) + 1,  Pow10(19) - 1, Pow10(19) + 1, Pow2(128) - 1, Pow2(192) + 3,
            Pow10(77) - 1, // the most digits that stay inline
            Pow2(256) - 1, Pow2(256),    Pow2(256) + 1, Pow10(78) + 9, Pow2(320) - 1};
}

// The edge magnitudes with both signs, at exponents 0, 1, 3, 16, 17, 19 and 20 apart.
std::vector<BigDecimal> EdgeValues()
{
    // 17 magnitudes, 4 exponents and 2 signs make 136 values. The distances 19 and 20 matter
    // because 10^19 is the largest power of ten that fits a 64-bit word.
    std::vector<BigDecimal> values;
    for (const mpz_class& m : EdgeMagnitudes())
        for (const std::int32_t exponent : {-3, 0, 16, 17})
            for (const int sign : {1, -1})
                values.emplace_back(mpz_class(m * sign), exponent);
    return values;
}

std::string Text(const BigDecimal& v) { return v.Mantissa().get_str() + "e" + std::to_string(v.Exponent()); }
} // namespace

TEST(BigDecimal, ArithmeticAtWordAndStorageEdgesAgreesWithExactRationals)
{
    const std::vector<BigDecimal> values = EdgeValues();
    for (const BigDecimal& a : values)
    {
        const mpq_class qa = Exact(a);
        for (const BigDecimal& b : values)
        {
            const mpq_class qb = Exact(b);
            const std::string pair = Text(a) + ", " + Text(b);
            BigDecimal sum = a;
            sum += b;
            BigDecimal difference = a;
            difference -= b;
            BigDecimal product = a;
            product *= b;
            // The sums are wrapped in mpq_class because GMP's operators return unevaluated
            // expressions of differing types, while the elements of this list must share one type.
            // Plain and in-place results stand side by side, since they may take different paths.
            for (const auto& [got, expected] :
                 {std::pair{a + b, mpq_class(qa + qb)}, std::pair{sum, mpq_class(qa + qb)},
                  std::pair{a - b, mpq_class(qa - qb)}, std::pair{difference, mpq_class(qa - qb)},
                  std::pair{a * b, mpq_class(qa * qb)}, std::pair{product, mpq_class(qa * qb)}})
            {
                ASSERT_EQ(Exact(got), expected) << pair;
                ASSERT_TRUE(IsNormal(got)) << pair << " gave " << Text(got);
            }
            const int expected = cmp(qa, qb) < 0 ? -1 : (cmp(qa, qb) > 0 ? 1 : 0);
            ASSERT_EQ(a.CompareTo(b), expected) << pair;
            ASSERT_EQ(a < b, expected < 0) << pair;
            ASSERT_EQ(a == b, expected == 0) << pair;
        }
    }
}

TEST(BigDecimal, ARunningTotalStaysExactWhileItGrowsPastAndFallsBackBelowTheInlineSize)
{
    // A wallet that keeps changing size: sums and products push it across four words and back,
    // taking back all but a small rest pulls it down to one, and it meets itself as an operand.
    const std::vector<BigDecimal> values = EdgeValues();
    std::mt19937_64 random(20261224);
    BigDecimal total;
    mpq_class exact;
    for (int step = 0; step < 4000; ++step)
    {
        const BigDecimal& operand = values[random() % values.size()];
        // The remainder is made signed before 1000 is taken off, which gives -1000 to 999 without
        // unsigned wrap-around. Zero is possible, so a product can also clear the total.
        const BigDecimal small(static_cast<std::int64_t>(random() % 2000) - 1000);
        switch (random() % 6)
        {
        case 0:
            total += operand;
            exact += Exact(operand);
            break;
        case 1:
            total -= operand;
            exact -= Exact(operand);
            break;
        case 2:
            total *= small;
            exact *= Exact(small);
            break;
        case 3:
            // The right side is computed first, so total - (total - small) leaves exactly small.
            // This brings a value of many words down to one in a single step.
            total -= total - small;
            exact = Exact(small);
            break;
        case 4:
            total += total;
            exact += exact;
            break;
        default:
            total = total + operand * small;
            exact += Exact(operand) * Exact(small);
            break;
        }
        ASSERT_EQ(Exact(total), exact) << "step " << step << ": " << Text(total);
        ASSERT_TRUE(IsNormal(total)) << "step " << step << ": " << Text(total);
        // Repeated doubling and products would let the total grow without end, so beyond 2000 bits
        // it starts again. Both totals must be reset together, or the next check would fail.
        if (mpz_sizeinbase(total.Mantissa().get_mpz_t(), 2) > 2000)
        {
            total = BigDecimal();
            exact = 0;
        }
    }
}

TEST(BigDecimal, CopiesAndMovesKeepTheValueWhereverItIsStored)
{
    // One word, four words (the most kept inline) and five words (kept by GMP).
    const std::vector<BigDecimal> values = {Dec("-12.5"), BigDecimal(Pow2(256) - 1, -3), BigDecimal(-Pow2(300) - 1, 4)};
    for (const BigDecimal& from : values)
    {
        for (const BigDecimal& onto : values)
        {
            const std::string pair = Text(from) + " onto " + Text(onto);
            // Each target already holds a value of its own, so the nine pairs cover inline over
            // allocated storage, the reverse, and like over like.
            BigDecimal copied = onto;
            copied = from;
            EXPECT_EQ(copied, from) << pair;
            BigDecimal source = from;
            BigDecimal moved = onto;
            moved = std::move(source);
            EXPECT_EQ(moved, from) << pair;
            // What is left behind can be used again.
            source = onto;
            EXPECT_EQ(source, onto) << pair;
            source += from;
            EXPECT_EQ(Exact(source), Exact(onto) + Exact(from)) << pair;
        }
        BigDecimal self = from;
        // This is a self-assignment: the copy must not release or overwrite its storage before
        // reading from it.
        self = *&self;
        EXPECT_EQ(self, from) << Text(from);
        BigDecimal source = from;
        const BigDecimal constructed(std::move(source));
        EXPECT_EQ(constructed, from) << Text(from);
        source = Dec("3");
        // source was moved from and then given a new value; the sum shows that constructed does
        // not share storage with it.
        EXPECT_EQ(source + constructed, from + Dec("3")) << Text(from);
    }
}

TEST(BigDecimal, LargeWholeDoublesKeepTheirExactValueInAnyNumberOfWords)
{
    // GMP's own conversion is exact for whole doubles and goes through the general path.
    const std::vector<double> cases = {
        std::ldexp(1.0, 63),
        std::ldexp(1.0, 64),
        std::ldexp(1.5, 64),
        std::ldexp(0x1.fffffffffffffp0, 127), // the top bits just below a word boundary
        std::ldexp(1.0, 128),
        std::ldexp(0x1.0000000000001p0, 191),
        std::ldexp(0x1.fffffffffffffp0, 255), // the largest that stays inline
        std::ldexp(1.0, 256),
        std::ldexp(-1.0, 300),
        std::ldexp(5.0, 70),                // one factor 5 goes into the exponent
        std::ldexp(25.0, 70),               // two
        std::ldexp(2384185791015625.0, 60), // 5^22: many
        std::ldexp(3.0 * 5.0 * 7.0, 80),
        -std::ldexp(125.0, 62),
        std::numeric_limits<double>::max(),
    };
    // A factor 5 in the value pairs with a 2 from the power to make a decimal zero: 5 x 2^70 is 10
    // x 2^69, so the exponent becomes 1. Both sides must reach the same normal form to be equal.
    for (const double value : cases)
        EXPECT_TRUE(BigDecimal(value) == BigDecimal(mpz_class(value))) << value;
}

TEST(BigDecimal, ExponentsNearTheirLimitsStillNormaliseOrFail)
{
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
    const BigDecimal five(mpz_class(5), MAX);
    // A result may pass the limit before normalising and come back inside it, so the range has to
    // be judged on the final exponent, with the one in between kept in a wider type.
    const BigDecimal two(mpz_class(2), MIN);
    // 5e MAX + 5e MAX = 1e(MAX + 1): out of range.
    EXPECT_THROW(five + five, std::overflow_error);
    BigDecimal inPlace = five;
    EXPECT_THROW(inPlace += five, std::overflow_error);
    // 5 + 3 gives 8 with no zero to move, so a sum at the top exponent is still allowed.
    EXPECT_EQ(five + BigDecimal(mpz_class(3), MAX), BigDecimal(mpz_class(8), MAX));
    // 2e MIN x 5e-1 = 1e MIN once the zero moves into the exponent; 2e MIN x 3e-1 is below it.
    EXPECT_EQ(two * BigDecimal(mpz_class(5), -1), BigDecimal(mpz_class(1), MIN));
    EXPECT_THROW(two * BigDecimal(mpz_class(3), -1), std::overflow_error);
    // The product is 10e(MAX - 50), and its zero brings it to 1e(MAX - 49), close to the limit but
    // inside it.
    EXPECT_EQ(BigDecimal(mpz_class(2), MAX - 100) * BigDecimal(mpz_class(5), 50), BigDecimal(mpz_class(1), MAX - 49));
    // Zeros of a product near the top: 2e(MAX - 1) x 5 = 1e MAX fits, 4e MAX x 25 = 1e(MAX + 2) does not.
    EXPECT_EQ(BigDecimal(mpz_class(2), MAX - 1) * BigDecimal(5), BigDecimal(mpz_class(1), MAX));
    EXPECT_THROW(BigDecimal(mpz_class(4), MAX) * BigDecimal(25), std::overflow_error);
    BigDecimal product(mpz_class(4), MAX);
    EXPECT_THROW(product *= BigDecimal(25), std::overflow_error);
}

TEST(BigDecimal, ValuesEqualInTheirTopLimbsCompareExactly)
{
    // A short price far above a long wallet, and a long wallet one exponent above another: the
    // leading bits agree, so only the exact comparison can decide, at either end of the margin.
    const BigDecimal shortHigh(mpz_class("123456789012345678901234567"), 500);
    const BigDecimal longLow(mpz_class(std::string(560, '7') + "3"), 1);
    for (const BigDecimal& base : {shortHigh, longLow})
    {
        const BigDecimal finest(mpz_class(1), -3);
        for (const BigDecimal& delta : {finest, -finest, BigDecimal(1), BigDecimal(-1)})
        {
            const BigDecimal near = base + delta;
            // near is base plus delta exactly, so the sign of delta is the answer. This relies on
            // addition being exact, which the tests above establish.
            const int expected = delta.Sign();
            EXPECT_EQ(near.CompareTo(base), expected) << near.Exponent() << " vs " << base.Exponent();
            EXPECT_EQ(base.CompareTo(near), -expected);
        }
        EXPECT_EQ(base.CompareTo(BigDecimal(base)), 0);
    }
}

TEST(BigDecimal, CompareSumAgreesWithTheExactSum)
{
    // A long balance with cents, short incomes and prices hundreds of orders above its last digit,
    // sums that meet the price exactly or miss it by the finest digit, signs, zeros, and exponents
    // too far apart for the leading-digit estimate.
    const BigDecimal wallet(mpz_class(std::string(560, '7') + "3"), -3);
    const BigDecimal income(mpz_class("123456789012345678901234567"), 500);
    const BigDecimal finest(mpz_class(1), -3);
    const BigDecimal far(mpz_class(3), 5000);
    // These 13 values give 2197 triples. Among them wallet + income meets its own sum and misses
    // it by a thousandth either way, and wallet with -wallet cancels completely, so leading digits
    // alone cannot settle the answer.
    const std::vector<BigDecimal> values = {wallet,
                                            income,
                                            wallet + income,
                                            wallet + income + finest,
                                            wallet + income - finest,
                                            -wallet,
                                            -income,
                                            BigDecimal(),
                                            finest,
                                            far,
                                            far + finest,
                                            BigDecimal(7),
                                            BigDecimal(7.5)};
    for (const BigDecimal& a : values)
    {
        for (const BigDecimal& b : values)
        {
            for (const BigDecimal& c : values)
            {
                const mpq_class difference = Exact(a) + Exact(b) - Exact(c);
                const int expected = sgn(difference);
                ASSERT_EQ(BigDecimal::CompareSum(a, b, c), expected)
                    << a.Exponent() << " + " << b.Exponent() << " vs " << c.Exponent();
                // The same question is put through a real sum, so the direct comparison and the
                // two-step one cannot drift apart.
                ASSERT_EQ((a + b).CompareTo(c), expected);
            }
        }
    }
}
