/*
 * Registers the button under the name scene files use and leaves its fields to ReadFields.
 */
#include "UI/SettingsButton.h"

#include "Engine/ComponentRegistry.h"

namespace UI
{
void SettingsButton::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<SettingsButton>("SettingsButton", [](SettingsButton& button, Engine::ComponentParams& params)
                                      { ReadFields(button, params); });
}
} // namespace UI
