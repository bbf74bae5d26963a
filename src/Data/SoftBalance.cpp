#include "Data/SoftBalance.h"

#include "Data/Currency.h"

namespace Data
{
const BigDecimal& SoftBalance::Value() const { return _wallet != nullptr ? _wallet->Soft() : *_amount; }

bool SoftBalance::TryTextRangeStart(BigDecimal& start) const
{
    return _wallet != nullptr ? _wallet->TryTextRangeStart(start)
                              : BigDecimal::SumTextRangeStart(*_amount, BigDecimal(), start);
}

int SoftBalance::CompareTo(const BigDecimal& amount) const
{
    return _wallet != nullptr ? _wallet->CompareTo(amount) : _amount->CompareTo(amount);
}
} // namespace Data
