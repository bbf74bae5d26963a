/*
 * Ties the scene type name "MachinesBoostButton" to a reader that leaves all field loading to the
 * inherited ReadFields.
 */
#include "UI/MachinesBoostButton.h"

#include "Engine/ComponentRegistry.h"

namespace UI
{
void MachinesBoostButton::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<MachinesBoostButton>("MachinesBoostButton",
                                           [](MachinesBoostButton& button, Engine::ComponentParams& params)
                                           { ReadFields(button, params, true); });
}
} // namespace UI
