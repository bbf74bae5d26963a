#include "Data/BigDecimal.h"

#include "Data/BigDecimalLimbs.h"
#include "Data/BigDecimalPowers.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Data
{
using namespace BigDecimalLimbs;

namespace
{
// A power computed in steps of at most 100, each step rounded to three decimals, so the result
// may leave the double range.
template <typename Power> BigDecimal PowerBySteps(double exponent, const Power& power)
{
    if (!std::isfinite(exponent))
        throw std::overflow_error("BigDecimal: power with a non-finite exponent");
    BigDecimal result(1);
    while (std::fabs(exponent) > 100.0)
    {
        const double step = exponent > 0.0 ? 100.0 : -100.0;
        result *= BigDecimal(power(step));
        exponent -= step;
    }
    result *= BigDecimal(power(exponent));
    return result;
}

// Out of line, so that the conversion of a large double needs no stack frame for the message.
[[noreturn, gnu::noinline, gnu::cold]] void ThrowNonFinite(double value)
{
    throw std::overflow_error("BigDecimal: cannot convert the non-finite double " + std::to_string(value));
}
} // namespace

BigDecimal::BigDecimal(const BigDecimal& other) : _exponent(other._exponent)
{
    if (other.IsInline())
    {
        CopyFew<INLINE_LIMBS>(_limbs.data(), other._limbs.data(), LimbCount(other._mantissa));
        ViewLimbs(other._mantissa->_mp_size);
    }
    else
    {
        mpz_init_set(_mantissa, other._mantissa);
    }
}

BigDecimal::BigDecimal(BigDecimal&& other) noexcept : _exponent(other._exponent)
{
    if (other.IsInline())
    {
        CopyFew<INLINE_LIMBS>(_limbs.data(), other._limbs.data(), LimbCount(other._mantissa));
        ViewLimbs(other._mantissa->_mp_size);
    }
    else
    {
        *_mantissa = *other._mantissa;
        other._limbs = {};
        other.ViewLimbs(0);
        other._exponent = 0;
    }
}

BigDecimal& BigDecimal::operator=(const BigDecimal& other)
{
    if (this == &other)
        return *this;
    if (other.IsInline())
    {
        Release();
        CopyFew<INLINE_LIMBS>(_limbs.data(), other._limbs.data(), LimbCount(other._mantissa));
        ViewLimbs(other._mantissa->_mp_size);
    }
    else if (IsInline())
    {
        mpz_init_set(_mantissa, other._mantissa);
    }
    else
    {
        mpz_set(_mantissa, other._mantissa);
    }
    _exponent = other._exponent;
    return *this;
}

BigDecimal& BigDecimal::operator=(BigDecimal&& other) noexcept
{
    if (this == &other)
        return *this;
    if (other.IsInline())
    {
        Release();
        CopyFew<INLINE_LIMBS>(_limbs.data(), other._limbs.data(), LimbCount(other._mantissa));
        ViewLimbs(other._mantissa->_mp_size);
        _exponent = other._exponent;
    }
    else if (IsInline())
    {
        *_mantissa = *other._mantissa;
        _exponent = other._exponent;
        other._limbs = {};
        other.ViewLimbs(0);
        other._exponent = 0;
    }
    else
    {
        // Both own storage: the other side keeps this value, and its storage for reuse.
        mpz_swap(_mantissa, other._mantissa);
        std::swap(_exponent, other._exponent);
    }
    return *this;
}

BigDecimal::~BigDecimal()
{
    if (!IsInline())
        mpz_clear(_mantissa);
}

void BigDecimal::ViewLimbs(mp_size_t signedCount)
{
    const mpz_t view = MPZ_ROINIT_N(_limbs.data(), static_cast<int>(signedCount));
    *_mantissa = *view;
}

void BigDecimal::Release()
{
    if (!IsInline())
    {
        mpz_clear(_mantissa);
        _limbs = {};
        ViewLimbs(0);
    }
}

void BigDecimal::StoreMagnitude(const mp_limb_t* limbs, mp_size_t count, bool negative)
{
    const mp_size_t signedCount = negative ? -count : count;
    if (count <= INLINE_LIMBS)
    {
        Release();
        CopyFew<INLINE_LIMBS>(_limbs.data(), limbs, count);
        ViewLimbs(signedCount);
        return;
    }
    if (IsInline())
        mpz_init2(_mantissa, static_cast<mp_bitcnt_t>(count * GMP_NUMB_BITS));
    std::copy_n(limbs, count, mpz_limbs_write(_mantissa, count));
    mpz_limbs_finish(_mantissa, signedCount);
}

void BigDecimal::StoreWord(std::uint64_t magnitude, bool negative, std::int32_t exponent)
{
    Release();
    if (magnitude == 0)
    {
        _limbs = {};
        ViewLimbs(0);
        _exponent = 0;
        return;
    }
    std::int64_t wide = exponent;
    _limbs = {StripWordZeros(magnitude, wide)};
    ViewLimbs(negative ? -1 : 1);
    _exponent = CheckedExponent(wide);
}

void BigDecimal::Adopt(mpz_ptr source)
{
    Release();
    const mp_size_t count = LimbCount(source);
    if (count <= INLINE_LIMBS)
    {
        CopyFew<INLINE_LIMBS>(_limbs.data(), source->_mp_d, count);
        ViewLimbs(source->_mp_size);
        return;
    }
    mpz_init(_mantissa);
    mpz_swap(_mantissa, source);
}

mpz_ptr BigDecimal::Heap(mp_size_t reserveLimbs)
{
    if (IsInline())
    {
        const int signedCount = _mantissa->_mp_size;
        const mp_size_t count = LimbCount(_mantissa);
        mpz_init2(_mantissa, static_cast<mp_bitcnt_t>(std::max(count, reserveLimbs) * GMP_NUMB_BITS));
        if (count > 0)
        {
            std::copy_n(_limbs.data(), count, mpz_limbs_write(_mantissa, count));
            mpz_limbs_finish(_mantissa, signedCount);
        }
    }
    else if (reserveLimbs > _mantissa->_mp_alloc)
    {
        mpz_realloc2(_mantissa, static_cast<mp_bitcnt_t>(reserveLimbs * GMP_NUMB_BITS));
    }
    return _mantissa;
}

void BigDecimal::Settle()
{
    if (IsInline() || LimbCount(_mantissa) > INLINE_LIMBS)
        return;
    const int signedCount = _mantissa->_mp_size;
    CopyFew<INLINE_LIMBS>(_limbs.data(), _mantissa->_mp_d, LimbCount(_mantissa));
    mpz_clear(_mantissa);
    ViewLimbs(signedCount);
}

BigDecimal::BigDecimal(std::int32_t value) : BigDecimal(std::int64_t{value}) {}

BigDecimal::BigDecimal(std::int64_t value)
{
    // The magnitude in unsigned arithmetic, so that INT64_MIN has one too.
    const auto bits = static_cast<std::uint64_t>(value);
    StoreWord(value < 0 ? ~bits + 1 : bits, value < 0, 0);
}

BigDecimal::BigDecimal(double value)
{
    // Most money enters this way: the short path stays small enough to be inlined into callers.
    if (std::fabs(value) < 9.2e18)
    {
        const auto whole = static_cast<std::int64_t>(value);
        const double fraction = value - static_cast<double>(whole);
        // Rounding the whole product x * 1000 in double arithmetic would invent digits once it
        // passes 2^53; the whole part is exact, so only the fraction is scaled and rounded.
        const std::int64_t mantissa = fraction == 0.0 ? whole : whole * 1000 + RoundHalfToEven(fraction * 1000.0);
        if (mantissa == 0)
            return;
        // Straight into the fresh value's limbs: an exponent of -3 to 19 needs no range check.
        const auto bits = static_cast<std::uint64_t>(mantissa);
        std::int64_t exponent = fraction == 0.0 ? 0 : -3;
        _limbs[0] = StripWordZeros(mantissa < 0 ? ~bits + 1 : bits, exponent);
        SetInlineSize(mantissa < 0 ? -1 : 1);
        _exponent = static_cast<std::int32_t>(exponent);
        return;
    }
    StoreLargeDouble(value);
}

[[gnu::noinline]] void BigDecimal::StoreLargeDouble(double value)
{
    if (!std::isfinite(value))
        ThrowNonFinite(value);
    // Every double this large is whole: keep its exact value, m2 x 2^e2 from the bits. Its
    // decimal zeros are the 5s of m2 matched by 2s of the power, so the normal form falls out of
    // a short loop on a 64-bit integer, and the mantissa is m2 shifted into place.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::uint64_t m2 = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    auto e2 = static_cast<std::int32_t>((bits >> 52) & 0x7FF) - 1075;
    const int twos = std::countr_zero(m2);
    m2 >>= twos;
    e2 += twos;
    // e2 is at least 11 here. One value in five has a single factor 5, too often to guess: that
    // one goes without a branch.
    std::int32_t tens = 0;
    if (m2 % 25 == 0) [[unlikely]]
    {
        while (tens < e2 && m2 % 5 == 0)
        {
            m2 /= 5;
            ++tens;
        }
    }
    else
    {
        const std::uint64_t fifth = m2 * INVERSE_OF_5;
        const bool five = fifth <= UINT64_MAX / 5;
        m2 = Select(five, fifth, m2);
        tens = static_cast<std::int32_t>(five);
    }
    const auto shift = static_cast<std::uint32_t>(e2 - tens);
    const auto low = static_cast<std::size_t>(shift / GMP_NUMB_BITS);
    const unsigned offset = shift % GMP_NUMB_BITS;
    const mp_limb_t high = offset != 0 ? m2 >> (GMP_NUMB_BITS - offset) : 0;
    const auto count = static_cast<mp_size_t>(low + (high != 0 ? 2 : 1));
    const bool negative = (bits >> 63) != 0;
    _exponent = tens;
    if (count > INLINE_LIMBS)
        return StoreShiftedWord(m2, shift, negative);
    // Straight into the zeroed inline limbs; when the top limb is `low` itself, `high` is 0.
    // Stored, not or-ed in: reading a limb just zeroed by a wider store stalls.
    _limbs[low] = m2 << offset;
    if (low + 1 < INLINE_LIMBS)
        _limbs[low + 1] = high;
    SetInlineSize(negative ? -count : count);
}

// Out of line: the usual double then needs no stack frame for the longer array.
[[gnu::noinline]] void BigDecimal::StoreShiftedWord(std::uint64_t word, std::uint32_t shift, bool negative)
{
    // A double below 2^1024 needs at most 17 limbs.
    std::array<mp_limb_t, 18> limbs{};
    const auto low = static_cast<std::size_t>(shift / GMP_NUMB_BITS);
    const unsigned offset = shift % GMP_NUMB_BITS;
    limbs[low] = word << offset;
    limbs[low + 1] = offset != 0 ? word >> (GMP_NUMB_BITS - offset) : 0;
    StoreMagnitude(limbs.data(), CountFixed(limbs), negative);
}

BigDecimal::BigDecimal(mpz_class mantissa) : BigDecimal(std::move(mantissa), 0) {}

// Delegating to the default constructor makes the value whole before anything can throw, so the
// destructor frees what Adopt took over.
BigDecimal::BigDecimal(mpz_class mantissa, std::int32_t exponent) : BigDecimal()
{
    Adopt(mantissa.get_mpz_t());
    SetNormalized(exponent);
}

void BigDecimal::SetNormalized(std::int64_t exponent)
{
    mp_size_t count = LimbCount(_mantissa);
    if (count == 0)
    {
        Release();
        _exponent = 0;
        return;
    }
    if (IsInline())
    {
        if (IsMultipleOfTen(_limbs.data(), count))
        {
            const bool negative = _mantissa->_mp_size < 0;
            exponent += static_cast<std::int64_t>(StripZeros(_limbs.data(), count));
            ViewLimbs(negative ? -count : count);
        }
    }
    else
    {
        if (IsMultipleOfTen(_mantissa))
            exponent += static_cast<std::int64_t>(RemoveTrailingZeros(_mantissa));
        Settle();
    }
    _exponent = CheckedExponent(exponent);
}

void BigDecimal::Negate()
{
    if (IsInline())
        _mantissa->_mp_size = -_mantissa->_mp_size;
    else
        mpz_neg(_mantissa, _mantissa);
}

void BigDecimal::Normalize() { SetNormalized(_exponent); }

double BigDecimal::ToDouble() const
{
    mpz_srcptr m = _mantissa;
    if (mpz_sgn(m) == 0)
        return 0.0;
    if (mpz_sizeinbase(m, 2) <= 1000 && _exponent >= -300 && _exponent <= 300)
    {
        // The mantissa times 10 to the exponent, negative or not: for a negative one this can differ
        // from the quotient by a power of ten in the last place (1.15 gives 1.1500000000000001),
        // and every caller sees the same double on every machine.
        return mpz_get_d(m) * std::pow(10.0, _exponent);
    }
    // Far from the double's range: keep 20 leading digits and scale in two steps so that no
    // intermediate overflows or underflows on the way to a representable result.
    const std::int64_t digits = DecimalDigits(m);
    double lead = 0.0;
    std::int64_t exponent = _exponent;
    if (digits > 20)
    {
        mpz_class scratch;
        mpz_class quotient;
        mpz_tdiv_q(quotient.get_mpz_t(), m, Pow10(static_cast<std::uint64_t>(digits - 20), scratch).get_mpz_t());
        lead = quotient.get_d();
        exponent += digits - 20;
    }
    else
    {
        lead = mpz_get_d(m);
    }
    if (exponent > 400)
        return lead > 0 ? HUGE_VAL : -HUGE_VAL;
    if (exponent < -400)
        return lead > 0 ? 0.0 : -0.0;
    const auto e = static_cast<int>(exponent);
    if (e >= -300 && e <= 300)
        return lead * std::pow(10.0, e);
    return lead * std::pow(10.0, e / 2) * std::pow(10.0, e - e / 2);
}

float BigDecimal::ToFloat() const
{
    const double value = ToDouble();
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::int32_t BigDecimal::ToInt32() const
{
    if (_exponent < 0)
        throw std::domain_error("BigDecimal: " + Describe(_mantissa, _exponent) +
                                " has a fraction and is not a 32-bit integer");
    if (IsZero())
        return 0;
    if (_exponent <= 9)
    {
        mpz_class scratch;
        mpz_class value;
        mpz_mul(value.get_mpz_t(), _mantissa, Pow10(static_cast<std::uint64_t>(_exponent), scratch).get_mpz_t());
        if (mpz_fits_sint_p(value.get_mpz_t()) != 0)
            return static_cast<std::int32_t>(mpz_get_si(value.get_mpz_t()));
    }
    throw std::overflow_error("BigDecimal: " + Describe(_mantissa, _exponent) + " is outside the signed 32-bit range");
}

std::uint32_t BigDecimal::ToUInt32() const
{
    if (_exponent < 0)
        throw std::domain_error("BigDecimal: " + Describe(_mantissa, _exponent) +
                                " has a fraction and is not a 32-bit integer");
    if (IsZero())
        return 0;
    if (Sign() > 0 && _exponent <= 9)
    {
        mpz_class scratch;
        mpz_class value;
        mpz_mul(value.get_mpz_t(), _mantissa, Pow10(static_cast<std::uint64_t>(_exponent), scratch).get_mpz_t());
        if (mpz_fits_uint_p(value.get_mpz_t()) != 0)
            return static_cast<std::uint32_t>(mpz_get_ui(value.get_mpz_t()));
    }
    throw std::overflow_error("BigDecimal: " + Describe(_mantissa, _exponent) +
                              " is outside the unsigned 32-bit range");
}

bool BigDecimal::SumSmall(BigDecimal& result, const BigDecimal& a, const BigDecimal& b, bool subtract)
{
    // Only operands that live inline, exponents close enough to scale by one limb, and no
    // exponent near the end of its range, so that nothing here can throw.
    const std::int64_t difference = std::int64_t{a._exponent} - b._exponent;
    constexpr auto FACTORS = static_cast<std::int64_t>(POW10_U64.size());
    std::int64_t exponent = std::min(a._exponent, b._exponent);
    if (!a.IsInline() || !b.IsInline() || !result.IsInline() || difference >= FACTORS || difference <= -FACTORS ||
        exponent > MAX_FAST_EXPONENT)
        return false;
    // The coarser operand (the larger exponent) is scaled to the finer one's exponent.
    const bool aIsCoarse = difference > 0;
    const BigDecimal& coarse = aIsCoarse ? a : b;
    const BigDecimal& fine = aIsCoarse ? b : a;
    const mp_limb_t factor = POW10_U64[static_cast<std::size_t>(aIsCoarse ? difference : -difference)];
    const bool aNegative = a._mantissa->_mp_size < 0;
    const bool bNegative = (b._mantissa->_mp_size < 0) != subtract;
    const bool coarseNegative = aIsCoarse ? aNegative : bNegative;
    const bool fineNegative = aIsCoarse ? bNegative : aNegative;
    if (LimbCount(coarse._mantissa) == 1 && LimbCount(fine._mantissa) == 1)
    {
        // One word each: plain integer arithmetic while nothing overflows.
        std::uint64_t c = coarse._limbs[0];
        const std::uint64_t f = fine._limbs[0];
        std::uint64_t magnitude = 0;
        bool negative = coarseNegative;
        bool fits = !__builtin_mul_overflow(c, factor, &c);
        if (fits && coarseNegative == fineNegative)
        {
            fits = !__builtin_add_overflow(c, f, &magnitude);
        }
        else if (fits)
        {
            magnitude = c >= f ? c - f : f - c;
            negative = c >= f ? coarseNegative : fineNegative;
        }
        if (fits)
        {
            if (magnitude == 0)
            {
                result.StoreWord(0, false, 0);
                return true;
            }
            // Exponents apart, the sum ends in the finer operand's last digit, which is not 0.
            result._limbs[0] = difference != 0 ? magnitude : StripWordZeros(magnitude, exponent);
            result.ViewLimbs(negative ? -1 : 1);
            result._exponent = static_cast<std::int32_t>(exponent);
            return true;
        }
    }
    SumLimbs(result, coarse, fine, factor, coarseNegative, fineNegative, exponent);
    return true;
}

[[gnu::noinline]] void BigDecimal::SumLimbs(BigDecimal& result, const BigDecimal& coarse, const BigDecimal& fine,
                                            mp_limb_t factor, bool coarseNegative, bool fineNegative,
                                            std::int64_t exponent)
{
    // Both operands are read whole before the result is written, so it may be one of them.
    const auto c = Scale(coarse._limbs, factor);
    const auto f = Extend(fine._limbs);
    const bool same = coarseNegative == fineNegative;
    const int order = same ? 1 : CompareFixed(c, f);
    if (order == 0)
    {
        result.StoreWord(0, false, 0);
        return;
    }
    // Initialised and never copied: a copy of the array goes through 16-byte loads of limbs just
    // stored 8 bytes at a time, which stalls.
    WideLimbs<INLINE_LIMBS> r = same ? AddFixed(c, f) : (order > 0 ? SubtractFixed(c, f) : SubtractFixed(f, c));
    const bool negative = order > 0 ? coarseNegative : fineNegative;
    mp_size_t count = CountFixed(r);
    // Only a sum of equal exponents (factor 1) can end in a zero.
    if (factor == 1 && IsMultipleOfTenFixed(r)) [[unlikely]]
    {
        exponent += static_cast<std::int64_t>(StripZeros(r.data(), count));
        result.StoreMagnitude(r.data(), count, negative);
    }
    else if (count <= INLINE_LIMBS)
    {
        for (std::size_t i = 0; i < INLINE_LIMBS; ++i)
            result._limbs[i] = r[i];
        result.ViewLimbs(negative ? -count : count);
    }
    else
    {
        result.StoreMagnitude(r.data(), count, negative);
    }
    result._exponent = static_cast<std::int32_t>(exponent);
}

bool BigDecimal::ProductSmall(BigDecimal& result, const BigDecimal& a, const BigDecimal& b)
{
    const std::int64_t exponent = std::int64_t{a._exponent} + b._exponent;
    if (exponent > MAX_FAST_EXPONENT || exponent < INT32_MIN)
        return false;
    // A power of ten (the late game's multipliers) only moves the other factor, already normal.
    const auto isUnit = [](const BigDecimal& v) { return LimbCount(v._mantissa) == 1 && v._mantissa->_mp_d[0] == 1; };
    if (isUnit(a) || isUnit(b))
    {
        const BigDecimal& digits = isUnit(b) ? a : b;
        const bool negative = (a.Sign() < 0) != (b.Sign() < 0);
        if (&result != &digits)
            result = digits;
        if ((result.Sign() < 0) != negative)
            result.Negate();
        result._exponent = static_cast<std::int32_t>(exponent);
        return true;
    }
    if (LimbCount(a._mantissa) > INLINE_LIMBS || LimbCount(b._mantissa) > INLINE_LIMBS)
        return false;
    MultiplyLimbs(result, a, b, exponent);
    return true;
}

[[gnu::noinline]] void BigDecimal::MultiplyLimbs(BigDecimal& result, const BigDecimal& a, const BigDecimal& b,
                                                 std::int64_t exponent)
{
    const mp_size_t an = LimbCount(a._mantissa);
    const mp_size_t bn = LimbCount(b._mantissa);
    std::array<mp_limb_t, 2 * INLINE_LIMBS> product{};
    const bool aIsLonger = an >= bn;
    const mp_limb_t* longer = aIsLonger ? a._mantissa->_mp_d : b._mantissa->_mp_d;
    const mp_limb_t* shorter = aIsLonger ? b._mantissa->_mp_d : a._mantissa->_mp_d;
    const mp_size_t longCount = aIsLonger ? an : bn;
    // A factor of one word (a multiplier, a count) is the usual case and needs no call into GMP.
    if (std::min(an, bn) == 1)
        product[static_cast<std::size_t>(longCount)] = MulLimbs(product.data(), longer, longCount, shorter[0]);
    else
        mpn_mul(product.data(), longer, longCount, shorter, aIsLonger ? bn : an);
    mp_size_t count = an + bn;
    if (product[static_cast<std::size_t>(count - 1)] == 0)
        --count;
    if (IsMultipleOfTen(product.data(), count))
        exponent += static_cast<std::int64_t>(StripZeros(product.data(), count));
    result.StoreMagnitude(product.data(), count, (a._mantissa->_mp_size < 0) != (b._mantissa->_mp_size < 0));
    result._exponent = static_cast<std::int32_t>(exponent);
}

namespace
{
// limbs = coarse x factor + fine over N limbs, where `ownCoarse` tells which of `limbs`
// and `other` is the coarse side, and other's limbs from OtherLimbs on are zero.
// Returns the carry out of the top limb. The additions are on 64-bit words (128-bit sums of
// widened words go through memory), and a whole step stays below 2^128.
template <std::size_t OtherLimbs, std::size_t N>
mp_limb_t ScaleAndAdd(mp_limb_t* limbs, const mp_limb_t* other, bool ownCoarse, mp_limb_t factor)
{
    mp_limb_t carry = 0;
    for (std::size_t i = 0; i < N; ++i)
    {
        const mp_limb_t theirs = i < OtherLimbs ? other[i] : 0;
        const Wide product = Wide{ownCoarse ? limbs[i] : theirs} * factor;
        auto low = static_cast<mp_limb_t>(product);
        auto high = static_cast<mp_limb_t>(product >> GMP_NUMB_BITS);
        high += static_cast<mp_limb_t>(__builtin_add_overflow(low, ownCoarse ? theirs : limbs[i], &low));
        high += static_cast<mp_limb_t>(__builtin_add_overflow(low, carry, &low));
        limbs[i] = low;
        carry = high;
    }
    return carry;
}
} // namespace

[[gnu::noinline]] bool BigDecimal::AddSameSignInline(const BigDecimal& other)
{
    const int size = _mantissa->_mp_size;
    const int otherSize = other._mantissa->_mp_size;
    const std::int64_t difference = std::int64_t{_exponent} - other._exponent;
    constexpr auto FACTORS = static_cast<std::int64_t>(POW10_U64.size());
    std::int64_t exponent = std::min(_exponent, other._exponent);
    // One sign, neither zero, both inline, exponents at most 19 apart.
    if ((size ^ otherSize) < 0 || size == 0 || otherSize == 0 || !IsInline() || !other.IsInline() ||
        static_cast<std::uint64_t>(difference + FACTORS - 1) > 2 * (FACTORS - 1) || exponent > MAX_FAST_EXPONENT)
        return false;
    // The coarser side is scaled and the finer added in one pass straight into the limbs: each
    // limb is read before it is written, so either side may be this one, and no array is copied
    // (a copy reads limbs just stored one by one in wider loads, which stalls). An operand of one
    // or two limbs (most incomes) is read for those only: its zero limbs were just written by
    // wider stores, which cannot be forwarded to the loads of single limbs.
    const mp_limb_t factor = POW10_U64[static_cast<std::size_t>(difference > 0 ? difference : -difference)];
    const auto otherCount = static_cast<std::size_t>(otherSize < 0 ? -otherSize : otherSize);
    const mp_limb_t* theirs = other._limbs.data();
    const bool ownCoarse = difference > 0;
    const bool equalExponents = difference == 0;
    const bool negative = size < 0;
    // Stored before the limbs, so that fewer values stay live across their arithmetic.
    _exponent = static_cast<std::int32_t>(exponent);
    const mp_limb_t carry = otherCount == 1 ? ScaleAndAdd<1, INLINE_LIMBS>(_limbs.data(), theirs, ownCoarse, factor)
                            : otherCount == 2
                                ? ScaleAndAdd<2, INLINE_LIMBS>(_limbs.data(), theirs, ownCoarse, factor)
                                : ScaleAndAdd<INLINE_LIMBS, INLINE_LIMBS>(_limbs.data(), theirs, ownCoarse, factor);
    if (carry != 0) [[unlikely]]
    {
        StoreCarriedSum(carry, equalExponents, negative);
        return true;
    }
    // Exponents apart, the sum ends in the finer side's last digit, which is not 0.
    if (equalExponents && IsMultipleOfTenFixed(_limbs)) [[unlikely]]
    {
        StripSumZeros(negative);
        return true;
    }
    const mp_size_t count = CountFixed(_limbs);
    SetInlineSize(negative ? -count : count);
    return true;
}

// Out of line, like the carried sum: the usual sum then keeps everything in registers.
[[gnu::noinline]] void BigDecimal::StripSumZeros(bool negative)
{
    mp_size_t count = CountFixed(_limbs);
    _exponent = static_cast<std::int32_t>(std::int64_t{_exponent} +
                                          static_cast<std::int64_t>(StripZeros(_limbs.data(), count)));
    SetInlineSize(negative ? -count : count);
}

// Out of line, so that the usual sum needs no stack frame.
[[gnu::noinline, gnu::cold]] void BigDecimal::StoreCarriedSum(mp_limb_t carry, bool equalExponents, bool negative)
{
    std::int64_t exponent = _exponent;
    // A fifth limb: the sum moves to a GMP integer of its own (sums of exponents apart end in a
    // digit that is not 0; equal ones are normalised here).
    WideLimbs<INLINE_LIMBS> wide = Extend(_limbs);
    wide[INLINE_LIMBS] = carry;
    mp_size_t count = INLINE_LIMBS + 1;
    if (equalExponents && IsMultipleOfTen(wide.data(), count))
        exponent += static_cast<std::int64_t>(StripZeros(wide.data(), count));
    StoreMagnitude(wide.data(), count, negative);
    if (!IsInline())
        _limbs = {};
    _exponent = static_cast<std::int32_t>(exponent);
}

void BigDecimal::AddInPlace(const BigDecimal& other, bool subtract)
{
    if (!subtract && AddSameSignInline(other))
        return;
    if (other.IsZero() || (!IsZero() && SumSmall(*this, *this, other, subtract)))
        return;
    AddInPlaceSlowly(other, subtract);
}

[[gnu::noinline]] void BigDecimal::AddInPlaceSlowly(const BigDecimal& other, bool subtract)
{
    if (IsZero())
    {
        *this = other;
        if (subtract)
            Negate();
        return;
    }
    mpz_ptr m = Heap();
    mpz_srcptr o = other._mantissa;
    std::int64_t exponent = _exponent;
    if (_exponent <= other._exponent)
    {
        // The usual case for a wallet: it holds the finer exponent, so the other side is scaled
        // and added in one step without a temporary.
        AddScaled(m, o, std::int64_t{other._exponent} - _exponent, subtract);
    }
    else
    {
        ScaleUp(m, std::int64_t{_exponent} - other._exponent);
        if (subtract)
            mpz_sub(m, m, o);
        else
            mpz_add(m, m, o);
        exponent = other._exponent;
    }
    if (_exponent == other._exponent)
    {
        SetNormalized(exponent);
        return;
    }
    // Exponents apart: the sum ends in the last digit of the finer operand, which is not 0, so it
    // is in normal form already (and not zero).
    Settle();
    _exponent = static_cast<std::int32_t>(exponent);
}

void BigDecimal::AssignSum(BigDecimal& result, const BigDecimal& a, const BigDecimal& b, bool subtract)
{
    if (b.IsZero())
    {
        result = a;
        return;
    }
    if (a.IsZero())
    {
        result = b;
        if (subtract)
            result.Negate();
        return;
    }
    if (SumSmall(result, a, b, subtract))
        return;
    // Start from the operand with the finer exponent and add the other scaled up to it, in room
    // reserved for the whole result so that nothing reallocates on the way.
    const bool aIsFiner = a._exponent <= b._exponent;
    const std::int64_t difference =
        aIsFiner ? std::int64_t{b._exponent} - a._exponent : std::int64_t{a._exponent} - b._exponent;
    mpz_srcptr am = a._mantissa;
    mpz_srcptr bm = b._mantissa;
    mpz_srcptr coarse = aIsFiner ? bm : am;
    mpz_srcptr fine = aIsFiner ? am : bm;
    const mp_size_t scaledLimbs = LimbCount(coarse) + static_cast<mp_size_t>(difference / 19 + 1);
    mpz_ptr r = result.Heap(std::max(scaledLimbs, LimbCount(fine)) + 1);
    if (aIsFiner)
    {
        mpz_set(r, am);
        AddScaled(r, bm, difference, subtract);
    }
    else
    {
        // a - b with b finer: -b + a x 10^difference.
        if (subtract)
            mpz_neg(r, bm);
        else
            mpz_set(r, bm);
        AddScaled(r, am, difference, false);
    }
    if (difference == 0)
    {
        result.SetNormalized(a._exponent);
        return;
    }
    // As in AddInPlaceSlowly: the finer operand's last digit, not 0, ends the sum.
    result.Settle();
    result._exponent = std::min(a._exponent, b._exponent);
}

BigDecimal& BigDecimal::operator+=(const BigDecimal& other)
{
    AddInPlace(other, false);
    return *this;
}

BigDecimal& BigDecimal::operator-=(const BigDecimal& other)
{
    AddInPlace(other, true);
    return *this;
}

BigDecimal& BigDecimal::operator*=(const BigDecimal& other)
{
    if (IsZero() || other.IsZero())
    {
        StoreWord(0, false, 0);
        return *this;
    }
    if (ProductSmall(*this, *this, other))
        return *this;
    mpz_ptr m = Heap();
    mpz_mul(m, m, other._mantissa);
    SetNormalized(std::int64_t{_exponent} + other._exponent);
    return *this;
}

BigDecimal& BigDecimal::operator/=(const BigDecimal& other) { return *this = *this / other; }

BigDecimal& BigDecimal::operator%=(const BigDecimal& other) { return *this = *this % other; }

BigDecimal& BigDecimal::operator++() { return *this += BigDecimal(1); }

BigDecimal BigDecimal::operator++(int)
{
    BigDecimal before = *this;
    ++*this;
    return before;
}

BigDecimal& BigDecimal::operator--() { return *this -= BigDecimal(1); }

BigDecimal BigDecimal::operator--(int)
{
    BigDecimal before = *this;
    --*this;
    return before;
}

BigDecimal BigDecimal::operator-() const&
{
    BigDecimal result = *this;
    result.Negate();
    return result;
}

BigDecimal BigDecimal::operator-() &&
{
    Negate();
    return std::move(*this);
}

BigDecimal operator+(const BigDecimal& a, const BigDecimal& b)
{
    BigDecimal result;
    BigDecimal::AssignSum(result, a, b, false);
    return result;
}

BigDecimal operator-(const BigDecimal& a, const BigDecimal& b)
{
    BigDecimal result;
    BigDecimal::AssignSum(result, a, b, true);
    return result;
}

BigDecimal operator*(const BigDecimal& a, const BigDecimal& b)
{
    BigDecimal result;
    if (a.IsZero() || b.IsZero() || BigDecimal::ProductSmall(result, a, b))
        return result;
    mpz_mul(result.Heap(LimbCount(a._mantissa) + LimbCount(b._mantissa)), a._mantissa, b._mantissa);
    result.SetNormalized(std::int64_t{a._exponent} + b._exponent);
    return result;
}

BigDecimal operator/(const BigDecimal& a, const BigDecimal& b)
{
    if (b.IsZero())
        throw std::domain_error("BigDecimal: division by zero");
    if (a.IsZero())
        return BigDecimal();
    // Scale the dividend so the quotient keeps PRECISION digits beyond the difference in length.
    const std::int64_t change = std::max<std::int64_t>(
        0, BigDecimal::PRECISION - (std::int64_t{DigitsOf(a._mantissa)} - DigitsOf(b._mantissa)));
    BigDecimal result;
    mpz_ptr r = result.Heap();
    mpz_class scratch;
    mpz_mul(r, a._mantissa, AlignFactor(change, scratch).get_mpz_t());
    mpz_tdiv_q(r, r, b._mantissa);
    result.SetNormalized(std::int64_t{a._exponent} - b._exponent - change);
    return result;
}

BigDecimal operator%(const BigDecimal& a, const BigDecimal& b) { return a - b * (a / b).Floor(); }

BigDecimal BigDecimal::Pow(double basis, double exponent)
{
    return PowerBySteps(exponent, [basis](double step) { return std::pow(basis, step); });
}

BigDecimal BigDecimal::Exp(double exponent)
{
    return PowerBySteps(exponent, [](double step) { return std::exp(step); });
}

BigDecimal BigDecimal::CeilSmall(const BigDecimal& value)
{
    if (value._exponent > 0 || mpz_cmp_ui(value._mantissa, 999'999'999) > 0)
        return value;
    // Single precision on purpose: whole values above 2^24 take the nearest float.
    const float rounded = std::ceil(value.ToFloat());
    return BigDecimal(static_cast<double>(rounded));
}

BigDecimal BigDecimal::Truncate(std::int32_t precision) const
{
    BigDecimal result = *this;
    result.Normalize();
    const std::int32_t digitsNow = DigitsOf(result._mantissa);
    if (digitsNow <= precision)
        return result;
    // Dropping one digit at a time stops as soon as the count is within precision, and a power of
    // ten counts one digit less: so the step before the last may already stop (at 10^precision),
    // and with precision 0 a leading 1 survives where any other leading digit goes. Jump to that
    // step and take the last one by hand.
    mpz_ptr m = result.Heap();
    const std::int64_t drop = std::int64_t{digitsNow} - precision;
    if (drop - 1 >= DecimalDigits(m))
        return BigDecimal();
    mpz_class scratch;
    mpz_tdiv_q(m, m, Pow10(static_cast<std::uint64_t>(drop - 1), scratch).get_mpz_t());
    std::int64_t exponent = std::int64_t{result._exponent} + drop - 1;
    if (DigitsOf(result._mantissa) > precision)
    {
        mpz_tdiv_q_ui(m, m, 10);
        ++exponent;
    }
    result.SetNormalized(exponent);
    return result;
}

BigDecimal BigDecimal::Floor() const
{
    if (_exponent >= 0)
        return *this;
    // |m| < 10^digits, so with at most as many digits as fraction places the whole part is 0.
    const std::int64_t places = -std::int64_t{_exponent};
    if (DecimalDigits(_mantissa) <= places)
        return BigDecimal();
    BigDecimal result;
    mpz_class scratch;
    mpz_tdiv_q(result.Heap(), _mantissa, Pow10(static_cast<std::uint64_t>(places), scratch).get_mpz_t());
    result.SetNormalized(0);
    return result;
}

std::int32_t BigDecimal::NumberOfDigits(const mpz_class& m) { return DigitsOf(m.get_mpz_t()); }
} // namespace Data
