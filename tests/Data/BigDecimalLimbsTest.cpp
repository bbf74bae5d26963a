#include "Data/BigDecimalLimbs.h"
#include "Data/BigDecimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Limbs = Data::BigDecimalLimbs;

namespace
{
// Words that a 32-bit `unsigned long` would cut: the halves, the carry between them, the largest
// power of ten in a word and the largest word.
const std::uint64_t WORDS[] = {0,
                               1,
                               0xFFFF'FFFFu,
                               0x1'0000'0000u,
                               0x1'0000'0001u,
                               10'000'000'000'000'000'000u,
                               std::numeric_limits<std::uint64_t>::max()};

mpz_class Exact(std::uint64_t word) { return mpz_class(std::to_string(word), 10); }

// Both paths are run here whatever this machine's `long`: the wide one with GMP's word calls and
// the narrow one that wasm32 takes.
template <bool WIDE> void CheckWordHelpers()
{
    const mpz_class other("-123456789012345678901234567890", 10);
    for (const std::uint64_t word : WORDS)
    {
        mpz_class r;
        Limbs::SetWord<WIDE>(r.get_mpz_t(), word);
        EXPECT_EQ(r, Exact(word)) << word;
        EXPECT_EQ(Limbs::GetWord<WIDE>(r.get_mpz_t()), word) << word;

        mpz_class product;
        Limbs::MulWord<WIDE>(product.get_mpz_t(), other.get_mpz_t(), word);
        EXPECT_EQ(product, other * Exact(word)) << word;

        mpz_class sum(7);
        Limbs::AddMulWord<WIDE>(sum.get_mpz_t(), other.get_mpz_t(), word, false);
        EXPECT_EQ(sum, 7 + other * Exact(word)) << word;
        mpz_class difference(7);
        Limbs::AddMulWord<WIDE>(difference.get_mpz_t(), other.get_mpz_t(), word, true);
        EXPECT_EQ(difference, 7 - other * Exact(word)) << word;
    }
    // The low word of a longer magnitude, whatever its sign.
    const mpz_class twoWords = -(mpz_class(1) << 64) - Exact(0xDEAD'BEEF'0000'0001u);
    EXPECT_EQ(Limbs::GetWord<WIDE>(twoWords.get_mpz_t()), 0xDEAD'BEEF'0000'0001u);
}
} // namespace

TEST(BigDecimalLimbs, WordHelpersKeepAllSixtyFourBitsOnBothPaths)
{
    CheckWordHelpers<true>();
    CheckWordHelpers<false>();
}

TEST(BigDecimalLimbs, SixtyFourBitValuesEnterAndLeaveWhole)
{
    EXPECT_EQ(Data::BigDecimal(std::numeric_limits<std::uint64_t>::max()).Mantissa(),
              Exact(std::numeric_limits<std::uint64_t>::max()));
    EXPECT_EQ(Data::BigDecimal(std::uint64_t{1} << 63), Data::BigDecimal(mpz_class("9223372036854775808", 10)));
    EXPECT_EQ(Data::BigDecimal(std::uint64_t{50'000'000'000}), Data::BigDecimal(mpz_class(5), 10));
    // Long mantissas align exponents 19 apart with a word-sized power of ten, both ways round.
    const mpz_class digits(std::string(99, '3') + "7", 10);
    Data::BigDecimal finer(digits, 0);
    finer += Data::BigDecimal(mpz_class(3), 19);
    EXPECT_EQ(finer.Mantissa(), digits + mpz_class("30000000000000000000", 10));
    Data::BigDecimal coarser(digits, 19);
    coarser -= Data::BigDecimal(mpz_class(7), 0);
    EXPECT_EQ(coarser.Mantissa(), digits * mpz_class("10000000000000000000", 10) - 7);
}

TEST(BigDecimalLimbs, PowerEstimatesHoldTheLeadingBitsOfEveryPower)
{
    mpz_class power = 1;
    for (std::size_t k = 0; k < Limbs::POW10_ESTIMATES; ++k, power *= 10)
    {
        const Limbs::Pow10Estimate& estimate = Limbs::POW10_ESTIMATE[k];
        const auto bits = static_cast<std::int64_t>(mpz_sizeinbase(power.get_mpz_t(), 2));
        ASSERT_EQ(estimate.Exp2, bits - 1) << k;
        // Lead x 2^Exp2 against the exact power: below it, by less than 2^-51 of it.
        mpq_class lead(estimate.Lead);
        if (estimate.Exp2 >= 0)
            lead *= mpq_class(mpz_class(1) << static_cast<mp_bitcnt_t>(estimate.Exp2));
        const mpq_class error = (mpq_class(power) - lead) / mpq_class(power);
        ASSERT_GE(error, 0) << k;
        ASSERT_LT(error, mpq_class(1, mpz_class(1) << 51)) << k;
    }
}
