#pragma once

#include <gmp.h>
#include <gmpxx.h>

#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// The limb kernels of Data::BigDecimal: fixed-width arithmetic on a few 64-bit limbs that the
// compiler keeps inline, and the GMP-level helpers the value, its comparison and its text share.
namespace Data::BigDecimalLimbs
{
static_assert(sizeof(mp_limb_t) == sizeof(std::uint64_t) && GMP_NAIL_BITS == 0,
              "the fast paths read one limb as a 64-bit integer");

__extension__ typedef unsigned __int128 Wide;

inline constexpr std::array<std::uint64_t, 20> POW10_U64 = []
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

// 10^k as Lead x 2^Exp2 with Lead in [1, 2), cut from its top 128 bits (relative error below
// 2^-51), for comparisons that decide from leading bits without touching the power itself.
struct Pow10Estimate
{
    double Lead;
    std::int64_t Exp2;
};
inline constexpr std::uint64_t POW10_ESTIMATES = 2048;
inline constexpr std::array<Pow10Estimate, POW10_ESTIMATES> POW10_ESTIMATE = []
{
    std::array<Pow10Estimate, POW10_ESTIMATES> table{};
    // hi:lo holds the top 128 bits, top bit set; each step cuts less than 2^-124 of the value.
    std::uint64_t hi = std::uint64_t{1} << 63;
    std::uint64_t lo = 0;
    std::int64_t exp2 = 0;
    for (std::size_t k = 0; k < POW10_ESTIMATES; ++k)
    {
        table[k] = {static_cast<double>(hi >> 11) * 0x1p-52, exp2};
        const Wide low = Wide{lo} * 10;
        const Wide high = Wide{hi} * 10 + (low >> 64);
        const auto top = static_cast<std::uint64_t>(high >> 64);
        const int shift = std::bit_width(top);
        const auto middle = static_cast<std::uint64_t>(high);
        hi = (top << (64 - shift)) | (middle >> shift);
        lo = (middle << (64 - shift)) | (static_cast<std::uint64_t>(low) >> shift);
        exp2 += shift;
    }
    return table;
}();

// The fast paths take no exponent above this, so that the zeros they strip (a product of two
// inline mantissas has at most 155 digits) cannot leave the 32-bit range.
inline constexpr std::int64_t MAX_FAST_EXPONENT = INT32_MAX - 200;

// Decimal digits of v > 0.
inline int Digits64(std::uint64_t v)
{
    const int bits = 64 - std::countl_zero(v);
    const int t = (bits * 1233) >> 12; // floor(bits * log10(2)), give or take one
    return t - (v < POW10_U64[static_cast<std::size_t>(t)] ? 1 : 0) + 1;
}

// Rounds |f| < 2^51 to the nearest integer, halves to even, as nearbyint does in the default mode
// but without a library call or a branch: past 1.5 x 2^52 a double has no fraction bits, so the
// addition itself rounds.
inline std::int64_t RoundHalfToEven(double f)
{
    constexpr double SHIFT = 0x1.8p52;
    return static_cast<std::int64_t>((f + SHIFT) - SHIFT);
}

inline mp_size_t LimbCount(mpz_srcptr m) { return static_cast<mp_size_t>(mpz_size(m)); }

// Copies `count` <= N limbs and zeros the rest of the N, one limb at a time: a call to memmove
// costs more for a few words, and 16-byte loads of limbs just stored one by one stall.
template <std::size_t N> void CopyFew(mp_limb_t* to, const mp_limb_t* from, mp_size_t count)
{
    for (std::size_t i = 0; i < N; ++i)
        to[i] = static_cast<mp_size_t>(i) < count ? from[i] : 0;
}

// `yes ? a : b` computed with a mask, where the compiler would otherwise branch on a choice that
// is too random to predict.
inline std::uint64_t Select(bool yes, std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(yes);
    return b ^ ((a ^ b) & mask);
}

// Limb arithmetic for short operands, written out so that the compiler keeps it inline: for a
// few limbs a call into GMP costs more than the work.

// {out, n} = {in, n} x factor; returns the carry limb.
inline mp_limb_t MulLimbs(mp_limb_t* out, const mp_limb_t* in, mp_size_t n, mp_limb_t factor)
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
inline int CompareLimbs(const mp_limb_t* a, const mp_limb_t* b, mp_size_t n)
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
inline std::array<mp_limb_t, M> AddFixed(const std::array<mp_limb_t, M>& a, const std::array<mp_limb_t, M>& b)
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
inline std::array<mp_limb_t, M> SubtractFixed(const std::array<mp_limb_t, M>& a, const std::array<mp_limb_t, M>& b)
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

// 1/5 modulo 2^64: x times it is x / 5 exactly when 5 divides x, and above UINT64_MAX / 5
// otherwise. One multiplication tells both, where a quotient and a remainder take a 128-bit
// product and several steps more.
inline constexpr std::uint64_t INVERSE_OF_5 = 0xCCCC'CCCC'CCCC'CCCD;

inline bool IsMultipleOfFive(std::uint64_t x) { return x * INVERSE_OF_5 <= UINT64_MAX / 5; }

// word / 10 when word is a multiple of 10, and above UINT64_MAX / 10 otherwise.
inline std::uint64_t ExactTenth(std::uint64_t word) { return std::rotr(word * INVERSE_OF_5, 1); }

// IsMultipleOfTen for a fixed width, without a branch on the parity: sums of inline values are
// odd or even at random, and the sum of a few limbs costs less than a wrong guess.
template <std::size_t M> bool IsMultipleOfTenFixed(const std::array<mp_limb_t, M>& a)
{
    // The sum in a word and a count of its carries (each worth 2^64, which leaves 1 too): 128-bit
    // sums of widened words go through memory.
    std::uint64_t sum = 0;
    std::uint64_t carries = 0;
    for (std::size_t i = 0; i < M; ++i)
        carries += static_cast<std::uint64_t>(__builtin_add_overflow(sum, a[i], &sum));
    const auto folded = (sum >> 32) + (sum & 0xFFFF'FFFF) + carries;
    // One test of the odd bit and the rest together: two would be two branches, each a guess.
    const auto notFive = static_cast<std::uint64_t>(folded * INVERSE_OF_5 > UINT64_MAX / 5);
    return ((a[0] & 1) | notFive) == 0;
}

// Strips the decimal zeros of a non-zero word, counting them into `exponent`. A single zero is
// taken without a branch: one value in ten has one, too often to guess.
[[gnu::always_inline]] inline std::uint64_t StripWordZeros(std::uint64_t word, std::int64_t& exponent)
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
    const std::uint64_t tenth = ExactTenth(word);
    const bool zero = tenth <= UINT64_MAX / 10;
    exponent += static_cast<std::int64_t>(zero);
    return Select(zero, tenth, word);
}

// Whether a non-zero magnitude is a multiple of 10: even, and a multiple of 5, which (as 2^64
// leaves 1 when divided by 5) the sum of its limbs tells. The sum is a scalar 128-bit one, as
// vector loads of limbs just written would stall.
inline bool IsMultipleOfTen(const mp_limb_t* limbs, mp_size_t count)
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
    return IsMultipleOfFive(folded);
}

inline bool IsMultipleOfTen(mpz_srcptr m) { return IsMultipleOfTen(m->_mp_d, LimbCount(m)); }

// Divides the trailing decimal zeros out of a magnitude of a few limbs (a multiple of 10) in
// place, shortening `count`, and returns their count.
inline std::uint64_t StripZeros(mp_limb_t* limbs, mp_size_t& count)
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

[[noreturn, gnu::cold]] inline void ThrowExponentRange(std::int64_t exponent)
{
    throw std::overflow_error("BigDecimal: exponent " + std::to_string(exponent) + " is outside the 32-bit range");
}

inline std::int32_t CheckedExponent(std::int64_t exponent)
{
    if (exponent < INT32_MIN || exponent > INT32_MAX) [[unlikely]]
        ThrowExponentRange(exponent);
    return static_cast<std::int32_t>(exponent);
}

inline std::uint64_t BitLength(mpz_srcptr m)
{
    const std::size_t limbs = mpz_size(m);
    return limbs * 64 -
           static_cast<std::uint64_t>(std::countl_zero(mpz_getlimbn(m, static_cast<mp_size_t>(limbs - 1))));
}

// The top 63 bits of |m| (of `bits` bits) as a double in [2^62, 2^63): a signed conversion.
inline double TopBits(mpz_srcptr m, std::uint64_t bits)
{
    const mp_limb_t* limbs = m->_mp_d;
    const std::size_t count = mpz_size(m);
    const auto shift = static_cast<int>(count * 64 - bits);
    mp_limb_t top = limbs[count - 1];
    if (shift != 0)
        top = (top << shift) | (count > 1 ? limbs[count - 2] >> (64 - shift) : 0);
    return static_cast<double>(static_cast<std::int64_t>(top >> 1));
}

// GMP passes machine words as `unsigned long`, which has only 32 bits where `long` does (wasm32,
// 64-bit Windows). 64-bit words go through these instead: straight to the `_ui` calls where they
// fit, otherwise as a read-only one-limb integer (limbs have 64 bits everywhere we build).
// WIDE_LONG picks the path; the narrow one is a template argument so it is tested everywhere.
inline constexpr bool WIDE_LONG = sizeof(unsigned long) >= sizeof(std::uint64_t);

// A read-only GMP integer holding one word; `limb` must outlive it.
inline mpz_srcptr WordView(__mpz_struct& view, const mp_limb_t& limb)
{
    return mpz_roinit_n(&view, &limb, limb != 0 ? 1 : 0);
}

// r = word.
template <bool WIDE = WIDE_LONG> void SetWord(mpz_ptr r, std::uint64_t word)
{
    if constexpr (WIDE)
    {
        mpz_set_ui(r, static_cast<unsigned long>(word));
    }
    else
    {
        __mpz_struct view;
        mpz_set(r, WordView(view, word));
    }
}

// The low 64 bits of |m|.
template <bool WIDE = WIDE_LONG> std::uint64_t GetWord(mpz_srcptr m)
{
    if constexpr (WIDE)
        return mpz_get_ui(m);
    else
        return mpz_size(m) == 0 ? 0 : mpz_getlimbn(m, 0);
}

// r +/-= o x word.
template <bool WIDE = WIDE_LONG> void AddMulWord(mpz_ptr r, mpz_srcptr o, std::uint64_t word, bool subtract)
{
    if constexpr (WIDE)
    {
        if (subtract)
            mpz_submul_ui(r, o, static_cast<unsigned long>(word));
        else
            mpz_addmul_ui(r, o, static_cast<unsigned long>(word));
    }
    else
    {
        __mpz_struct view;
        if (subtract)
            mpz_submul(r, o, WordView(view, word));
        else
            mpz_addmul(r, o, WordView(view, word));
    }
}

// r = o x word.
template <bool WIDE = WIDE_LONG> void MulWord(mpz_ptr r, mpz_srcptr o, std::uint64_t word)
{
    if constexpr (WIDE)
    {
        mpz_mul_ui(r, o, static_cast<unsigned long>(word));
    }
    else
    {
        __mpz_struct view;
        mpz_mul(r, o, WordView(view, word));
    }
}

// Decimal digits of m != 0.
std::int64_t DecimalDigits(mpz_srcptr m);
// NumberOfDigits of any mantissa.
std::int32_t DigitsOf(mpz_srcptr v);
// Divides the trailing decimal zeros out of m (a multiple of 10) and returns their count.
std::uint64_t RemoveTrailingZeros(mpz_ptr m);
// 10^difference, for aligning exponents that far apart; throws std::length_error when absurd.
const mpz_class& AlignFactor(std::int64_t difference, mpz_class& scratch);
// r +/-= o x 10^difference.
void AddScaled(mpz_ptr r, mpz_srcptr o, std::int64_t difference, bool subtract);
// m x= 10^difference.
void ScaleUp(mpz_ptr m, std::int64_t difference);
// The plain decimal digits of m, "-" first when negative.
std::string DecimalText(mpz_srcptr m);
// A short description of a value for error texts.
std::string Describe(mpz_srcptr mantissa, std::int32_t exponent);
} // namespace Data::BigDecimalLimbs
