#pragma once

#include "UI/HUDButton.h"
#include "UI/RenovatePopup.h"

namespace Engine
{
class ComponentRegistry;
} // namespace Engine

namespace UI
{
// Opens the renovation offer; a mark tells when the renovation is affordable.
class RenovateButton : public HUDButton<RenovatePopup>
{
public:
    // Scene files: "popupsManager", "notify" (the mark object).
    static void Register(Engine::ComponentRegistry& registry);

    void SetNotify(Engine::GameObject* notify) { _notify = notify; }
    // The mark is visible exactly when the shop can be renovated.
    void UpdateView(bool canUpgrade);

private:
    Engine::GameObject* _notify = nullptr;
};
} // namespace UI
