#include "Data/BigDecimal.h"

#include "Data/BigDecimalLimbs.h"
#include "Data/BigDecimalPowers.h"
#include "Data/LeadingBits.h"
#include "Utils/CurrencyExtensions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string_view>

namespace Data
{
using namespace BigDecimalLimbs;

namespace
{
// Bounds of the decimal order floor(log10 |m|) + exponent from the bit length alone, in integers:
// log10(2) lies strictly between these two fractions of 2^32, which keeps both bounds safe.
struct OrderBounds
{
    std::int64_t Low;
    std::int64_t High;
};

OrderBounds OrderOf(std::uint64_t bits, std::int32_t exponent)
{
    constexpr std::uint64_t LOG10_2_BELOW = 1292913986;
    constexpr std::uint64_t LOG10_2_ABOVE = 1292913987;
    return {exponent + static_cast<std::int64_t>(((bits - 1) * LOG10_2_BELOW) >> 32),
            exponent + static_cast<std::int64_t>((bits * LOG10_2_ABOVE) >> 32)};
}

// Compares a product P = X x F with |b|, both non-zero, from leading bits alone: `tops` is
// TopBits(X) x TopBits(F) and `productBits` the sum of the two bit lengths, so P has productBits
// bits or one fewer and its leading bits are those of `tops`, within far less than the margin.
// -1 or 1 when that decides, 0 when only the exact product can tell.
int CompareProductFromTop(double tops, std::uint64_t productBits, mpz_srcptr b)
{
    const std::uint64_t bBits = BitLength(b);
    if (bBits > productBits)
        return -1;
    if (bBits + 1 < productBits)
        return 1;
    constexpr double MARGIN = 1e-12;
    // tops is in [2^124, 2^126) and b's TopBits in [2^62, 2^63).
    const double x = tops * (productBits == bBits ? 0x1p-63 : 0x1p-62);
    const double y = TopBits(b, bBits);
    if (x > y * (1.0 + MARGIN))
        return 1;
    if (x < y * (1.0 - MARGIN))
        return -1;
    return 0;
}

// Compares |a| x 10^shift with |b|, both non-zero, without allocating for money-sized numbers.
int CompareAlignedMagnitudes(mpz_srcptr a, std::int64_t shift, mpz_srcptr b)
{
    mpz_class scratch;
    const mpz_class& factor = AlignFactor(shift, scratch);
    mpz_srcptr f = factor.get_mpz_t();
    const mp_size_t an = static_cast<mp_size_t>(mpz_size(a));
    const mp_size_t fn = static_cast<mp_size_t>(mpz_size(f));
    const mp_size_t bn = static_cast<mp_size_t>(mpz_size(b));
    if (const int fromTop =
            CompareProductFromTop(TopBits(a, BitLength(a)) * TopBits(f, BitLength(f)), BitLength(a) + BitLength(f), b))
        return fromTop;
    constexpr mp_size_t STACK_LIMBS = 32;
    if (an + fn <= STACK_LIMBS)
    {
        // The product has an + fn or an + fn - 1 limbs; a size difference beyond that decides.
        if (bn > an + fn)
            return -1;
        if (bn < an + fn - 1)
            return 1;
        std::array<mp_limb_t, STACK_LIMBS> product;
        if (an >= fn)
            mpn_mul(product.data(), mpz_limbs_read(a), an, mpz_limbs_read(f), fn);
        else
            mpn_mul(product.data(), mpz_limbs_read(f), fn, mpz_limbs_read(a), an);
        mp_size_t pn = an + fn;
        if (product[static_cast<std::size_t>(pn - 1)] == 0)
            --pn;
        if (pn != bn)
            return pn < bn ? -1 : 1;
        const int c = mpn_cmp(product.data(), mpz_limbs_read(b), pn);
        return (c > 0) - (c < 0);
    }
    mpz_class product;
    mpz_mul(product.get_mpz_t(), a, f);
    const int c = mpz_cmpabs(product.get_mpz_t(), b);
    return (c > 0) - (c < 0);
}

// Mantissas of fewer limbs than this are scaled on the stack to compare them.
constexpr mp_size_t SCALED_LIMBS = 32;

// Compares |x| x factor with |y|, both non-zero, x of fewer than SCALED_LIMBS limbs: exact.
int CompareScaledMagnitudes(mpz_srcptr x, mp_limb_t factor, mpz_srcptr y)
{
    const mp_size_t xn = LimbCount(x);
    const mp_size_t yn = LimbCount(y);
    // The scaled value has xn or xn + 1 limbs.
    if (yn > xn + 1)
        return -1;
    if (yn < xn)
        return 1;
    // A long x is not scaled whole when its top limbs decide (the factor's top bits are exact).
    if (xn > 2)
    {
        const int zeros = std::countl_zero(factor);
        const double factorTop = static_cast<double>(static_cast<std::int64_t>((factor << zeros) >> 1));
        const std::uint64_t xBits = BitLength(x);
        if (const int fromTop =
                CompareProductFromTop(TopBits(x, xBits) * factorTop, xBits + static_cast<std::uint64_t>(64 - zeros), y))
            return fromTop;
    }
    std::array<mp_limb_t, SCALED_LIMBS + 1> scaled;
    const mp_limb_t carry = MulLimbs(scaled.data(), x->_mp_d, xn, factor);
    scaled[static_cast<std::size_t>(xn)] = carry;
    const mp_size_t sn = xn + (carry != 0 ? 1 : 0);
    if (sn != yn)
        return sn < yn ? -1 : 1;
    return CompareLimbs(scaled.data(), y->_mp_d, sn);
}

// Compares |a| x 10^ae with |b| x 10^be, both non-zero, for exponents too far apart to scale by one limb.
int CompareDistantMagnitudes(mpz_srcptr am, std::int32_t ae, mpz_srcptr bm, std::int32_t be)
{
    const std::int64_t difference = std::int64_t{ae} - be;
    // Money-sized exponents: the leading bits of both sides nearly always decide.
    if (const int fromTop = LeadingBits::CompareMagnitudes(am, ae, bm, be))
        return fromTop;
    if (static_cast<std::uint64_t>(difference > 0 ? difference : -difference) >= POW10_ESTIMATES)
    {
        // Too far apart for the leading bits: when the orders of magnitude differ, the larger
        // magnitude decides. Past 2^32 bits the integer bounds could overflow, and only the exact
        // comparison is used.
        constexpr std::uint64_t BOUNDED_BITS = std::uint64_t{1} << 32;
        const std::uint64_t aBits = BitLength(am);
        const std::uint64_t bBits = BitLength(bm);
        const OrderBounds ao = OrderOf(std::min(aBits, BOUNDED_BITS), ae);
        const OrderBounds bo = OrderOf(std::min(bBits, BOUNDED_BITS), be);
        const bool bounded = aBits < BOUNDED_BITS && bBits < BOUNDED_BITS;
        if (bounded && ao.High < bo.Low)
            return -1;
        if (bounded && bo.High < ao.Low)
            return 1;
    }
    if (ae > be)
        return CompareAlignedMagnitudes(am, difference, bm);
    return -CompareAlignedMagnitudes(bm, -difference, am);
}

// Compares |a| x 10^ae with |b| x 10^be, both non-zero.
[[gnu::noinline]] int CompareMagnitudes(mpz_srcptr am, std::int32_t ae, mpz_srcptr bm, std::int32_t be)
{
    const std::int64_t difference = std::int64_t{ae} - be;
    constexpr auto FACTORS = static_cast<std::int64_t>(POW10_U64.size());
    if (difference == 0)
    {
        const mp_size_t an = LimbCount(am);
        const mp_size_t bn = LimbCount(bm);
        return an != bn ? (an < bn ? -1 : 1) : CompareLimbs(am->_mp_d, bm->_mp_d, an);
    }
    // Exponents a few digits apart: scaling the coarser side by one limb decides exactly.
    if (difference < FACTORS && difference > -FACTORS && LimbCount(difference > 0 ? am : bm) < SCALED_LIMBS)
    {
        const mp_limb_t factor = POW10_U64[static_cast<std::size_t>(difference > 0 ? difference : -difference)];
        return difference > 0 ? CompareScaledMagnitudes(am, factor, bm) : -CompareScaledMagnitudes(bm, factor, am);
    }
    return CompareDistantMagnitudes(am, ae, bm, be);
}
} // namespace

int BigDecimal::Compare(const BigDecimal& a, const BigDecimal& b)
{
    const int as = a._mantissa->_mp_size;
    const int bs = b._mantissa->_mp_size;
    // A zero or signs that differ decide without the magnitudes.
    if ((as ^ bs) < 0 || as == 0 || bs == 0)
    {
        const int sa = (as > 0) - (as < 0);
        const int sb = (bs > 0) - (bs < 0);
        return (sa > sb) - (sa < sb);
    }
    // Inline values with exponents a few digits apart: the fixed width decides.
    const std::int64_t difference = std::int64_t{a._exponent} - b._exponent;
    constexpr auto FACTORS = static_cast<std::int64_t>(POW10_U64.size());
    int magnitude = 0;
    if (difference == 0)
    {
        // Equal exponents (a wallet and a price both in cents): the limbs decide, longest first.
        const mp_size_t an = as > 0 ? as : -as;
        const mp_size_t bn = bs > 0 ? bs : -bs;
        magnitude = an != bn ? (an < bn ? -1 : 1) : CompareLimbs(a._mantissa->_mp_d, b._mantissa->_mp_d, an);
    }
    else if (a.IsInline() && b.IsInline() && difference < FACTORS && difference > -FACTORS)
    {
        magnitude = CompareInline(a, b);
    }
    else
    {
        magnitude = CompareMagnitudes(a._mantissa, a._exponent, b._mantissa, b._exponent);
    }
    return as > 0 ? magnitude : -magnitude;
}

[[gnu::always_inline]] inline int BigDecimal::CompareInline(const BigDecimal& a, const BigDecimal& b)
{
    const std::int64_t difference = std::int64_t{a._exponent} - b._exponent;
    const mp_limb_t factor = POW10_U64[static_cast<std::size_t>(difference > 0 ? difference : -difference)];
    const BigDecimal& coarse = difference >= 0 ? a : b;
    const BigDecimal& fine = difference >= 0 ? b : a;
    const int sign = difference >= 0 ? 1 : -1;
    // The scaled coarse side has cn or cn + 1 limbs, and its top two are coarse's top limb times
    // the factor plus a carry below the factor: that decides unless the fine side's top two limbs
    // fall in that range.
    const mp_size_t cn = LimbCount(coarse._mantissa);
    const mp_size_t fn = LimbCount(fine._mantissa);
    if (fn > cn + 1)
        return -sign;
    if (fn < cn)
        return sign;
    // In pairs of words: GCC keeps 128-bit values compared here in memory.
    const auto i = static_cast<std::size_t>(cn - 1);
    const Wide product = Wide{coarse._limbs[i]} * factor;
    const auto topLow = static_cast<mp_limb_t>(product);
    const auto topHigh = static_cast<mp_limb_t>(product >> GMP_NUMB_BITS);
    const mp_limb_t fineLow = fine._limbs[i];
    const mp_limb_t fineHigh = i + 1 < INLINE_LIMBS ? fine._limbs[i + 1] : mp_limb_t{0};
    if (topHigh > fineHigh || (topHigh == fineHigh && topLow > fineLow))
        return sign;
    if (cn == 1)
        return topHigh == fineHigh && topLow == fineLow ? 0 : -sign;
    // top + factor, which cannot leave 128 bits.
    mp_limb_t endLow = 0;
    const mp_limb_t endHigh = topHigh + static_cast<mp_limb_t>(__builtin_add_overflow(topLow, factor, &endLow));
    if (endHigh < fineHigh || (endHigh == fineHigh && endLow <= fineLow))
        return -sign;
    // Exact on the fixed width: scale the coarser side by one limb.
    return sign * CompareFixed(Scale(coarse._limbs, factor), Extend(fine._limbs));
}

bool operator==(const BigDecimal& a, const BigDecimal& b)
{
    return a._exponent == b._exponent && mpz_cmp(a._mantissa, b._mantissa) == 0;
}

std::strong_ordering operator<=>(const BigDecimal& a, const BigDecimal& b) { return BigDecimal::Compare(a, b) <=> 0; }

int BigDecimal::CompareTo(const BigDecimal& other) const { return Compare(*this, other); }

int BigDecimal::CompareSum(const BigDecimal& a, const BigDecimal& b, const BigDecimal& c)
{
    if (b.IsZero())
        return Compare(a, c);
    if (a.IsZero())
        return Compare(b, c);
    // Read against the finest exponent, so that amounts far from 1 but close together decide from
    // their leading bits too; a negative amount leaves them unknown.
    const std::int32_t low = std::min({a._exponent, b._exponent, c._exponent});
    if (const int fromTop = LeadingBits::Compare(LeadingBits::OfSum(a, b, low), LeadingBits::Of(c, low)))
        return fromTop;
    return Compare(a + b, c);
}

bool BigDecimal::SumTextRangeStart(const BigDecimal& a, const BigDecimal& b, BigDecimal& start)
{
    if (a.IsZero() && b.IsZero())
        return false;
    const std::int32_t low = a.IsZero() ? b._exponent : b.IsZero() ? a._exponent : std::min(a._exponent, b._exponent);
    // The three leading digits: the sum over 10^unit, the power of ten of the last digit shown.
    std::int64_t unit = 0;
    const double lead = LeadingBits::OfSum(a, b, low).LeadingDigits(3, unit);
    unit += low;
    constexpr auto GROUPS = static_cast<std::int64_t>(Utils::CurrencyExtensions::POSTFIXES_COUNT);
    if (lead == 0.0 || unit < 0 || unit + 2 >= 3 * GROUPS)
        return false;
    // A sum this close to a change of digits (or of order) is left to the exact text.
    const double whole = std::floor(lead);
    constexpr double MARGIN = 1e-12;
    if (lead - whole < lead * MARGIN || whole + 1.0 - lead < lead * MARGIN)
        return false;
    start.StoreWord(static_cast<std::uint64_t>(whole), false, static_cast<std::int32_t>(unit));
    return true;
}

std::size_t BigDecimal::GetHashCode() const
{
    mpz_srcptr m = _mantissa;
    const std::string_view limbs(reinterpret_cast<const char*>(mpz_limbs_read(m)), mpz_size(m) * sizeof(mp_limb_t));
    std::size_t hash = std::hash<std::string_view>{}(limbs);
    if (mpz_sgn(m) < 0)
        hash = ~hash;
    return (hash * 397) ^ static_cast<std::size_t>(static_cast<std::uint32_t>(_exponent));
}
} // namespace Data
