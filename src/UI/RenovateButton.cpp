/*
 * Registers the renovation button for scene files and shows its mark while the renovation is
 * affordable.
 */
#include "UI/RenovateButton.h"

#include "Engine/ComponentRegistry.h"

namespace UI
{
void RenovateButton::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<RenovateButton>("RenovateButton",
                                      [](RenovateButton& button, Engine::ComponentParams& params)
                                      {
                                          ReadFields(button, params);
                                          // The false makes the mark optional, so a scene may
                                          // leave it out; UpdateView then has nothing to switch.
                                          params.Reference("notify", button._notify, false);
                                      });
}

void RenovateButton::UpdateView(bool canUpgrade)
{
    if (_notify != nullptr)
        _notify->SetActive(canUpgrade);
}
} // namespace UI
