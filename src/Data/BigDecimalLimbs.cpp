#include "Data/BigDecimalLimbs.h"

#include "Data/BigDecimalPowers.h"

namespace Data::BigDecimalLimbs
{
namespace
{
// Whether |m| is 10^(digits - 1), for m != 0 with that many digits.
bool IsPowerOfTen(mpz_srcptr m, std::int64_t digits)
{
    if (mpz_size(m) == 1)
        return digits <= 20 && mpz_getlimbn(m, 0) == POW10_U64[static_cast<std::size_t>(digits - 1)];
    // 10^k has exactly k trailing zero bits, which rejects almost everything without a comparison.
    if (static_cast<std::int64_t>(mpz_scan1(m, 0)) != digits - 1)
        return false;
    mpz_class scratch;
    return mpz_cmpabs(m, Pow10(static_cast<std::uint64_t>(digits - 1), scratch).get_mpz_t()) == 0;
}
} // namespace

// Decimal digits of m != 0. GMP's count is exact or one too many; one comparison settles it.
std::int64_t DecimalDigits(mpz_srcptr m)
{
    if (mpz_size(m) == 1)
        return Digits64(mpz_getlimbn(m, 0));
    const auto estimate = static_cast<std::int64_t>(mpz_sizeinbase(m, 10));
    mpz_class scratch;
    const mpz_class& lower = Pow10(static_cast<std::uint64_t>(estimate - 1), scratch);
    return mpz_cmpabs(m, lower.get_mpz_t()) < 0 ? estimate - 1 : estimate;
}

// NumberOfDigits of any mantissa.
std::int32_t DigitsOf(mpz_srcptr v)
{
    if (mpz_sgn(v) == 0)
        return INT32_MIN;
    const std::int64_t digits = DecimalDigits(v);
    const std::int64_t result = IsPowerOfTen(v, digits) ? digits - 1 : digits;
    if (result > INT32_MAX)
        throw std::overflow_error("BigDecimal: a mantissa of " + std::to_string(result) + " digits");
    return static_cast<std::int32_t>(result);
}

// Divides the trailing decimal zeros out of m (a multiple of 10) and returns their count.
std::uint64_t RemoveTrailingZeros(mpz_ptr m)
{
    // Sums and products rarely end in more than a zero or two; a long run goes to mpz_remove.
    constexpr std::uint64_t SHORT_RUN = 8;
    std::uint64_t zeros = 0;
    do
    {
        mpz_divexact_ui(m, m, 10);
        ++zeros;
    } while (zeros < SHORT_RUN && IsMultipleOfTen(m));
    if (zeros == SHORT_RUN && IsMultipleOfTen(m))
    {
        mpz_class scratch;
        zeros += mpz_remove(m, m, Pow10(1, scratch).get_mpz_t());
    }
    return zeros;
}

const mpz_class& AlignFactor(std::int64_t difference, mpz_class& scratch)
{
    if (static_cast<std::uint64_t>(difference) > MAX_ALIGN_DIGITS)
        throw std::length_error("BigDecimal: exponents " + std::to_string(difference) +
                                " apart are too far to align exactly");
    return Pow10(static_cast<std::uint64_t>(difference), scratch);
}

// r +/-= o x 10^difference; one-limb powers take GMP's single-limb path.
void AddScaled(mpz_ptr r, mpz_srcptr o, std::int64_t difference, bool subtract)
{
    if (difference < static_cast<std::int64_t>(POW10_U64.size()))
    {
        AddMulWord(r, o, POW10_U64[static_cast<std::size_t>(difference)], subtract);
        return;
    }
    mpz_class scratch;
    mpz_srcptr factor = AlignFactor(difference, scratch).get_mpz_t();
    if (subtract)
        mpz_submul(r, o, factor);
    else
        mpz_addmul(r, o, factor);
}

// m x= 10^difference.
void ScaleUp(mpz_ptr m, std::int64_t difference)
{
    if (difference < static_cast<std::int64_t>(POW10_U64.size()))
    {
        MulWord(m, m, POW10_U64[static_cast<std::size_t>(difference)]);
        return;
    }
    mpz_class scratch;
    mpz_mul(m, m, AlignFactor(difference, scratch).get_mpz_t());
}

// The plain decimal digits of m, "-" first when negative.
std::string DecimalText(mpz_srcptr m)
{
    std::string text(mpz_sizeinbase(m, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, m);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

// A short description of a value for error texts.
std::string Describe(mpz_srcptr mantissa, std::int32_t exponent)
{
    std::string digits = DecimalText(mantissa);
    if (digits.size() > 24)
        digits = digits.substr(0, 20) + "...(" + std::to_string(digits.size()) + " digits)";
    return digits + "e" + std::to_string(exponent);
}
} // namespace Data::BigDecimalLimbs
