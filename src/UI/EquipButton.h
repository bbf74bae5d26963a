#pragma once

#include "Core/Level/IEquipButton.h"
#include "UI/EquipPopup.h"
#include "UI/HUDButton.h"

namespace Engine
{
class ComponentRegistry;
} // namespace Engine

namespace UI
{
// Opens the equipment; a mark tells of new items until the button is tapped.
class EquipButton : public HUDButton<EquipPopup>, public Core::Level::IEquipButton
{
public:
    // Scene files: "popupsManager", "newMark" (the mark object).
    static void Register(Engine::ComponentRegistry& registry);

    void SetNewMark(Engine::GameObject* newMark) { _newMark = newMark; }
    void ShowNewMark() override;
    Engine::Button* Button() const override { return HUDButton::Button(); }
    void SetShown(bool shown) override { SetButtonShown(shown); }

protected:
    void Awake() override;

private:
    Engine::GameObject* _newMark = nullptr;
    Engine::Subscription _hideMarkClick;
};
} // namespace UI
