#pragma once

#include "UI/BoostButton.h"

namespace Engine
{
class ComponentRegistry;
}

namespace UI
{
// The heads-up button that offers the cashier speed boost for a rewarded advertisement.
class CashierBoostButton final : public BoostButton
{
public:
    // Scene files: see BoostButton, with a "title".
    static void Register(Engine::ComponentRegistry& registry);

    CashierBoostButton() : BoostButton(Core::Level::BoostKind::Cashier, true) {}
};
} // namespace UI
