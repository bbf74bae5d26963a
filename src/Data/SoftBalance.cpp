/*
 * Sends reads and comparisons to the wallet when there is one, otherwise to the settled amount.
 */
#include "Data/SoftBalance.h"

#include "Data/Currency.h"

namespace Data
{
const BigDecimal& SoftBalance::Value() const { return _wallet != nullptr ? _wallet->Soft() : *_settled; }

int SoftBalance::CompareTo(const BigDecimal& amount) const
{
    return _wallet != nullptr ? _wallet->CompareBalance(amount) : _settled->CompareTo(amount);
}

bool SoftBalance::TryTextRangeStart(BigDecimal& start) const
{
    // A plain amount has no pending pointer, so a default BigDecimal stands in.
    return BigDecimal::SumTextRangeStart(*_settled, _pending != nullptr ? *_pending : BigDecimal(), start);
}
} // namespace Data
