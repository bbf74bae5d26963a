#include "Data/LeadingBits.h"

#include "Data/BigDecimal.h"
#include "Data/BigDecimalLimbs.h"

#include <bit>
#include <cmath>
#include <utility>

namespace Data
{
using namespace BigDecimalLimbs;

namespace
{
// Errors in units of 2^-52. The top 53 bits of a mantissa: below 2^-52. Then a power of ten from
// the table (cut below 2^-51) and one rounded product or quotient: below 2^-51 + 2^-53.
constexpr std::int32_t TOP_ERROR = 1;
constexpr std::int32_t SCALE_ERROR = 3;
// One rounded sum, with room for the product of the two errors.
constexpr std::int32_t SUM_ERROR = 1;
// Past this (2^-24) the margins would stop meaning much; a wallet refreshes long before.
constexpr std::int32_t MAX_ERROR = 1 << (52 - 24);
// Mantissas longer than this many limbs (some 20 million digits) are not read: their bit count
// would leave the 32-bit exponent.
constexpr std::size_t MAX_LIMBS = std::size_t{1} << 20;

double TwoTo(std::int64_t n) { return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + n) << 52); }

std::size_t LimbsOf(mpz_srcptr m) { return static_cast<std::size_t>(m->_mp_size > 0 ? m->_mp_size : -m->_mp_size); }
} // namespace

LeadingBits LeadingBits::Normalized(double lead, std::int32_t exp2, std::int32_t errorUnits)
{
    // Sums of leads in [1, 4) land in [1, 8): the binary exponent of the double moves into exp2,
    // without a branch (which way they land is a coin toss).
    const auto bits = std::bit_cast<std::uint64_t>(lead);
    const auto shift = static_cast<std::int32_t>(bits >> 52) - 1023;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    return LeadingBits(std::bit_cast<double>(fraction | (std::uint64_t{1023} << 52)), exp2 + shift, errorUnits);
}

[[gnu::always_inline]] inline LeadingBits LeadingBits::Top(mpz_srcptr m, std::size_t count)
{
    const mp_limb_t* limbs = m->_mp_d;
    const mp_limb_t top = limbs[count - 1];
    const int zeros = std::countl_zero(top);
    const mp_limb_t below = count > 1 ? limbs[count - 2] : 0;
    // Shifted in two steps, as a shift by 64 is undefined.
    const mp_limb_t bits = (top << zeros) | ((below >> 1) >> (63 - zeros));
    return LeadingBits(static_cast<double>(bits >> 11) * 0x1p-52, static_cast<std::int32_t>(count * 64) - zeros - 1,
                       TOP_ERROR);
}

[[gnu::always_inline]] inline LeadingBits LeadingBits::Scaled(const LeadingBits& v, std::int64_t exponent)
{
    const auto distance = static_cast<std::uint64_t>(exponent >= 0 ? exponent : -exponent);
    if (distance >= POW10_ESTIMATES)
        return Unknown();
    // A lead in [1, 2) (as read from the limbs) times the power's gives [1, 4), and twice it over
    // the power lands there too.
    const Pow10Estimate& power = POW10_ESTIMATE[distance];
    const auto powerExp2 = static_cast<std::int32_t>(power.Exp2);
    const std::int32_t error = v._errorUnits + SCALE_ERROR;
    if (exponent >= 0)
        return LeadingBits(v._lead * power.Lead, v._exp2 + powerExp2, error);
    return LeadingBits(2.0 * v._lead / power.Lead, v._exp2 - powerExp2 - 1, error);
}

[[gnu::always_inline]] inline int LeadingBits::CompareKnown(const LeadingBits& a, const LeadingBits& b)
{
    // Leads lie in [1, 4): three binary places apart decide whatever the errors (below 2^-24).
    const std::int64_t apart = std::int64_t{a._exp2} - b._exp2;
    if (apart >= 3)
        return 1;
    if (apart <= -3)
        return -1;
    const double margin = static_cast<double>(2 * (a._errorUnits + b._errorUnits) + 4) * 0x1p-52;
    const double x = a._lead * TwoTo(apart);
    if (x > b._lead * (1.0 + margin))
        return 1;
    if (x < b._lead * (1.0 - margin))
        return -1;
    return 0;
}

[[gnu::always_inline]] inline LeadingBits LeadingBits::Read(const BigDecimal& amount, std::int32_t baseExponent)
{
    const int size = amount._mantissa->_mp_size;
    if (size == 0)
        return {};
    const auto count = static_cast<std::size_t>(size);
    if (size < 0 || count > MAX_LIMBS)
        return Unknown();
    return Scaled(Top(amount._mantissa, count), std::int64_t{amount._exponent} - baseExponent);
}

[[gnu::always_inline]] inline LeadingBits LeadingBits::Sum(const LeadingBits& a, const LeadingBits& b)
{
    if (!a.IsKnown() || !b.IsKnown())
        return Unknown();
    if (b._lead == 0.0)
        return a;
    if (a._lead == 0.0)
        return b;
    LeadingBits large = a;
    LeadingBits small = b;
    if (large._exp2 < small._exp2)
        std::swap(large, small);
    // Both positive, so the relative error of the sum is at most the larger of theirs; a part
    // more than 64 binary places down is below the rounding of the sum.
    const std::int64_t apart = std::int64_t{large._exp2} - small._exp2;
    const double sum = apart > 64 ? large._lead : large._lead + small._lead * TwoTo(-apart);
    const std::int32_t error = (large._errorUnits > small._errorUnits ? large._errorUnits : small._errorUnits);
    if (error >= MAX_ERROR)
        return Unknown();
    return Normalized(sum, large._exp2, error + SUM_ERROR);
}

LeadingBits LeadingBits::Of(const BigDecimal& amount, std::int32_t baseExponent) { return Read(amount, baseExponent); }

LeadingBits LeadingBits::OfSum(const BigDecimal& a, const BigDecimal& b, std::int32_t baseExponent)
{
    return Sum(Read(a, baseExponent), Read(b, baseExponent));
}

int LeadingBits::CompareMagnitudes(mpz_srcptr a, std::int32_t aExponent, mpz_srcptr b, std::int32_t bExponent)
{
    // Read against the finer exponent, so that the table multiplies the coarser side only.
    const std::int64_t difference = std::int64_t{aExponent} - bExponent;
    const auto distance = static_cast<std::uint64_t>(difference > 0 ? difference : -difference);
    const std::size_t an = LimbsOf(a);
    const std::size_t bn = LimbsOf(b);
    if (distance >= POW10_ESTIMATES || an > MAX_LIMBS || bn > MAX_LIMBS)
        return 0;
    const auto shift = static_cast<std::int64_t>(distance);
    return CompareKnown(Scaled(Top(a, an), difference > 0 ? shift : 0), Scaled(Top(b, bn), difference > 0 ? 0 : shift));
}

LeadingBits& LeadingBits::operator+=(const LeadingBits& other) { return *this = Sum(*this, other); }

int LeadingBits::Compare(const LeadingBits& a, const LeadingBits& b)
{
    if (!a.IsKnown() || !b.IsKnown())
        return 0;
    if (a._lead == 0.0 || b._lead == 0.0)
        return (a._lead != 0.0) - (b._lead != 0.0);
    return CompareKnown(a, b);
}

double LeadingBits::LeadingDigits(int count, std::int64_t& unit) const
{
    if (!IsKnown() || _lead == 0.0)
        return 0.0;
    // A lead in [1, 4) puts the order of magnitude at that of 2^exp2 or one above, and a floor
    // that rounding pulled down costs one step more; one it pushed up leaves the digits unknown.
    constexpr double LOG10_2 = 0.30102999566398119521;
    const auto high = static_cast<double>(POW10_U64[static_cast<std::size_t>(count)]);
    auto order = static_cast<std::int64_t>(std::floor(static_cast<double>(_exp2) * LOG10_2));
    double digits = Times10To(count - 1 - order);
    for (int step = 0; step < 2 && digits >= high; ++step)
        digits = Times10To(count - 1 - ++order);
    if (digits * 10.0 < high || digits >= high)
        return 0.0;
    unit = order - (count - 1);
    return digits;
}

double LeadingBits::Times10To(std::int64_t exponent) const
{
    if (!IsKnown() || _lead == 0.0)
        return 0.0;
    const LeadingBits scaled = Scaled(*this, exponent);
    if (!scaled.IsKnown() || scaled._exp2 < -1020 || scaled._exp2 > 1020)
        return 0.0;
    return scaled._lead * TwoTo(scaled._exp2);
}
} // namespace Data
