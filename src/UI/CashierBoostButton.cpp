/*
 * Registers the cashier boost button with the scene loader, leaving field reading to BoostButton,
 * with the title included.
 */
#include "UI/CashierBoostButton.h"

#include "Engine/ComponentRegistry.h"

namespace UI
{
void CashierBoostButton::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<CashierBoostButton>("CashierBoostButton",
                                          [](CashierBoostButton& button, Engine::ComponentParams& params)
                                          { ReadFields(button, params, true); });
}
} // namespace UI
