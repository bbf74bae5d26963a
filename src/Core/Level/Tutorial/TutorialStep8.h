#pragma once

#include "Core/Level/Tutorial/ITutorialStep.h"
#include "Engine/Vector2.h"

namespace Engine
{
class Container;
} // namespace Engine

namespace Core::Level
{
class IEquipButton;
class ILootBoxesButton;
class LoadLevelManager;
class LootBoxesManager;
} // namespace Core::Level

namespace Core::Level::Tutorial
{
class ITutorialView;

// Loot boxes, from the second shop on: tap their button; the box then opened gives the tutorial's
// two items, and the equipment button appears.
class TutorialStep8 final : public ITutorialStep
{
public:
    static constexpr Engine::Vector2 BUTTON_OFFSET{0.0f, 30.0f};

    void Inject(Engine::Container& container);

    bool CanStart() override;
    Engine::Task<> ShowTutorial() override;
    // Hides the equipment and loot-box buttons.
    void PrepareUI() override;

private:
    ITutorialView* _view = nullptr;
    IEquipButton* _equipButton = nullptr;
    ILootBoxesButton* _lootBoxesButton = nullptr;
    LootBoxesManager* _lootBoxes = nullptr;
    LoadLevelManager* _loadLevelManager = nullptr;
};
} // namespace Core::Level::Tutorial
