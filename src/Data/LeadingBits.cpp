#include "Data/LeadingBits.h"

#include "Data/BigDecimal.h"
#include "Data/BigDecimalLimbs.h"

#include <bit>
#include <utility>

namespace Data
{
using namespace BigDecimalLimbs;

namespace
{
// Errors in units of 2^-52. One amount read from its top 53 bits and the table of powers (cut
// below 2^-51), then one rounded product or quotient: below 2^-52 + 2^-51 + 2^-53.
constexpr std::int32_t READ_ERROR = 4;
// One rounded sum, with room for the product of the two errors.
constexpr std::int32_t SUM_ERROR = 1;
// Past this (2^-24) the margins would stop meaning much; a wallet refreshes long before.
constexpr std::int32_t MAX_ERROR = 1 << (52 - 24);
// Mantissas longer than this many limbs (some 20 million digits) are not read: their bit count
// would leave the 32-bit exponent.
constexpr std::size_t MAX_LIMBS = std::size_t{1} << 20;

double TwoTo(std::int64_t n) { return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + n) << 52); }
} // namespace

LeadingBits LeadingBits::Normalized(double lead, std::int32_t exp2, std::int32_t errorUnits)
{
    // Products, quotients and sums of leads in [1, 2) land in (0.5, 4): the binary exponent of the
    // double moves into exp2, without a branch (which way they land is a coin toss).
    const auto bits = std::bit_cast<std::uint64_t>(lead);
    const auto shift = static_cast<std::int32_t>(bits >> 52) - 1023;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    return LeadingBits(std::bit_cast<double>(fraction | (std::uint64_t{1023} << 52)), exp2 + shift, errorUnits);
}

LeadingBits LeadingBits::Of(const BigDecimal& amount)
{
    const int size = amount._mantissa->_mp_size;
    if (size == 0)
        return {};
    const std::int64_t exponent = amount._exponent;
    const auto distance = static_cast<std::uint64_t>(exponent >= 0 ? exponent : -exponent);
    const auto count = static_cast<std::size_t>(size);
    if (size < 0 || distance >= POW10_ESTIMATES || count > MAX_LIMBS)
        return Unknown();
    const mp_limb_t* limbs = amount._mantissa->_mp_d;
    const mp_limb_t top = limbs[count - 1];
    const int zeros = std::countl_zero(top);
    const mp_limb_t below = count > 1 ? limbs[count - 2] : 0;
    // Shifted in two steps, as a shift by 64 is undefined.
    const mp_limb_t bits = (top << zeros) | ((below >> 1) >> (63 - zeros));
    const double lead = static_cast<double>(bits >> 11) * 0x1p-52;
    const auto exp2 = static_cast<std::int32_t>(count * 64) - zeros - 1;
    const Pow10Estimate& power = POW10_ESTIMATE[distance];
    const auto powerExp2 = static_cast<std::int32_t>(power.Exp2);
    if (exponent >= 0)
        return Normalized(lead * power.Lead, exp2 + powerExp2, READ_ERROR);
    return Normalized(lead / power.Lead, exp2 - powerExp2, READ_ERROR);
}

LeadingBits& LeadingBits::operator+=(const LeadingBits& other)
{
    if (!IsKnown() || !other.IsKnown())
        return *this = Unknown();
    if (other._lead == 0.0)
        return *this;
    if (_lead == 0.0)
        return *this = other;
    LeadingBits large = *this;
    LeadingBits small = other;
    if (large._exp2 < small._exp2)
        std::swap(large, small);
    // Both positive, so the relative error of the sum is at most the larger of theirs; a part
    // more than 64 binary places down is below the rounding of the sum.
    const std::int64_t apart = std::int64_t{large._exp2} - small._exp2;
    const double sum = apart > 64 ? large._lead : large._lead + small._lead * TwoTo(-apart);
    const std::int32_t error = (large._errorUnits > small._errorUnits ? large._errorUnits : small._errorUnits);
    if (error >= MAX_ERROR)
        return *this = Unknown();
    return *this = Normalized(sum, large._exp2, error + SUM_ERROR);
}

int LeadingBits::Compare(const LeadingBits& a, const LeadingBits& b)
{
    if (!a.IsKnown() || !b.IsKnown())
        return 0;
    if (a._lead == 0.0 || b._lead == 0.0)
        return (a._lead != 0.0) - (b._lead != 0.0);
    // Leads lie in [1, 2): two binary places apart decide whatever the errors (below 2^-24).
    const std::int64_t apart = std::int64_t{a._exp2} - b._exp2;
    if (apart >= 2)
        return 1;
    if (apart <= -2)
        return -1;
    const double margin = 2.0 * (a.Error() + b.Error()) + 0x1p-50;
    const double x = a._lead * TwoTo(apart);
    if (x > b._lead * (1.0 + margin))
        return 1;
    if (x < b._lead * (1.0 - margin))
        return -1;
    return 0;
}
} // namespace Data
