/*
 * Registers the income boost button for scene loading through the shared field reader, passing
 * false because it has no title.
 */
#include "UI/IncomeBoostButton.h"

#include "Engine/ComponentRegistry.h"

namespace UI
{
void IncomeBoostButton::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<IncomeBoostButton>("IncomeBoostButton",
                                         [](IncomeBoostButton& button, Engine::ComponentParams& params)
                                         { ReadFields(button, params, false); });
}
} // namespace UI
