#pragma once

#include "UI/GlobalUpgradesPopup.h"
#include "UI/NotifyHUDButton.h"

namespace UI
{
// Opens the store-wide upgrades; a mark tells when one is affordable.
class GlobalUpgradesButton : public NotifyHUDButton<GlobalUpgradesPopup>
{
public:
    static void Register(Engine::ComponentRegistry& registry)
    {
        RegisterAs<GlobalUpgradesButton>(registry, "GlobalUpgradesButton");
    }
};
} // namespace UI
