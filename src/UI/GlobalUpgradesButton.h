/*
 * Joins the level's button interface to the HUD button that opens the popup, passing each
 * interface call on to the base class.
 */
#pragma once

#include "Core/Level/IGlobalUpgradesButton.h"
#include "UI/GlobalUpgradesPopup.h"
#include "UI/NotifyHUDButton.h"

namespace UI
{
// Opens the store-wide upgrades; a mark tells when one is affordable.
class GlobalUpgradesButton : public NotifyHUDButton<GlobalUpgradesPopup>, public Core::Level::IGlobalUpgradesButton
{
public:
    // The base is named explicitly because a plain UpdateView call would call this override again
    // without end.
    void UpdateView(bool canUpgrade) override { NotifyHUDButton::UpdateView(canUpgrade); }
    Engine::Button* Button() const override { return NotifyHUDButton::Button(); }
    void SetShown(bool shown) override { SetButtonShown(shown); }

    static void Register(Engine::ComponentRegistry& registry)
    {
        RegisterAs<GlobalUpgradesButton>(registry, "GlobalUpgradesButton");
    }
};
} // namespace UI
