#pragma once

#include "Core/Level/IRenovateButton.h"
#include "UI/NotifyHUDButton.h"
#include "UI/RenovatePopup.h"

namespace UI
{
// Opens the renovation offer; a mark tells when the renovation is affordable.
class RenovateButton : public NotifyHUDButton<RenovatePopup>, public Core::Level::IRenovateButton
{
public:
    void UpdateView(bool canRenovate) override { NotifyHUDButton::UpdateView(canRenovate); }
    Engine::Button* Button() const override { return NotifyHUDButton::Button(); }
    void SetShown(bool shown) override { SetButtonShown(shown); }

    static void Register(Engine::ComponentRegistry& registry)
    {
        RegisterAs<RenovateButton>(registry, "RenovateButton");
    }
};
} // namespace UI
