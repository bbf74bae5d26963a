#pragma once

#include "Core/Level/ICurrencyPanel.h"
#include "Data/BigDecimal.h"
#include "Engine/Component.h"
#include "Engine/Event.h"
#include "Engine/IDisposable.h"
#include "Engine/IInitializable.h"

#include <string>

namespace Data
{
class Currency;
class SoftBalance;
} // namespace Data

namespace Engine
{
class ComponentRegistry;
class Container;
class ParticleEffect;
class Text;
} // namespace Engine

namespace UI
{
// The money panel of the main screen: the balance as money text and a burst of coins when a big
// payout lands.
class CurrencyPanel : public Engine::Component,
                      public Engine::IInitializable,
                      public Engine::IDisposable,
                      public Core::Level::ICurrencyPanel
{
public:
    // Scene files: "coinBlast" (a particle effect) and "currencyCount" (a text), both optional.
    static void Register(Engine::ComponentRegistry& registry);

    void SetCoinBlast(Engine::ParticleEffect* coinBlast) { _coinBlast = coinBlast; }
    void SetCountText(Engine::Text* currencyCount) { _currencyCount = currencyCount; }

    // Restarts the coin burst with its children.
    void PlayBlast() override;
    // The balance as the money text shows it.
    void SetBalanceText(const std::string& text);

    // Takes the level's wallet; Initialize shows its balance and follows every change until Dispose.
    void Inject(Engine::Container& container);
    void SetCurrency(Data::Currency* currency) { _currency = currency; }
    void Initialize() override;
    void Dispose() override;

private:
    void OnSoftChanged(const Data::SoftBalance& balance);
    void ShowBalance(const Data::BigDecimal& balance);

    Engine::ParticleEffect* _coinBlast = nullptr;
    Engine::Text* _currencyCount = nullptr;
    Data::Currency* _currency = nullptr;
    Engine::Subscription _softChanged;
    // The low end of the range of balances the text shown stands for (BigDecimal::TextRange); 0
    // when no range is known.
    Data::BigDecimal _shownStart;
};
} // namespace UI
