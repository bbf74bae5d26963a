#include "UI/CurrencyPanel.h"

#include "Data/Currency.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/ParticleEffect.h"
#include "Engine/UI/Text.h"

#include <utility>

namespace UI
{
void CurrencyPanel::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<CurrencyPanel>("CurrencyPanel",
                                     [](CurrencyPanel& panel, Engine::ComponentParams& params)
                                     {
                                         params.Reference("coinBlast", panel._coinBlast, false);
                                         params.Reference("currencyCount", panel._currencyCount, false);
                                     });
}

void CurrencyPanel::PlayBlast()
{
    if (_coinBlast != nullptr)
        _coinBlast->Play(true);
}

void CurrencyPanel::SetBalanceText(const std::string& text)
{
    // A text set from outside stands for no known range.
    _shownStart = Data::BigDecimal();
    if (_currencyCount != nullptr)
        _currencyCount->SetText(text);
}
void CurrencyPanel::Inject(Engine::Container& container) { _currency = &container.Resolve<Data::Currency>(); }

void CurrencyPanel::Initialize()
{
    if (_currency == nullptr)
        return;
    _softChanged =
        _currency->SoftChanged.SubscribeScoped([this](const Data::SoftBalance& balance) { OnSoftChanged(balance); });
    ShowBalance(_currency->Soft());
}

void CurrencyPanel::OnSoftChanged(const Data::SoftBalance& balance)
{
    // Most incomes leave the three leading digits as they are, and the leading bits of the balance
    // and its pending incomes nearly always tell them: the balance is read exactly (which sums a
    // long one) only where they cannot.
    Data::BigDecimal start;
    if (!balance.TryTextRangeStart(start))
    {
        ShowBalance(balance.Value());
        return;
    }
    if (start == _shownStart)
        return;
    _shownStart = std::move(start);
    // The low end has the text of the whole range and only three digits to read.
    if (_currencyCount != nullptr)
        _currencyCount->SetText(_shownStart.ToString());
}

void CurrencyPanel::ShowBalance(const Data::BigDecimal& balance)
{
    SetBalanceText(balance.ToString());
    auto [low, high] = balance.TextRange();
    if (low != high)
        _shownStart = std::move(low);
}

void CurrencyPanel::Dispose() { _softChanged.Reset(); }
} // namespace UI
