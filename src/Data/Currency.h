#pragma once

#include "Data/BigDecimal.h"
#include "Data/ISavable.h"
#include "Data/LeadingBits.h"
#include "Data/SaveRecord.h"
#include "Data/SoftBalance.h"
#include "Engine/Event.h"

#include <string_view>
#include <tuple>

namespace Data
{
// The level's wallet of soft currency: earnings are added, purchases spend, and listeners hear
// every change of the balance. Not movable: the balance handed to listeners refers to it.
class Currency final : public ISavable
{
public:
    Currency() = default;
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;

    // The savable's key in the save document.
    static constexpr std::string_view SAVE_KEY = "Data.Currency";

    // The save record.
    class SaveData final : public SaveRecord<SaveData>
    {
    public:
        static constexpr std::string_view TYPE = "Data.Currency+SaveData, Data";

        BigDecimal::SaveData SoftCurrency;

        static constexpr auto Fields()
        {
            return std::tuple{Field("SoftCurrency", &SaveData::SoftCurrency).CheckedBy(CheckBalance)};
        }
        // A balance is never negative nor longer than BigDecimal::MAX_SAVED_DIGITS digits.
        static std::string CheckBalance(const BigDecimal::SaveData& balance);
    };

    // The exact balance (pending incomes are folded in first).
    const BigDecimal& Soft() const;
    // The balance as listeners get it: compared without folding, exact when read.
    SoftBalance Balance() const { return SoftBalance(*this, _soft, _pending); }
    // -1, 0 or 1 as the balance is below, at or above the amount; decided from the leading bits
    // the wallet keeps of its balance wherever they tell, so it reads neither the long balance
    // nor the pending incomes.
    int CompareBalance(const BigDecimal& amount) const;
    // The leading bits of the balance.
    const LeadingBits& Lead() const;
    // Raised with the new balance whenever it changes (never for a change to the same value).
    // Handlers of `const BigDecimal&` compile too; they read the exact value at every raise.
    Engine::Event<const SoftBalance&> SoftChanged;

    // Amounts of zero or less are ignored.
    void Add(const BigDecimal& count);
    // Spends when the balance covers a count of zero or more; otherwise changes nothing.
    bool TryToSpend(const BigDecimal& count);

    // Saving.
    std::unique_ptr<ISaveData> Serialize() const override;
    // An absent record or one of another type empties the wallet.
    void Deserialize(const ISaveData* saveData) override;
    bool IsClearable() const override { return true; }
    std::string_view SaveKey() const override { return SAVE_KEY; }

private:
    void SetSoft(BigDecimal value);
    void Fold() const;
    // target += amount in place where nothing can throw halfway, so a failed sum keeps the value.
    static void AddInto(BigDecimal& target, const BigDecimal& amount);

    void RaiseChanged();

    // The balance is _soft + _pending. Incomes are summed in _pending, which stays as short as a
    // few incomes, and reach the long balance only when it is read exactly (Soft, a purchase, a
    // save, a listener reading the value): a late-game balance of hundreds of digits is not
    // rewritten whole for every income while the listeners only compare it with prices.
    mutable BigDecimal _soft;
    mutable BigDecimal _pending;
    // The leading bits of _soft + _pending, summed with every income while _leadFresh; read anew
    // from both after a purchase, a load, or enough incomes for their error to matter.
    mutable LeadingBits _lead;
    mutable bool _leadFresh = true;
};
} // namespace Data
