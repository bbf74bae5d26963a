#include "Data/BigDecimal.h"

#include "Utils/CurrencyExtensions.h"

#include <algorithm>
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
static_assert(sizeof(mp_limb_t) == sizeof(std::uint64_t) && GMP_NAIL_BITS == 0,
              "the fast paths read one limb as a 64-bit integer");

__extension__ typedef unsigned __int128 Wide;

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

// The fast paths take no exponent above this, so that the zeros they strip (a product of two
// inline mantissas has at most 155 digits) cannot leave the 32-bit range.
constexpr std::int64_t MAX_FAST_EXPONENT = INT32_MAX - 200;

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

// Rounds |f| < 2^51 to the nearest integer, halves to even, as nearbyint does in the default mode
// but without a library call or a branch: past 1.5 x 2^52 a double has no fraction bits, so the
// addition itself rounds.
std::int64_t RoundHalfToEven(double f)
{
    constexpr double SHIFT = 0x1.8p52;
    return static_cast<std::int64_t>((f + SHIFT) - SHIFT);
}

mp_size_t LimbCount(mpz_srcptr m) { return static_cast<mp_size_t>(mpz_size(m)); }

// Copies `count` <= N limbs and zeros the rest of the N, one limb at a time: a call to memmove
// costs more for a few words, and 16-byte loads of limbs just stored one by one stall.
template <std::size_t N> void CopyFew(mp_limb_t* to, const mp_limb_t* from, mp_size_t count)
{
    for (std::size_t i = 0; i < N; ++i)
        to[i] = static_cast<mp_size_t>(i) < count ? from[i] : 0;
}

// `yes ? a : b` computed with a mask, where the compiler would otherwise branch on a choice that
// is too random to predict.
std::uint64_t Select(bool yes, std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(yes);
    return (a & mask) | (b & ~mask);
}

// Limb arithmetic for short operands, written out so that the compiler keeps it inline: for a
// few limbs a call into GMP costs more than the work.

// {out, n} = {in, n} x factor; returns the carry limb.
mp_limb_t MulLimbs(mp_limb_t* out, const mp_limb_t* in, mp_size_t n, mp_limb_t factor)
{
    mp_limb_t carry = 0;
    for (mp_size_t i = 0; i < n; ++i)
    {
        const Wide product = Wide{in[i]} * factor + carry;
        out[i] = static_cast<mp_limb_t>(product);
        carry = static_cast<mp_limb_t>(product >> GMP_NUMB_BITS);
    }
    return carry;
}

// -1, 0 or 1 as {a, n} is below, equal to or above {b, n}.
int CompareLimbs(const mp_limb_t* a, const mp_limb_t* b, mp_size_t n)
{
    for (mp_size_t i = n - 1; i >= 0; --i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

// Inline magnitudes (N limbs, zero past their count) widened by a limb: room for a product with
// one limb and for the sum of two such. The fixed width lets the compiler unroll everything and
// keep the limbs in registers.
template <std::size_t N> using WideLimbs = std::array<mp_limb_t, N + 1>;

template <std::size_t N> WideLimbs<N> Extend(const std::array<mp_limb_t, N>& limbs)
{
    WideLimbs<N> r{};
    for (std::size_t i = 0; i < N; ++i)
        r[i] = limbs[i];
    return r;
}

template <std::size_t N> WideLimbs<N> Scale(const std::array<mp_limb_t, N>& limbs, mp_limb_t factor)
{
    WideLimbs<N> r{};
    mp_limb_t carry = 0;
    for (std::size_t i = 0; i < N; ++i)
    {
        const Wide product = Wide{limbs[i]} * factor + carry;
        r[i] = static_cast<mp_limb_t>(product);
        carry = static_cast<mp_limb_t>(product >> GMP_NUMB_BITS);
    }
    r[N] = carry;
    return r;
}

// a + b, where the sum still fits (true for any two scaled inline magnitudes).
template <std::size_t M>
std::array<mp_limb_t, M> AddFixed(const std::array<mp_limb_t, M>& a, const std::array<mp_limb_t, M>& b)
{
    std::array<mp_limb_t, M> r{};
    bool carry = false;
    for (std::size_t i = 0; i < M; ++i)
    {
        mp_limb_t sum = 0;
        const bool first = __builtin_add_overflow(a[i], b[i], &sum);
        const bool second = __builtin_add_overflow(sum, static_cast<mp_limb_t>(carry), &r[i]);
        carry = first || second;
    }
    return r;
}

// a - b for a >= b.
template <std::size_t M>
std::array<mp_limb_t, M> SubtractFixed(const std::array<mp_limb_t, M>& a, const std::array<mp_limb_t, M>& b)
{
    std::array<mp_limb_t, M> r{};
    bool borrow = false;
    for (std::size_t i = 0; i < M; ++i)
    {
        mp_limb_t difference = 0;
        const bool first = __builtin_sub_overflow(a[i], b[i], &difference);
        const bool second = __builtin_sub_overflow(difference, static_cast<mp_limb_t>(borrow), &r[i]);
        borrow = first || second;
    }
    return r;
}

template <std::size_t M> int CompareFixed(const std::array<mp_limb_t, M>& a, const std::array<mp_limb_t, M>& b)
{
    for (std::size_t i = M; i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

// The count of significant limbs of a non-zero value.
template <std::size_t M> mp_size_t CountFixed(const std::array<mp_limb_t, M>& a)
{
    mp_size_t count = M;
    while (a[static_cast<std::size_t>(count - 1)] == 0)
        --count;
    return count;
}

// IsMultipleOfTen for a fixed width, without a branch on the parity: sums of inline values are
// odd or even at random, and the sum of a few limbs costs less than a wrong guess.
template <std::size_t M> bool IsMultipleOfTenFixed(const std::array<mp_limb_t, M>& a)
{
    Wide sum = 0;
    for (std::size_t i = 0; i < M; ++i)
        sum += a[i];
    const auto low = static_cast<std::uint64_t>(sum);
    const auto folded = (low >> 32) + (low & 0xFFFF'FFFF) + static_cast<std::uint64_t>(sum >> GMP_NUMB_BITS);
    return ((a[0] & 1) == 0) & (folded % 5 == 0);
}

// Strips the decimal zeros of a non-zero word, counting them into `exponent`. A single zero is
// taken without a branch: one value in ten has one, too often to guess.
std::uint64_t StripWordZeros(std::uint64_t word, std::int64_t& exponent)
{
    if (word % 100 == 0) [[unlikely]]
    {
        while (word % 10 == 0)
        {
            word /= 10;
            ++exponent;
        }
        return word;
    }
    const bool zero = word % 10 == 0;
    exponent += static_cast<std::int64_t>(zero);
    return Select(zero, word / 10, word);
}

// Whether a non-zero magnitude is a multiple of 10: even, and a multiple of 5, which (as 2^64
// leaves 1 when divided by 5) the sum of its limbs tells. The sum is a scalar 128-bit one, as
// vector loads of limbs just written would stall.
bool IsMultipleOfTen(const mp_limb_t* limbs, mp_size_t count)
{
    if (count == 1)
        return limbs[0] % 10 == 0;
    if ((limbs[0] & 1) != 0)
        return false;
    Wide sum = 0;
    for (mp_size_t i = 0; i < count; ++i)
        sum += limbs[i];
    // 2^32 leaves 1 too, so the halves of the low word fold into a small number with the same rest.
    const auto low = static_cast<std::uint64_t>(sum);
    const auto folded = (low >> 32) + (low & 0xFFFF'FFFF) + static_cast<std::uint64_t>(sum >> GMP_NUMB_BITS);
    return folded % 5 == 0;
}

bool IsMultipleOfTen(mpz_srcptr m) { return IsMultipleOfTen(m->_mp_d, LimbCount(m)); }

// Divides the trailing decimal zeros out of a magnitude of a few limbs (a multiple of 10) in
// place, shortening `count`, and returns their count.
std::uint64_t StripZeros(mp_limb_t* limbs, mp_size_t& count)
{
    std::uint64_t zeros = 0;
    while (count > 1)
    {
        mpn_divexact_1(limbs, limbs, count, 10);
        ++zeros;
        if (limbs[count - 1] == 0)
            --count;
        if (!IsMultipleOfTen(limbs, count))
            return zeros;
    }
    std::uint64_t word = limbs[0];
    do
    {
        word /= 10;
        ++zeros;
    } while (word % 10 == 0);
    limbs[0] = word;
    return zeros;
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

[[noreturn, gnu::cold]] void ThrowExponentRange(std::int64_t exponent)
{
    throw std::overflow_error("BigDecimal: exponent " + std::to_string(exponent) + " is outside the 32-bit range");
}

std::int32_t CheckedExponent(std::int64_t exponent)
{
    if (exponent < INT32_MIN || exponent > INT32_MAX) [[unlikely]]
        ThrowExponentRange(exponent);
    return static_cast<std::int32_t>(exponent);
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
    // When the orders of magnitude differ, the larger magnitude decides. Past 2^32 bits the
    // integer bounds could overflow, and only the exact comparison is used.
    const std::uint64_t aBits = BitLength(am);
    const std::uint64_t bBits = BitLength(bm);
    constexpr std::uint64_t BOUNDED_BITS = std::uint64_t{1} << 32;
    const OrderBounds ao = OrderOf(std::min(aBits, BOUNDED_BITS), ae);
    const OrderBounds bo = OrderOf(std::min(bBits, BOUNDED_BITS), be);
    const bool bounded = aBits < BOUNDED_BITS && bBits < BOUNDED_BITS;
    if (bounded && ao.High < bo.Low)
        return -1;
    if (bounded && bo.High < ao.Low)
        return 1;
    if (const int approximate = CompareApproximately(am, aBits, ae, bm, bBits, be))
        return approximate;
    if (ae > be)
        return CompareAlignedMagnitudes(am, std::int64_t{ae} - be, bm);
    return -CompareAlignedMagnitudes(bm, std::int64_t{be} - ae, am);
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
    if (!std::isfinite(value))
        throw std::overflow_error("BigDecimal: cannot convert the non-finite double " + std::to_string(value));
    if (std::fabs(value) < 9.2e18)
    {
        const auto whole = static_cast<std::int64_t>(value);
        const double fraction = value - static_cast<double>(whole);
        // Rounding the whole product x * 1000 in double arithmetic would invent digits once it
        // passes 2^53; the whole part is exact, so only the fraction is scaled and rounded.
        const std::int64_t mantissa = fraction == 0.0 ? whole : whole * 1000 + RoundHalfToEven(fraction * 1000.0);
        const auto bits = static_cast<std::uint64_t>(mantissa);
        StoreWord(mantissa < 0 ? ~bits + 1 : bits, mantissa < 0, fraction == 0.0 ? 0 : -3);
        return;
    }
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
        const bool five = m2 % 5 == 0;
        m2 = Select(five, m2 / 5, m2);
        tens = static_cast<std::int32_t>(five);
    }
    const auto shift = static_cast<std::uint32_t>(e2 - tens);
    const auto low = static_cast<std::size_t>(shift / GMP_NUMB_BITS);
    const unsigned offset = shift % GMP_NUMB_BITS;
    const mp_limb_t high = offset != 0 ? m2 >> (GMP_NUMB_BITS - offset) : 0;
    const auto count = static_cast<mp_size_t>(low + (high != 0 ? 2 : 1));
    const bool negative = (bits >> 63) != 0;
    if (count <= INLINE_LIMBS)
    {
        // Straight into the zeroed inline limbs; when the top limb is `low` itself, `high` is 0.
        _limbs[low] = m2 << offset;
        _limbs[std::min<std::size_t>(low + 1, INLINE_LIMBS - 1)] |= high;
        ViewLimbs(negative ? -count : count);
    }
    else
    {
        // A double below 2^1024 needs at most 17 limbs.
        std::array<mp_limb_t, 18> limbs{};
        limbs[low] = m2 << offset;
        limbs[low + 1] = high;
        StoreMagnitude(limbs.data(), count, negative);
    }
    _exponent = tens;
}

BigDecimal::BigDecimal(mpz_class mantissa) : BigDecimal(std::move(mantissa), 0) {}

// Delegating to the default constructor makes the value whole before anything can throw, so the
// destructor frees what Adopt took over.
BigDecimal::BigDecimal(mpz_class mantissa, std::int32_t exponent) : BigDecimal()
{
    Adopt(mantissa.get_mpz_t());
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
    mpz_set_str(result.Heap(), std::string(text).c_str(), 10);
    result.SetNormalized(0);
    return result;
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
            result._limbs[0] = StripWordZeros(magnitude, exponent);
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
    if (IsMultipleOfTenFixed(r)) [[unlikely]]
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
    if (LimbCount(a._mantissa) > INLINE_LIMBS || LimbCount(b._mantissa) > INLINE_LIMBS ||
        exponent > MAX_FAST_EXPONENT || exponent < INT32_MIN)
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
    if (an >= bn)
        mpn_mul(product.data(), a._mantissa->_mp_d, an, b._mantissa->_mp_d, bn);
    else
        mpn_mul(product.data(), b._mantissa->_mp_d, bn, a._mantissa->_mp_d, an);
    mp_size_t count = an + bn;
    if (product[static_cast<std::size_t>(count - 1)] == 0)
        --count;
    if (IsMultipleOfTen(product.data(), count))
        exponent += static_cast<std::int64_t>(StripZeros(product.data(), count));
    result.StoreMagnitude(product.data(), count, (a._mantissa->_mp_size < 0) != (b._mantissa->_mp_size < 0));
    result._exponent = static_cast<std::int32_t>(exponent);
}

void BigDecimal::AddInPlace(const BigDecimal& other, bool subtract)
{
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
    SetNormalized(exponent);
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

int BigDecimal::Compare(const BigDecimal& a, const BigDecimal& b)
{
    const int as = a._mantissa->_mp_size;
    const int bs = b._mantissa->_mp_size;
    const int sa = (as > 0) - (as < 0);
    const int sb = (bs > 0) - (bs < 0);
    if (sa != sb)
        return sa < sb ? -1 : 1;
    if (sa == 0)
        return 0;
    // One word each and exponents a few digits apart: integer arithmetic decides.
    const std::int64_t difference = std::int64_t{a._exponent} - b._exponent;
    constexpr auto FACTORS = static_cast<std::int64_t>(POW10_U64.size());
    int magnitude = 0;
    if ((as == 1 || as == -1) && (bs == 1 || bs == -1) && difference < FACTORS && difference > -FACTORS)
    {
        const bool aIsCoarse = difference >= 0;
        std::uint64_t coarse = (aIsCoarse ? a : b)._mantissa->_mp_d[0];
        const std::uint64_t fine = (aIsCoarse ? b : a)._mantissa->_mp_d[0];
        const mp_limb_t factor = POW10_U64[static_cast<std::size_t>(aIsCoarse ? difference : -difference)];
        const int c = __builtin_mul_overflow(coarse, factor, &coarse) ? 1 : (coarse > fine) - (coarse < fine);
        magnitude = aIsCoarse ? c : -c;
    }
    else if (a.IsInline() && b.IsInline() && difference < FACTORS && difference > -FACTORS)
    {
        magnitude = CompareInline(a, b);
    }
    else
    {
        magnitude = CompareMagnitudes(a._mantissa, a._exponent, b._mantissa, b._exponent);
    }
    return sa > 0 ? magnitude : -magnitude;
}

[[gnu::noinline]] int BigDecimal::CompareInline(const BigDecimal& a, const BigDecimal& b)
{
    // Exact on the fixed width: scale the coarser side by one limb.
    const std::int64_t difference = std::int64_t{a._exponent} - b._exponent;
    const mp_limb_t factor = POW10_U64[static_cast<std::size_t>(difference > 0 ? difference : -difference)];
    return difference >= 0 ? CompareFixed(Scale(a._limbs, factor), Extend(b._limbs))
                           : -CompareFixed(Scale(b._limbs, factor), Extend(a._limbs));
}

bool operator==(const BigDecimal& a, const BigDecimal& b)
{
    return a._exponent == b._exponent && mpz_cmp(a._mantissa, b._mantissa) == 0;
}

std::strong_ordering operator<=>(const BigDecimal& a, const BigDecimal& b) { return BigDecimal::Compare(a, b) <=> 0; }

int BigDecimal::CompareTo(const BigDecimal& other) const { return Compare(*this, other); }

std::size_t BigDecimal::GetHashCode() const
{
    mpz_srcptr m = _mantissa;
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

BigDecimal::SaveData BigDecimal::Serialize() const { return SaveData(DecimalText(_mantissa), _exponent); }

std::string BigDecimal::SaveData::CheckMantissa(const std::string& mantissa)
{
    const std::string_view digits = std::string_view(mantissa).substr(!mantissa.empty() && mantissa[0] == '-');
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return "expected decimal digits, with \"-\" first when negative, found \"" + mantissa.substr(0, 40) +
               (mantissa.size() > 40 ? "...\"" : "\"");
    return {};
}

std::int64_t BigDecimal::SaveData::IntegerDigits() const
{
    const std::size_t first = Mantissa.find_first_not_of("-0");
    if (first == std::string::npos)
        return 0;
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(Mantissa.size() - first) + Exponent);
}

bool BigDecimal::SaveData::IsNegative() const
{
    return !Mantissa.empty() && Mantissa[0] == '-' && Mantissa.find_first_not_of("-0") != std::string::npos;
}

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
    mpz_srcptr m = _mantissa;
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
