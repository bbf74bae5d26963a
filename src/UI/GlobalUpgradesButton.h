#pragma once

#include "UI/GlobalUpgradesPopup.h"
#include "UI/HUDButton.h"

namespace Engine
{
class ComponentRegistry;
} // namespace Engine

namespace UI
{
// Opens the store-wide upgrades; a mark tells when one is affordable.
class GlobalUpgradesButton : public HUDButton<GlobalUpgradesPopup>
{
public:
    // Scene files: "popupsManager", "notify" (the mark object).
    static void Register(Engine::ComponentRegistry& registry);

    void SetNotify(Engine::GameObject* notify) { _notify = notify; }
    // The mark is visible exactly when an upgrade can be bought.
    void UpdateView(bool canUpgrade);

private:
    Engine::GameObject* _notify = nullptr;
};
} // namespace UI
