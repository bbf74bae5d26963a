/*
 * Reads the button's scene fields and turns the notify object on or off by whether an upgrade can
 * be bought; that object is optional, so a button without one is left as it is.
 */
#include "UI/GlobalUpgradesButton.h"

#include "Engine/ComponentRegistry.h"

namespace UI
{
void GlobalUpgradesButton::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<GlobalUpgradesButton>("GlobalUpgradesButton",
                                            [](GlobalUpgradesButton& button, Engine::ComponentParams& params)
                                            {
                                                ReadFields(button, params);
                                                params.Reference("notify", button._notify, false);
                                            });
}

void GlobalUpgradesButton::UpdateView(bool canUpgrade)
{
    if (_notify != nullptr)
        _notify->SetActive(canUpgrade);
}
} // namespace UI
