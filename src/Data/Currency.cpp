#include "Data/Currency.h"

#include "Data/SaveDataRegistry.h"

namespace Data
{
namespace
{
const SaveDataRegistry::Registration<Currency::SaveData> REGISTERED;

// Each income adds at most 2^-52 to the relative error of the balance's leading bits: refreshed
// at this bound, after some 65,000 incomes, they still decide all but the nearest comparisons.
constexpr double MAX_LEAD_ERROR = 0x1p-36;
} // namespace

const BigDecimal& Currency::Soft() const
{
    Fold();
    return _soft;
}

void Currency::Add(const BigDecimal& count)
{
    if (count.Sign() <= 0)
        return;
    if (&count == &_soft)
    {
        Fold();
        SetSoft(_soft + count);
        return;
    }
    AddInto(_pending, count);
    if (_leadFresh)
    {
        _lead += LeadingBits::Of(count);
        _leadFresh = _lead.IsKnown() && _lead.Error() < MAX_LEAD_ERROR;
    }
    RaiseChanged();
}

const LeadingBits& Currency::Lead() const
{
    if (!_leadFresh)
    {
        _lead = LeadingBits::OfSum(_soft, _pending, 0);
        _leadFresh = true;
    }
    return _lead;
}

int Currency::CompareBalance(const BigDecimal& amount) const
{
    // Nothing pending (a listener read the exact balance): the balance's own comparison decides
    // from its top limbs just as fast.
    if (_pending.IsZero())
        return _soft.CompareTo(amount);
    if (const int fromTop = LeadingBits::Compare(Lead(), LeadingBits::Of(amount)))
        return fromTop;
    return BigDecimal::CompareSum(_soft, _pending, amount);
}

bool Currency::TryToSpend(const BigDecimal& count)
{
    if (count.Sign() < 0)
        return false;
    // Decided without folding or forming a sum: the leading digits nearly always tell.
    if (CompareBalance(count) < 0)
        return false;
    // A price of 0 moves nothing; any other moves the balance, even one that equals the pending
    // incomes and so leaves _soft as it was.
    if (count.IsZero())
        return true;
    // Purchases are rare next to incomes: a new value keeps the balance whole should anything throw.
    BigDecimal after = _pending.IsZero() ? _soft - count : _soft - (count - _pending);
    _soft = std::move(after);
    _pending = BigDecimal();
    _leadFresh = false;
    RaiseChanged();
    return true;
}

std::unique_ptr<ISaveData> Currency::Serialize() const
{
    auto record = std::make_unique<SaveData>();
    record->SoftCurrency = Soft().Serialize();
    return record;
}

std::string Currency::SaveData::CheckBalance(const BigDecimal::SaveData& balance)
{
    if (balance.IsNegative())
        return "a balance is never negative, found " + balance.Mantissa + " x 10^" + std::to_string(balance.Exponent);
    if (const std::int64_t digits = balance.IntegerDigits(); digits > BigDecimal::MAX_SAVED_DIGITS)
        return "a balance has at most " + std::to_string(BigDecimal::MAX_SAVED_DIGITS) + " digits, found " +
               std::to_string(digits);
    return {};
}

void Currency::Deserialize(const ISaveData* saveData)
{
    const auto* record = dynamic_cast<const SaveData*>(saveData);
    BigDecimal loaded = record != nullptr ? BigDecimal::Deserialize(&record->SoftCurrency) : BigDecimal();
    Fold();
    SetSoft(std::move(loaded));
}

void Currency::Fold() const
{
    if (_pending.IsZero())
        return;
    AddInto(_soft, _pending);
    _pending = BigDecimal();
}

void Currency::AddInto(BigDecimal& target, const BigDecimal& amount)
{
    // An in-place sum fails only before it writes, unless stripping zeros could push the exponent
    // out of range, which needs exponents near the limit.
    constexpr std::int32_t SAFE_EXPONENT = INT32_MAX / 2;
    if (target.Exponent() < SAFE_EXPONENT && amount.Exponent() < SAFE_EXPONENT)
        target += amount;
    else
        target = target + amount;
}

void Currency::SetSoft(BigDecimal value)
{
    if (value == _soft)
        return;
    _soft = std::move(value);
    _leadFresh = false;
    RaiseChanged();
}

void Currency::RaiseChanged()
{
    if (SoftChanged.Count() == 0)
        return;
    // Handlers get the live balance: one that spends or earns inside the event leaves the later
    // handlers with the newest value rather than a stale copy.
    const SoftBalance balance(*this, _soft, _pending);
    SoftChanged.Raise(balance);
}
} // namespace Data
