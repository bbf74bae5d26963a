#pragma once

#include "Core/Level/ICashierBoostButton.h"
#include "UI/BoostButton.h"

namespace Engine
{
class ComponentRegistry;
}

namespace UI
{
// The heads-up button that offers the cashier speed boost for a rewarded advertisement.
class CashierBoostButton final : public BoostButton, public Core::Level::ICashierBoostButton
{
public:
    // Scene files: see BoostButton, with a "title".
    static void Register(Engine::ComponentRegistry& registry);

    CashierBoostButton() : BoostButton(Core::Level::BoostKind::Cashier, true) {}

    Engine::Button* Button() const override { return TappedButton(); }
    void SetShown(bool shown) override { shown ? Show() : Hide(); }
};
} // namespace UI
