#include "Data/Currency.h"

#include "Data/SaveDataRegistry.h"

namespace Data
{
namespace
{
const SaveDataRegistry::Registration<Currency::SaveData> REGISTERED;
} // namespace

void Currency::Add(const BigDecimal& count)
{
    if (count.Sign() <= 0)
        return;
    SetSoft(_soft + count);
}

bool Currency::TryToSpend(const BigDecimal& count)
{
    if (count.Sign() < 0 || _soft < count)
        return false;
    SetSoft(_soft - count);
    return true;
}

std::unique_ptr<ISaveData> Currency::Serialize() const
{
    auto record = std::make_unique<SaveData>();
    record->SoftCurrency = _soft.Serialize();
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
    SetSoft(record != nullptr ? BigDecimal::Deserialize(&record->SoftCurrency) : BigDecimal());
}

void Currency::SetSoft(BigDecimal value)
{
    if (value == _soft)
        return;
    _soft = std::move(value);
    // Handlers get the live balance: one that spends or earns inside the event leaves the later
    // handlers with the newest value rather than a stale copy.
    SoftChanged.Raise(_soft);
}
} // namespace Data
