#pragma once

#include "Engine/Component.h"

#include <string>

namespace Engine
{
class ComponentRegistry;
class ParticleEffect;
class Text;
} // namespace Engine

namespace UI
{
// The money panel of the main screen: the balance as money text and a burst of coins when a big
// payout lands.
class CurrencyPanel : public Engine::Component
{
public:
    // Scene files: "coinBlast" (a particle effect) and "currencyCount" (a text), both optional.
    static void Register(Engine::ComponentRegistry& registry);

    void SetCoinBlast(Engine::ParticleEffect* coinBlast) { _coinBlast = coinBlast; }
    void SetCountText(Engine::Text* currencyCount) { _currencyCount = currencyCount; }

    // Restarts the coin burst with its children.
    void PlayBlast();
    // The balance as the money text shows it. Until the wallet is merged in, whoever owns the
    // wallet writes it here; then Initialize subscribes to the wallet's change and Dispose leaves.
    void SetBalanceText(const std::string& text);

private:
    Engine::ParticleEffect* _coinBlast = nullptr;
    Engine::Text* _currencyCount = nullptr;
};
} // namespace UI
