#pragma once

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
    static LeadingBits Of(const BigDecimal& amount);
    static LeadingBits Unknown() { return LeadingBits(0.0, 0, -1); }

    bool IsKnown() const { return _errorUnits >= 0; }
    // A bound on |estimate - value| / value (negative when unknown).
    double Error() const { return _errorUnits * 0x1p-52; }

    // The leading bits of the sum of both amounts.
    LeadingBits& operator+=(const LeadingBits& other);
    // -1 or 1 when the amounts surely compare that way; 0 when only their exact values can tell
    // (they are too close, equal, or either is unknown).
    static int Compare(const LeadingBits& a, const LeadingBits& b);

private:
    LeadingBits(double lead, std::int32_t exp2, std::int32_t errorUnits)
        : _lead(lead), _exp2(exp2), _errorUnits(errorUnits)
    {
    }
    static LeadingBits Normalized(double lead, std::int32_t exp2, std::int32_t errorUnits);

    // Sixteen bytes, so that a value is returned in registers.
    double _lead = 0.0; // in [1, 2), or 0 for zero
    std::int32_t _exp2 = 0;
    std::int32_t _errorUnits = 0; // the relative error in units of 2^-52; -1 when unknown
};
} // namespace Data
