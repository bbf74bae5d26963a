#include "Data/BigDecimal.h"

#include "Data/SaveFieldReader.h"
#include "Utils/CurrencyExtensions.h"

#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Data
{
namespace
{
static_assert(sizeof(mp_limb_t) == sizeof(std::uint64_t), "the fast paths read one limb as a 64-bit integer");

constexpr std::array<std::uint64_t, 20> POW10_U64 = []
{
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t p = 1;
    for (auto& v : powers)
    {
        v = p;
        p *= 10;
    }
    return powers;
}();

// Every power of ten that a double holds exactly.
constexpr std::array<double, 23> POW10_DOUBLE = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Exponents further apart than this would need an absurdly long aligned mantissa (and GMP aborts,
// rather than throws, when memory runs out).
constexpr std::uint64_t MAX_ALIGN_DIGITS = 10'000'000;
// Past the suffix table the money text writes every digit; beyond this it would be no text at all.
constexpr std::int64_t MAX_TEXT_DIGITS = 10'000;

// Powers of ten, computed in blocks the first time a block is needed and kept for the run. The
// blocks cover every exponent difference that money of the suffix table produces; past them a
// power is computed into the caller's scratch. Blocks never move once published, so readers
// need only the acquire load.
class Pow10Cache
{
public:
    static constexpr std::uint64_t BLOCK = 256;
    static constexpr std::uint64_t BLOCKS = 8;

    const mpz_class& Get(std::uint64_t k, mpz_class& scratch)
    {
        if (k < BLOCK * BLOCKS)
        {
            const mpz_class* block = _blocks[k / BLOCK].load(std::memory_order_acquire);
            if (block == nullptr)
                block = Fill(k / BLOCK);
            return block[k % BLOCK];
        }
        if (k > MAX_ALIGN_DIGITS)
            throw std::length_error("BigDecimal: 10^" + std::to_string(k) + " is too long to compute");
        mpz_ui_pow_ui(scratch.get_mpz_t(), 10, k);
        return scratch;
    }

private:
    const mpz_class* Fill(std::uint64_t index)
    {
        const std::lock_guard lock(_mutex);
        if (const mpz_class* ready = _blocks[index].load(std::memory_order_acquire))
            return ready;
        auto powers = std::make_unique<mpz_class[]>(BLOCK);
        mpz_ui_pow_ui(powers[0].get_mpz_t(), 10, index * BLOCK);
        for (std::uint64_t i = 1; i < BLOCK; ++i)
            mpz_mul_ui(powers[i].get_mpz_t(), powers[i - 1].get_mpz_t(), 10);
        _storage[index] = std::move(powers);
        _blocks[index].store(_storage[index].get(), std::memory_order_release);
        return _storage[index].get();
    }

    std::mutex _mutex;
    std::array<std::unique_ptr<mpz_class[]>, BLOCKS> _storage{};
    std::array<std::atomic<const mpz_class*>, BLOCKS> _blocks{};
};

constinit Pow10Cache pow10Cache;

const mpz_class& Pow10(std::uint64_t k, mpz_class& scratch) { return pow10Cache.Get(k, scratch); }

// Decimal digits of v > 0.
int Digits64(std::uint64_t v)
{
    const int bits = 64 - std::countl_zero(v);
    const int t = (bits * 1233) >> 12; // floor(bits * log10(2)), give or take one
    return t - (v < POW10_U64[static_cast<std::size_t>(t)] ? 1 : 0) + 1;
}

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

// Rounds |f| < 2^62 to the nearest integer, halves to even, as nearbyint does in the default mode
// but without a library call.
std::int64_t RoundHalfToEven(double f)
{
    auto r = static_cast<std::int64_t>(f);
    const double rest = f - static_cast<double>(r);
    const bool odd = (r & 1) != 0;
    if (rest > 0.5 || (rest == 0.5 && odd))
        ++r;
    else if (rest < -0.5 || (rest == -0.5 && odd))
        --r;
    return r;
}

// Whether m != 0 is a multiple of 10: even, and a multiple of 5, which (as 2^64 leaves 1 when
// divided by 5) its limbs' sum tells without a division.
bool IsMultipleOfTen(mpz_srcptr m)
{
    const mp_limb_t* limbs = m->_mp_d;
    if ((limbs[0] & 1) != 0)
        return false;
    // The sum in two parts: the low 64 bits and the count of carries out of them, each carry
    // being worth 2^64, that is 1.
    const std::size_t count = mpz_size(m);
    std::uint64_t low = 0;
    std::uint64_t carries = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        low += limbs[i];
        carries += low < limbs[i] ? 1 : 0;
    }
    return (low % 5 + carries % 5) % 5 == 0;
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
        const std::uint64_t factor = POW10_U64[static_cast<std::size_t>(difference)];
        if (subtract)
            mpz_submul_ui(r, o, factor);
        else
            mpz_addmul_ui(r, o, factor);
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
        mpz_mul_ui(m, m, POW10_U64[static_cast<std::size_t>(difference)]);
        return;
    }
    mpz_class scratch;
    mpz_mul(m, m, AlignFactor(difference, scratch).get_mpz_t());
}

std::int32_t CheckedExponent(std::int64_t exponent)
{
    if (exponent < INT32_MIN || exponent > INT32_MAX)
        throw std::overflow_error("BigDecimal: exponent " + std::to_string(exponent) + " is outside the 32-bit range");
    return static_cast<std::int32_t>(exponent);
}

// A short description of a value for error texts.
std::string Describe(const mpz_class& mantissa, std::int32_t exponent)
{
    std::string digits = mantissa.get_str();
    if (digits.size() > 24)
        digits = digits.substr(0, 20) + "...(" + std::to_string(digits.size()) + " digits)";
    return digits + "e" + std::to_string(exponent);
}

std::uint64_t BitLength(mpz_srcptr m)
{
    const std::size_t limbs = mpz_size(m);
    return limbs * 64 -
           static_cast<std::uint64_t>(std::countl_zero(mpz_getlimbn(m, static_cast<mp_size_t>(limbs - 1))));
}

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

// Compares |a| x 10^shift with |b|, both non-zero, without allocating for money-sized numbers.
int CompareAlignedMagnitudes(mpz_srcptr a, std::int64_t shift, mpz_srcptr b)
{
    mpz_class scratch;
    const mpz_class& factor = AlignFactor(shift, scratch);
    mpz_srcptr f = factor.get_mpz_t();
    const mp_size_t an = static_cast<mp_size_t>(mpz_size(a));
    const mp_size_t fn = static_cast<mp_size_t>(mpz_size(f));
    const mp_size_t bn = static_cast<mp_size_t>(mpz_size(b));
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

// The top 63 bits of |m| (of `bits` bits) as a double in [2^62, 2^63): a signed conversion.
double TopBits(mpz_srcptr m, std::uint64_t bits)
{
    const mp_limb_t* limbs = m->_mp_d;
    const std::size_t count = mpz_size(m);
    const auto shift = static_cast<int>(count * 64 - bits);
    mp_limb_t top = limbs[count - 1];
    if (shift != 0)
        top = (top << shift) | (count > 1 ? limbs[count - 2] >> (64 - shift) : 0);
    return static_cast<double>(static_cast<std::int64_t>(top >> 1));
}

// Compares |a| x 10^ae with |b| x 10^be in doubles, for values within a few orders of magnitude
// of each other: -1 or 1 when they clearly differ, 0 when only the exact comparison can tell.
// Each side's error stays below 1e-15, far inside the margin.
int CompareApproximately(mpz_srcptr a, std::uint64_t aBits, std::int32_t ae, mpz_srcptr b, std::uint64_t bBits,
                         std::int32_t be)
{
    constexpr auto EXACT_POWERS = static_cast<std::int64_t>(POW10_DOUBLE.size() - 1);
    constexpr double MARGIN = 1e-12;
    const std::int64_t decimal = std::int64_t{ae} - be;
    const auto binary = static_cast<std::int64_t>(aBits) - static_cast<std::int64_t>(bBits);
    if (decimal > EXACT_POWERS || decimal < -EXACT_POWERS || binary > 200 || binary < -200)
        return 0;
    const double twoToBinary = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + binary) << 52);
    double x = TopBits(a, aBits) * twoToBinary;
    double y = TopBits(b, bBits);
    if (decimal >= 0)
        x *= POW10_DOUBLE[static_cast<std::size_t>(decimal)];
    else
        y *= POW10_DOUBLE[static_cast<std::size_t>(-decimal)];
    if (x > y * (1.0 + MARGIN))
        return 1;
    if (x < y * (1.0 - MARGIN))
        return -1;
    return 0;
}

int Compare(const BigDecimal& a, const BigDecimal& b)
{
    const int sa = a.Sign();
    const int sb = b.Sign();
    if (sa != sb)
        return sa < sb ? -1 : 1;
    if (sa == 0)
        return 0;
    mpz_srcptr am = a.Mantissa().get_mpz_t();
    mpz_srcptr bm = b.Mantissa().get_mpz_t();
    if (a.Exponent() == b.Exponent())
    {
        const int c = mpz_cmp(am, bm);
        return (c > 0) - (c < 0);
    }
    // Same sign: when the orders of magnitude differ, the larger magnitude decides. Past 2^32
    // bits the integer bounds could overflow, and only the exact comparison is used.
    const std::uint64_t aBits = BitLength(am);
    const std::uint64_t bBits = BitLength(bm);
    constexpr std::uint64_t BOUNDED_BITS = std::uint64_t{1} << 32;
    const OrderBounds ao = OrderOf(std::min(aBits, BOUNDED_BITS), a.Exponent());
    const OrderBounds bo = OrderOf(std::min(bBits, BOUNDED_BITS), b.Exponent());
    const bool bounded = aBits < BOUNDED_BITS && bBits < BOUNDED_BITS;
    int magnitude = 0;
    if (bounded && ao.High < bo.Low)
        magnitude = -1;
    else if (bounded && bo.High < ao.Low)
        magnitude = 1;
    else if (const int approximate = CompareApproximately(am, aBits, a.Exponent(), bm, bBits, b.Exponent()))
        magnitude = approximate;
    else if (a.Exponent() > b.Exponent())
        magnitude = CompareAlignedMagnitudes(am, std::int64_t{a.Exponent()} - b.Exponent(), bm);
    else
        magnitude = -CompareAlignedMagnitudes(bm, std::int64_t{b.Exponent()} - a.Exponent(), am);
    return sa > 0 ? magnitude : -magnitude;
}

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

// The first `count` digits (count <= 19) of m > 0, which has `digits` digits.
std::uint64_t LeadingDigits(mpz_srcptr m, std::int64_t digits, std::int64_t count)
{
    const std::int64_t drop = digits - count;
    if (mpz_size(m) == 1)
        return mpz_getlimbn(m, 0) / POW10_U64[static_cast<std::size_t>(drop)];
    mpz_class scratch;
    mpz_class quotient;
    mpz_tdiv_q(quotient.get_mpz_t(), m, Pow10(static_cast<std::uint64_t>(drop), scratch).get_mpz_t());
    return mpz_get_ui(quotient.get_mpz_t());
}

// Writes the `count` leading digits of m (m has `digits` digits) into out, padding with zeros
// when the value has more digits than the mantissa.
void WriteLeading(mpz_srcptr m, std::int64_t digits, std::int64_t count, char* out)
{
    const std::int64_t fromMantissa = std::min(count, digits);
    std::uint64_t lead = LeadingDigits(m, digits, fromMantissa);
    for (std::int64_t i = fromMantissa - 1; i >= 0; --i)
    {
        out[i] = static_cast<char>('0' + lead % 10);
        lead /= 10;
    }
    for (std::int64_t i = fromMantissa; i < count; ++i)
        out[i] = '0';
}

// The whole form of a value > 0 whose leading digits are those of m (`digits` of them) and whose
// decimal order is `order` (the value is below 10^(order + 1)).
std::string WholeText(mpz_srcptr m, std::int64_t digits, std::int64_t order)
{
    const auto& postfixes = Utils::CurrencyExtensions::Postfixes();
    const std::int64_t group = order / 3;
    if (group >= static_cast<std::int64_t>(postfixes.size()))
    {
        // Past the table every whole "zz" unit is written out.
        const std::int64_t count = order - 1886;
        if (count > MAX_TEXT_DIGITS)
            throw std::length_error("BigDecimal: a money text of " + std::to_string(count) + " digits");
        std::string text;
        if (count <= digits)
        {
            mpz_class scratch;
            mpz_class quotient;
            mpz_tdiv_q(quotient.get_mpz_t(), m, Pow10(static_cast<std::uint64_t>(digits - count), scratch).get_mpz_t());
            text = quotient.get_str();
        }
        else
        {
            text = mpz_class(m).get_str();
            text.append(static_cast<std::size_t>(count - digits), '0');
        }
        return text + postfixes.back();
    }

    const std::int64_t count = std::min<std::int64_t>(order + 1, 3);
    const std::int64_t dot = (order + 1) % 3;
    char lead[3];
    WriteLeading(m, digits, count, lead);

    char text[8];
    std::size_t length = 0;
    for (std::int64_t i = 0; i < count; ++i)
    {
        if (i == dot && dot != 0)
            text[length++] = '.';
        text[length++] = lead[i];
    }
    const bool hasDot = dot != 0 && dot != count;
    if (hasDot && text[length - 1] == '0')
    {
        if (text[length - 2] == '0')
            length -= 3;
        else if (text[length - 2] == '.')
            length -= 2;
        else
            length -= 1;
    }
    const std::string& postfix = postfixes[static_cast<std::size_t>(group)];
    std::string result;
    result.reserve(length + postfix.size());
    result.append(text, length);
    result.append(postfix);
    return result;
}
} // namespace

BigDecimal::BigDecimal(std::int32_t value) : _mantissa(value) { SetNormalized(0); }

BigDecimal::BigDecimal(std::int64_t value) : _mantissa(static_cast<long>(value)) { SetNormalized(0); }

BigDecimal::BigDecimal(double value)
{
    if (!std::isfinite(value))
        throw std::overflow_error("BigDecimal: cannot convert the non-finite double " + std::to_string(value));
    if (std::fabs(value) < 9.2e18)
    {
        const auto whole = static_cast<std::int64_t>(value);
        const double fraction = value - static_cast<double>(whole);
        if (fraction == 0.0)
        {
            SetSmall(whole, 0);
            return;
        }
        // Rounding the whole product x * 1000 in double arithmetic would invent digits once it
        // passes 2^53; the whole part is exact, so only the fraction is scaled and rounded.
        SetSmall(whole * 1000 + RoundHalfToEven(fraction * 1000.0), -3);
        return;
    }
    // Every double this large is whole: keep its exact value, m2 x 2^e2 from the bits. Its
    // decimal zeros are the 5s of m2 matched by 2s of the power, so the normal form falls out of
    // a short loop on a 64-bit integer.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::uint64_t m2 = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    auto e2 = static_cast<std::int32_t>((bits >> 52) & 0x7FF) - 1075;
    const int twos = std::countr_zero(m2);
    m2 >>= twos;
    e2 += twos;
    std::int32_t tens = 0;
    while (tens < e2 && m2 % 5 == 0)
    {
        m2 /= 5;
        ++tens;
    }
    mpz_ptr m = _mantissa.get_mpz_t();
    mpz_realloc2(m, static_cast<mp_bitcnt_t>(64 + e2 - tens));
    mpz_set_ui(m, m2);
    mpz_mul_2exp(m, m, static_cast<mp_bitcnt_t>(e2 - tens));
    if ((bits >> 63) != 0)
        mpz_neg(m, m);
    _exponent = tens;
}

BigDecimal::BigDecimal(mpz_class mantissa) : _mantissa(std::move(mantissa)) { SetNormalized(0); }

BigDecimal::BigDecimal(mpz_class mantissa, std::int32_t exponent) : _mantissa(std::move(mantissa))
{
    SetNormalized(exponent);
}

BigDecimal BigDecimal::Parse(std::string_view text)
{
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    bool valid = text.size() > start;
    for (std::size_t i = start; valid && i < text.size(); ++i)
        valid = text[i] >= '0' && text[i] <= '9';
    if (!valid)
        throw std::invalid_argument("BigDecimal: \"" + std::string(text.substr(0, 64)) + "\" is not a decimal integer");
    BigDecimal result;
    mpz_set_str(result._mantissa.get_mpz_t(), std::string(text).c_str(), 10);
    result.SetNormalized(0);
    return result;
}

void BigDecimal::SetNormalized(std::int64_t exponent)
{
    mpz_ptr m = _mantissa.get_mpz_t();
    if (mpz_sgn(m) == 0)
    {
        _exponent = 0;
        return;
    }
    if (IsMultipleOfTen(m))
        exponent += static_cast<std::int64_t>(RemoveTrailingZeros(m));
    _exponent = CheckedExponent(exponent);
}

void BigDecimal::SetSmall(std::int64_t mantissa, std::int32_t exponent)
{
    if (mantissa == 0)
    {
        exponent = 0;
    }
    else
    {
        while (mantissa % 10 == 0)
        {
            mantissa /= 10;
            ++exponent;
        }
    }
    mpz_set_si(_mantissa.get_mpz_t(), static_cast<long>(mantissa));
    _exponent = exponent;
}

void BigDecimal::Normalize() { SetNormalized(_exponent); }

double BigDecimal::ToDouble() const
{
    mpz_srcptr m = _mantissa.get_mpz_t();
    if (mpz_sgn(m) == 0)
        return 0.0;
    if (mpz_sizeinbase(m, 2) <= 1000 && _exponent >= -300 && _exponent <= 300)
    {
        const double mantissa = mpz_get_d(m);
        // Dividing by an exact power of ten rounds once; multiplying by 10^-k would round twice.
        return _exponent >= 0 ? mantissa * std::pow(10.0, _exponent) : mantissa / std::pow(10.0, -_exponent);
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
    if (e >= 0)
        return lead * std::pow(10.0, e / 2) * std::pow(10.0, e - e / 2);
    return lead / std::pow(10.0, -e / 2) / std::pow(10.0, -e + e / 2);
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
        mpz_mul(value.get_mpz_t(), _mantissa.get_mpz_t(),
                Pow10(static_cast<std::uint64_t>(_exponent), scratch).get_mpz_t());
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
        mpz_mul(value.get_mpz_t(), _mantissa.get_mpz_t(),
                Pow10(static_cast<std::uint64_t>(_exponent), scratch).get_mpz_t());
        if (mpz_fits_uint_p(value.get_mpz_t()) != 0)
            return static_cast<std::uint32_t>(mpz_get_ui(value.get_mpz_t()));
    }
    throw std::overflow_error("BigDecimal: " + Describe(_mantissa, _exponent) +
                              " is outside the unsigned 32-bit range");
}

void BigDecimal::AddInPlace(const BigDecimal& other, bool subtract)
{
    mpz_srcptr o = other._mantissa.get_mpz_t();
    if (mpz_sgn(o) == 0)
        return;
    mpz_ptr m = _mantissa.get_mpz_t();
    if (mpz_sgn(m) == 0)
    {
        if (subtract)
            mpz_neg(m, o);
        else
            mpz_set(m, o);
        _exponent = other._exponent;
        return;
    }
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
    SetNormalized(exponent);
}

void BigDecimal::AssignSum(BigDecimal& result, const BigDecimal& a, const BigDecimal& b, bool subtract)
{
    mpz_ptr r = result._mantissa.get_mpz_t();
    mpz_srcptr am = a._mantissa.get_mpz_t();
    mpz_srcptr bm = b._mantissa.get_mpz_t();
    if (mpz_sgn(bm) == 0)
    {
        result = a;
        return;
    }
    if (mpz_sgn(am) == 0)
    {
        if (subtract)
            mpz_neg(r, bm);
        else
            mpz_set(r, bm);
        result._exponent = b._exponent;
        return;
    }
    // Start from the operand with the finer exponent and add the other scaled up to it, in room
    // reserved for the whole result so that nothing reallocates on the way.
    const bool aIsFiner = a._exponent <= b._exponent;
    const std::int64_t difference =
        aIsFiner ? std::int64_t{b._exponent} - a._exponent : std::int64_t{a._exponent} - b._exponent;
    mpz_srcptr coarse = aIsFiner ? bm : am;
    mpz_srcptr fine = aIsFiner ? am : bm;
    const std::size_t scaledLimbs = mpz_size(coarse) + static_cast<std::size_t>(difference / 19 + 1);
    mpz_realloc2(r, static_cast<mp_bitcnt_t>((std::max(scaledLimbs, mpz_size(fine)) + 1) * GMP_NUMB_BITS));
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
    result.SetNormalized(std::min(a._exponent, b._exponent));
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
    mpz_mul(_mantissa.get_mpz_t(), _mantissa.get_mpz_t(), other._mantissa.get_mpz_t());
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
    mpz_neg(result._mantissa.get_mpz_t(), result._mantissa.get_mpz_t());
    return result;
}

BigDecimal BigDecimal::operator-() &&
{
    mpz_neg(_mantissa.get_mpz_t(), _mantissa.get_mpz_t());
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
    mpz_mul(result._mantissa.get_mpz_t(), a._mantissa.get_mpz_t(), b._mantissa.get_mpz_t());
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
    const std::int64_t change =
        std::max<std::int64_t>(0, BigDecimal::PRECISION - (std::int64_t{BigDecimal::NumberOfDigits(a._mantissa)} -
                                                           BigDecimal::NumberOfDigits(b._mantissa)));
    BigDecimal result;
    mpz_ptr r = result._mantissa.get_mpz_t();
    mpz_class scratch;
    mpz_mul(r, a._mantissa.get_mpz_t(), AlignFactor(change, scratch).get_mpz_t());
    mpz_tdiv_q(r, r, b._mantissa.get_mpz_t());
    result.SetNormalized(std::int64_t{a._exponent} - b._exponent - change);
    return result;
}

BigDecimal operator%(const BigDecimal& a, const BigDecimal& b) { return a - b * (a / b).Floor(); }

bool operator==(const BigDecimal& a, const BigDecimal& b)
{
    return a._exponent == b._exponent && mpz_cmp(a._mantissa.get_mpz_t(), b._mantissa.get_mpz_t()) == 0;
}

std::strong_ordering operator<=>(const BigDecimal& a, const BigDecimal& b) { return Compare(a, b) <=> 0; }

int BigDecimal::CompareTo(const BigDecimal& other) const { return Compare(*this, other); }

std::size_t BigDecimal::GetHashCode() const
{
    mpz_srcptr m = _mantissa.get_mpz_t();
    const std::string_view limbs(reinterpret_cast<const char*>(mpz_limbs_read(m)), mpz_size(m) * sizeof(mp_limb_t));
    std::size_t hash = std::hash<std::string_view>{}(limbs);
    if (mpz_sgn(m) < 0)
        hash = ~hash;
    return (hash * 397) ^ static_cast<std::size_t>(static_cast<std::uint32_t>(_exponent));
}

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
    if (value._exponent > 0 || mpz_cmp_ui(value._mantissa.get_mpz_t(), 999'999'999) > 0)
        return value;
    // Single precision on purpose: whole values above 2^24 take the nearest float.
    const float rounded = std::ceil(value.ToFloat());
    return BigDecimal(static_cast<double>(rounded));
}

BigDecimal BigDecimal::Truncate(std::int32_t precision) const
{
    BigDecimal result = *this;
    result.Normalize();
    const std::int32_t digitsNow = NumberOfDigits(result._mantissa);
    if (digitsNow <= precision)
        return result;
    // Dropping one digit at a time stops as soon as the count is within precision, and a power of
    // ten counts one digit less: so the step before the last may already stop (at 10^precision),
    // and with precision 0 a leading 1 survives where any other leading digit goes. Jump to that
    // step and take the last one by hand.
    mpz_ptr m = result._mantissa.get_mpz_t();
    const std::int64_t drop = std::int64_t{digitsNow} - precision;
    if (drop - 1 >= DecimalDigits(m))
        return BigDecimal();
    mpz_class scratch;
    mpz_tdiv_q(m, m, Pow10(static_cast<std::uint64_t>(drop - 1), scratch).get_mpz_t());
    std::int64_t exponent = std::int64_t{result._exponent} + drop - 1;
    if (NumberOfDigits(result._mantissa) > precision)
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
    if (DecimalDigits(_mantissa.get_mpz_t()) <= places)
        return BigDecimal();
    BigDecimal result;
    mpz_class scratch;
    mpz_tdiv_q(result._mantissa.get_mpz_t(), _mantissa.get_mpz_t(),
               Pow10(static_cast<std::uint64_t>(places), scratch).get_mpz_t());
    result.SetNormalized(0);
    return result;
}

std::int32_t BigDecimal::NumberOfDigits(const mpz_class& m)
{
    mpz_srcptr v = m.get_mpz_t();
    if (mpz_sgn(v) == 0)
        return INT32_MIN;
    const std::int64_t digits = DecimalDigits(v);
    const std::int64_t result = IsPowerOfTen(v, digits) ? digits - 1 : digits;
    if (result > INT32_MAX)
        throw std::overflow_error("BigDecimal: a mantissa of " + std::to_string(result) + " digits");
    return static_cast<std::int32_t>(result);
}

void BigDecimal::SaveData::WriteJson(nlohmann::ordered_json& object) const
{
    object["Mantissa"] = Mantissa;
    object["Exponent"] = Exponent;
}

BigDecimal::SaveData BigDecimal::SaveData::FromJson(const nlohmann::ordered_json& object)
{
    SaveData record;
    const SaveFieldReader fields(object);
    fields.Read("Mantissa", record.Mantissa);
    fields.Read("Exponent", record.Exponent);
    return record;
}

BigDecimal::SaveData BigDecimal::Serialize() const { return SaveData(_mantissa.get_str(), _exponent); }

BigDecimal BigDecimal::Deserialize(const ISaveData* record)
{
    const auto* data = dynamic_cast<const SaveData*>(record);
    if (data == nullptr)
        return BigDecimal();
    BigDecimal result = Parse(data->Mantissa);
    result.SetNormalized(std::int64_t{result._exponent} + data->Exponent);
    return result;
}

std::string BigDecimal::ToString() const
{
    try
    {
        return MoneyText();
    }
    catch (const std::exception&)
    {
        // The text only feeds the screen: what cannot be written shows as "0" rather than failing a frame.
        return "0";
    }
}

std::string BigDecimal::MoneyText() const
{
    mpz_srcptr m = _mantissa.get_mpz_t();
    const int sign = mpz_sgn(m);
    if (sign == 0)
        return "0";
    if (_exponent < 0)
    {
        if (sign < 0)
            return "0";
        const std::int64_t digits = DecimalDigits(m);
        const std::int64_t wholeDigits = _exponent + digits;
        if (wholeDigits >= 3)
            return WholeText(m, digits, wholeDigits - 1);
        if (wholeDigits <= 0)
            return "0";
        const std::int64_t count = std::min<std::int64_t>(3, digits);
        char lead[3];
        WriteLeading(m, digits, count, lead);
        char text[4];
        std::size_t length = 0;
        for (std::int64_t i = 0; i < count; ++i)
        {
            if (i == wholeDigits)
                text[length++] = '.';
            text[length++] = lead[i];
        }
        return std::string(text, length);
    }
    if (sign < 0)
    {
        std::string text = "-";
        text += (-*this).MoneyText();
        return text;
    }
    const std::int64_t digits = DecimalDigits(m);
    return WholeText(m, digits, _exponent + digits - 1);
}
} // namespace Data
