#pragma once

#include "Data/BigDecimal.h"
#include "Data/ISavable.h"
#include "Data/SaveRecord.h"
#include "Engine/Event.h"

#include <string_view>
#include <tuple>

namespace Data
{
// The level's wallet of soft currency: earnings are added, purchases spend, and listeners hear
// every change of the balance.
class Currency final : public ISavable
{
public:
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
    // Raised with the new balance whenever it changes (never for a change to the same value).
    Engine::Event<const BigDecimal&> SoftChanged;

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

    // The balance is _soft + _pending. While nobody listens to SoftChanged, incomes are summed in
    // _pending, which stays as short as one income, and reach the long balance only when it is
    // read exactly (Soft, a purchase, a save): a late-game balance of hundreds of digits is not
    // rewritten whole for every income. Every listener sees every change, folded.
    mutable BigDecimal _soft;
    mutable BigDecimal _pending;
};
} // namespace Data
