#pragma once

#include "Data/BigDecimal.h"

#include <compare>
#include <string>

namespace Data
{
class Currency;

// The wallet's balance as SoftChanged hands it to its listeners: a comparison with a price is
// decided exactly from the leading digits, and the incomes waiting in the wallet are summed into
// the long balance only when the exact value is read (Value, ToString). A handler written for
// `const BigDecimal&` still subscribes and reads the exact value through the conversion.
// A view, never kept: it lives as long as the raise (or the amount) it was made for.
class SoftBalance
{
public:
    // An amount already summed, so that a screen taking a balance also takes a plain amount.
    SoftBalance(const BigDecimal& amount) : _settled(&amount) {}
    SoftBalance(const SoftBalance&) = delete;
    SoftBalance& operator=(const SoftBalance&) = delete;

    // The exact balance; reading it folds the wallet's pending incomes.
    const BigDecimal& Value() const;
    operator const BigDecimal&() const { return Value(); }
    // The money text of the exact balance.
    std::string ToString() const { return Value().ToString(); }
    // The low end of the balance's text range (see BigDecimal::TextRange), whose money text is the
    // balance's, when the leading digits decide it without folding; false otherwise.
    bool TryTextRangeStart(BigDecimal& start) const;

    // -1, 0 or 1 as the balance is below, at or above the amount; never folds.
    int CompareTo(const BigDecimal& amount) const;
    friend bool operator==(const SoftBalance& balance, const BigDecimal& amount)
    {
        return balance.CompareTo(amount) == 0;
    }
    friend std::strong_ordering operator<=>(const SoftBalance& balance, const BigDecimal& amount)
    {
        return balance.CompareTo(amount) <=> 0;
    }

private:
    friend class Currency;
    SoftBalance(const Currency& wallet, const BigDecimal& settled, const BigDecimal& pending)
        : _wallet(&wallet), _settled(&settled), _pending(&pending)
    {
    }

    // The balance is *_settled + *_pending; a plain amount has no wallet and nothing pending.
    const Currency* _wallet = nullptr;
    const BigDecimal* _settled = nullptr;
    const BigDecimal* _pending = nullptr;
};
} // namespace Data
