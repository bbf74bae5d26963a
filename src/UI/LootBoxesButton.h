#pragma once

#include "Core/Level/ILootBoxesButton.h"
#include "UI/HUDButton.h"
#include "UI/LootBoxesPopup.h"

namespace Engine
{
class ComponentRegistry;
class Text;
} // namespace Engine

namespace UI
{
// Opens the loot boxes; it shows how many there are and is hidden while there are none.
class LootBoxesButton : public HUDButton<LootBoxesPopup>, public Core::Level::ILootBoxesButton
{
public:
    // Scene files: "popupsManager", "count" (a text).
    static void Register(Engine::ComponentRegistry& registry);

    void SetCountText(Engine::Text* count) { _count = count; }
    // Writes the count and shows the whole button exactly when it is not 0.
    void SetShowedCount(std::int32_t count) override;
    Engine::Button* Button() const override { return HUDButton::Button(); }
    void SetShown(bool shown) override { SetButtonShown(shown); }

private:
    Engine::Text* _count = nullptr;
};
} // namespace UI
