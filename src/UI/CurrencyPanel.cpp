#include "UI/CurrencyPanel.h"

#include "Data/Currency.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/ParticleEffect.h"
#include "Engine/UI/Text.h"

#include <tuple>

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
    _shownLow = _shownHigh = Data::BigDecimal();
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
    // Most incomes leave the three leading digits as they are, and the others move the balance a
    // range or two up: the panel steps there by comparisons alone, and reads the balance exactly
    // (which sums a long one) only after a purchase or a jump.
    constexpr int MAX_STEPS = 3;
    if (_shownLow == _shownHigh || balance < _shownLow)
    {
        ShowBalance(balance.Value());
        return;
    }
    bool moved = false;
    for (int step = 0; step < MAX_STEPS && balance >= _shownHigh; ++step)
    {
        auto next = _shownHigh.TextRange();
        if (next.first == next.second)
        {
            ShowBalance(balance.Value());
            return;
        }
        std::tie(_shownLow, _shownHigh) = std::move(next);
        moved = true;
    }
    if (balance >= _shownHigh)
        ShowBalance(balance.Value());
    else if (moved)
        ShowRange();
}

void CurrencyPanel::ShowBalance(const Data::BigDecimal& balance)
{
    std::tie(_shownLow, _shownHigh) = balance.TextRange();
    if (_shownLow == _shownHigh)
        SetBalanceText(balance.ToString());
    else
        ShowRange();
}

void CurrencyPanel::ShowRange()
{
    // The low end has the text of the whole range and only three digits to read.
    if (_currencyCount != nullptr)
        _currencyCount->SetText(_shownLow.ToString());
}

void CurrencyPanel::Dispose() { _softChanged.Reset(); }
} // namespace UI
