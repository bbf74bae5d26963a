#pragma once

#include <gmp.h>

#include <cstddef>
#include <cstdint>

namespace Data
{
class BigDecimal;

// The leading bits of an amount of 0 or more: Lead x 2^Exp2 within a known relative error. They
// decide nearly every comparison of money without reading its digits, and a sum of them is a few
// instructions, so a wallet can keep the leading bits of its balance beside the balance itself.
// Unknown for a negative amount, for exponents past the table of powers and for mantissas of
// millions of digits: comparisons then leave the decision to the exact values.
class LeadingBits
{
public:
    // Zero, exactly.
    LeadingBits() = default;
    // The leading bits of amount / 10^baseExponent. Amounts read against one base add and compare
    // as the amounts do, so exponents close together are read wherever they lie.
    static LeadingBits Of(const BigDecimal& amount, std::int32_t baseExponent = 0);
    // Of(a, baseExponent) += Of(b, baseExponent), in one call.
    static LeadingBits OfSum(const BigDecimal& a, const BigDecimal& b, std::int32_t baseExponent);
    static LeadingBits Unknown() { return LeadingBits(0.0, 0, -1); }

    bool IsKnown() const { return _errorUnits >= 0; }
    // A bound on |estimate - value| / value (negative when unknown).
    double Error() const { return _errorUnits * 0x1p-52; }

    // The leading bits of the sum of both amounts.
    LeadingBits& operator+=(const LeadingBits& other);
    // -1 or 1 when the amounts surely compare that way; 0 when only their exact values can tell
    // (they are too close, equal, or either is unknown).
    static int Compare(const LeadingBits& a, const LeadingBits& b);
    // Compare for |a| x 10^aExponent and |b| x 10^bExponent, both non-zero, whatever their signs,
    // read against the finer exponent: the exact comparison's first look, in one call.
    static int CompareMagnitudes(mpz_srcptr a, std::int32_t aExponent, mpz_srcptr b, std::int32_t bExponent);

    // The estimate as d x 10^unit with `count` digits before the point of d (1 to 15): d, within
    // Error() + 2^-50, and `unit`; 0 when unknown, zero, or past the table of powers.
    double LeadingDigits(int count, std::int64_t& unit) const;

private:
    LeadingBits(double lead, std::int32_t exp2, std::int32_t errorUnits)
        : _lead(lead), _exp2(exp2), _errorUnits(errorUnits)
    {
    }
    static LeadingBits Normalized(double lead, std::int32_t exp2, std::int32_t errorUnits);
    // Of and +=, kept inline where this class reads and adds several amounts in one call.
    static LeadingBits Read(const BigDecimal& amount, std::int32_t baseExponent);
    static LeadingBits Sum(const LeadingBits& a, const LeadingBits& b);
    // |m| != 0 from its top two limbs, of which it has `count`.
    static LeadingBits Top(mpz_srcptr m, std::size_t count);
    // v x 10^exponent from the table of powers; unknown past it.
    static LeadingBits Scaled(const LeadingBits& v, std::int64_t exponent);
    // Compare for known non-zero amounts.
    static int CompareKnown(const LeadingBits& a, const LeadingBits& b);
    // The estimate x 10^exponent as a double; 0 when unknown, past the table of powers or outside
    // the range of doubles.
    double Times10To(std::int64_t exponent) const;

    // Sixteen bytes, so that a value is returned in registers.
    double _lead = 0.0; // in [1, 4), or 0 for zero
    std::int32_t _exp2 = 0;
    std::int32_t _errorUnits = 0; // the relative error in units of 2^-52; -1 when unknown
};
static_assert(sizeof(LeadingBits) == 16, "the leading bits are returned in registers");
} // namespace Data
