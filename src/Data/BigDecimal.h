#pragma once

#include "Data/SaveRecord.h"

#include <gmpxx.h>

#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Data
{
// An amount of money: an unbounded integer mantissa times a power of ten, always in normal form
// (the mantissa of a non-zero value is not a multiple of 10; zero is 0 x 10^0), so equal values
// have equal fields. Sums, differences, products and comparisons are exact; division keeps
// PRECISION extra digits. Failures throw: std::domain_error (division by zero, a fraction where a
// whole number is needed), std::overflow_error (non-finite doubles, out-of-range results),
// std::length_error (aligning exponents too far apart), std::invalid_argument (bad text).
class BigDecimal
{
public:
    // Extra significant digits that division keeps.
    static constexpr std::int32_t PRECISION = 3;

    // A saved value has at most this many digits before or after the point: far beyond the last suffix of the money
    // text, and no game writes more.
    static constexpr std::int32_t MAX_SAVED_DIGITS = 4000;

    // The save record of one value, always nested in another record, so it carries no "$type" marker.
    class SaveData final : public SaveRecord<SaveData>
    {
    public:
        SaveData() = default;
        SaveData(std::string mantissa, std::int32_t exponent) : Mantissa(std::move(mantissa)), Exponent(exponent) {}

        std::string Mantissa = "0"; // plain decimal digits, "-" first when negative
        std::int32_t Exponent = 0;

        // Reading checks the digits and their count, so Deserialize never meets a value no game wrote.
        static constexpr auto Fields()
        {
            return std::tuple{
                Field("Mantissa", &SaveData::Mantissa).AtMost(MAX_SAVED_DIGITS + 1).CheckedBy(CheckMantissa),
                Field("Exponent", &SaveData::Exponent).Between(-MAX_SAVED_DIGITS, MAX_SAVED_DIGITS)};
        }
        // Empty when the mantissa is an optional "-" and decimal digits; else what is wrong.
        static std::string CheckMantissa(const std::string& mantissa);
        // The digits before the point (0 for a value below 1); the mantissa must have passed CheckMantissa.
        std::int64_t IntegerDigits() const;
        bool IsNegative() const;
    };

    // Construction; every path ends in normal form.
    BigDecimal() = default;
    BigDecimal(const BigDecimal& other);
    BigDecimal(BigDecimal&& other) noexcept;
    BigDecimal& operator=(const BigDecimal& other);
    BigDecimal& operator=(BigDecimal&& other) noexcept;
    ~BigDecimal();
    explicit BigDecimal(std::int32_t value);
    explicit BigDecimal(std::int64_t value);
    // Rounded to three decimals (ties to even); magnitudes of 1e16 or more are whole and kept exactly.
    explicit BigDecimal(double value);
    explicit BigDecimal(mpz_class mantissa);
    // Any other integer type, so that no call has to choose between the overloads above.
    template <std::integral T>
    requires(!std::same_as<T, bool>) explicit BigDecimal(T value)
    {
        // Unsigned values keep all 64 bits, whatever the width of the platform's `long`.
        if constexpr (std::is_signed_v<T>)
            *this = BigDecimal(static_cast<std::int64_t>(value));
        else
            StoreWord(static_cast<std::uint64_t>(value), false, 0);
    }
    BigDecimal(mpz_class mantissa, std::int32_t exponent);
    // A decimal integer: an optional "-" and digits only.
    static BigDecimal Parse(std::string_view text);

    // A copy, as short mantissas live inside the value rather than in a GMP integer.
    mpz_class Mantissa() const { return mpz_class(_mantissa); }
    std::int32_t Exponent() const { return _exponent; }
    int Sign() const { return mpz_sgn(_mantissa); }
    bool IsZero() const { return Sign() == 0; }

    // Conversions out.
    double ToDouble() const;
    float ToFloat() const;
    std::int32_t ToInt32() const;
    std::uint32_t ToUInt32() const;

    // Arithmetic.
    BigDecimal& operator+=(const BigDecimal& other);
    BigDecimal& operator-=(const BigDecimal& other);
    BigDecimal& operator*=(const BigDecimal& other);
    BigDecimal& operator/=(const BigDecimal& other);
    BigDecimal& operator%=(const BigDecimal& other);
    BigDecimal& operator++();
    BigDecimal operator++(int);
    BigDecimal& operator--();
    BigDecimal operator--(int);
    BigDecimal operator+() const { return *this; }
    BigDecimal operator-() const&;
    BigDecimal operator-() &&;

    friend BigDecimal operator+(const BigDecimal& a, const BigDecimal& b);
    friend BigDecimal operator+(BigDecimal&& a, const BigDecimal& b) { return std::move(a += b); }
    friend BigDecimal operator-(const BigDecimal& a, const BigDecimal& b);
    friend BigDecimal operator-(BigDecimal&& a, const BigDecimal& b) { return std::move(a -= b); }
    friend BigDecimal operator*(const BigDecimal& a, const BigDecimal& b);
    friend BigDecimal operator/(const BigDecimal& a, const BigDecimal& b);
    friend BigDecimal operator%(const BigDecimal& a, const BigDecimal& b);

    // Comparison: exact, by value (the normal form makes == a field comparison).
    friend bool operator==(const BigDecimal& a, const BigDecimal& b);
    friend std::strong_ordering operator<=>(const BigDecimal& a, const BigDecimal& b);
    bool Equals(const BigDecimal& other) const { return *this == other; }
    // -1, 0 or 1.
    int CompareTo(const BigDecimal& other) const;
    // The sign of a + b - c, without forming the sum where leading digits decide.
    static int CompareSum(const BigDecimal& a, const BigDecimal& b, const BigDecimal& c);
    std::size_t GetHashCode() const;

    // Powers of a double basis that may leave the double range; each factor of at most 100 steps
    // is rounded to three decimals before it is multiplied.
    static BigDecimal Pow(double basis, double exponent);
    static BigDecimal Exp(double exponent);
    // Rounds a small amount up to a whole number through single precision; large or whole-exponent
    // amounts are returned unchanged.
    static BigDecimal CeilSmall(const BigDecimal& value);

    void Normalize();
    // Keeps at most `precision` significant digits (in the sense of NumberOfDigits), cut toward zero.
    BigDecimal Truncate(std::int32_t precision = PRECISION) const;
    // Drops the fraction toward zero.
    BigDecimal Floor() const;
    // The exact value of ceil(log10 |m|): the digit count, one less for a power of ten; INT32_MIN for 0.
    static std::int32_t NumberOfDigits(const mpz_class& m);

    // Save record.
    SaveData Serialize() const;
    // nullptr or a record of another type gives zero; a bad mantissa throws std::invalid_argument.
    static BigDecimal Deserialize(const ISaveData* record);

    // The money text: at most three leading digits, cut, with a thousands suffix ("1.05k", "45.6aa").
    std::string ToString() const;
    // [low, high): values that all have this value's money text, so a screen showing it need not
    // write it again while the amount stays inside. Empty (low == high) where the text shows every
    // digit the value has: below 100, and past the suffix table.
    std::pair<BigDecimal, BigDecimal> TextRange() const;
    // The low end of the text range of a + b (both 0 or more) without forming the sum, when their
    // leading bits decide the three leading digits; false otherwise and where the range is empty.
    static bool SumTextRangeStart(const BigDecimal& a, const BigDecimal& b, BigDecimal& start);

private:
    friend class LeadingBits;

    // Mantissas that fit this many limbs (77 decimal digits) need no allocation.
    static constexpr mp_size_t INLINE_LIMBS = 4;

    // Storage: the mantissa is either a read-only view of _limbs or a GMP integer of its own,
    // and it is a view whenever it fits. Inline limbs past the mantissa's count are zero.
    bool IsInline() const { return _mantissa->_mp_d == _limbs.data(); }
    void ViewLimbs(mp_size_t signedCount);
    // ViewLimbs for a value that is a view already: only the count changes.
    void SetInlineSize(mp_size_t signedCount) { _mantissa->_mp_size = static_cast<int>(signedCount); }
    void Release();
    void StoreMagnitude(const mp_limb_t* limbs, mp_size_t count, bool negative);
    void StoreWord(std::uint64_t magnitude, bool negative, std::int32_t exponent);
    // Into a fresh value: a double of 9.2e18 or more (whole), or a non-finite one (which throws).
    void StoreLargeDouble(double value);
    // word x 2^shift, past the inline limbs.
    void StoreShiftedWord(std::uint64_t word, std::uint32_t shift, bool negative);
    void Adopt(mpz_ptr source);
    // A writable GMP integer holding the mantissa, with room for `reserveLimbs`.
    mpz_ptr Heap(mp_size_t reserveLimbs = 0);
    void Settle();

    void SetNormalized(std::int64_t exponent);
    void Negate();
    void AddInPlace(const BigDecimal& other, bool subtract);
    // this += other for inline values of one sign whose sum stays inline; false, changing nothing, otherwise.
    bool AddSameSignInline(const BigDecimal& other);
    // The inline limbs plus a carry limb out of their top, as a sum.
    void StoreCarriedSum(mp_limb_t carry, bool equalExponents, bool negative);
    // Takes the decimal zeros off the inline limbs of a sum of equal exponents.
    void StripSumZeros(bool negative);
    void AddInPlaceSlowly(const BigDecimal& other, bool subtract);
    static void AssignSum(BigDecimal& result, const BigDecimal& a, const BigDecimal& b, bool subtract);
    // Allocation-free paths for operands that fit inline (and products by a power of ten, which
    // only copy the other factor); false when they do not apply.
    static bool SumSmall(BigDecimal& result, const BigDecimal& a, const BigDecimal& b, bool subtract);
    static void SumLimbs(BigDecimal& result, const BigDecimal& coarse, const BigDecimal& fine, mp_limb_t factor,
                         bool coarseNegative, bool fineNegative, std::int64_t exponent);
    static bool ProductSmall(BigDecimal& result, const BigDecimal& a, const BigDecimal& b);
    static void MultiplyLimbs(BigDecimal& result, const BigDecimal& a, const BigDecimal& b, std::int64_t exponent);
    static int Compare(const BigDecimal& a, const BigDecimal& b);
    // Magnitudes of inline values with exponents at most 19 apart.
    static int CompareInline(const BigDecimal& a, const BigDecimal& b);
    std::string MoneyText() const;

    std::array<mp_limb_t, INLINE_LIMBS> _limbs{};
    mpz_t _mantissa = MPZ_ROINIT_N(_limbs.data(), 0);
    std::int32_t _exponent = 0;
};
} // namespace Data

template <> struct std::hash<Data::BigDecimal>
{
    std::size_t operator()(const Data::BigDecimal& value) const noexcept { return value.GetHashCode(); }
};
