#include "UI/CurrencyPanel.h"

#include "Data/Currency.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/ParticleEffect.h"
#include "Engine/UI/Text.h"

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
    if (_currencyCount != nullptr)
        _currencyCount->SetText(text);
}
void CurrencyPanel::Inject(Engine::Container& container) { _currency = &container.Resolve<Data::Currency>(); }

void CurrencyPanel::Initialize()
{
    if (_currency == nullptr)
        return;
    _softChanged = _currency->SoftChanged.SubscribeScoped([this](const Data::BigDecimal& balance)
                                                          { SetBalanceText(balance.ToString()); });
    SetBalanceText(_currency->Soft().ToString());
}

void CurrencyPanel::Dispose() { _softChanged.Reset(); }
} // namespace UI
