/*
 * Introduces loot boxes by hiding two buttons and giving them back one at a time. PrepareUI hides
 * both; ShowTutorial shows the loot-box button, waits on the pointer, then shows the equipment
 * button and forces the tutorial's roll.
 */
#include "Core/Level/Tutorial/TutorialStep8.h"

#include "Core/Level/IEquipButton.h"
#include "Core/Level/ILootBoxesButton.h"
#include "Core/Level/LoadLevelManager.h"
#include "Core/Level/LootBoxesManager.h"
#include "Core/Level/Tutorial/ITutorialView.h"
#include "Engine/Container.h"

#include <stdexcept>

namespace Core::Level::Tutorial
{
void TutorialStep8::Inject(Engine::Container& container)
{
    _view = container.TryResolve<ITutorialView>();
    _equipButton = container.TryResolve<IEquipButton>();
    _lootBoxesButton = container.TryResolve<ILootBoxesButton>();
    _lootBoxes = &container.Resolve<LootBoxesManager>();
    _loadLevelManager = container.TryResolve<LoadLevelManager>();
}

bool TutorialStep8::CanStart()
{
    // Index 0 fails, so the first level never starts this step. The null test must stay first,
    // because the index is read through that pointer.
    return _loadLevelManager != nullptr && _loadLevelManager->CurrentLevelIndex() > 0 &&
           _lootBoxes->LootBoxesCount() > 0;
}

void TutorialStep8::PrepareUI()
{
    // A missing button is passed over here, while ShowTutorial throws without the loot-box one.
    if (_equipButton != nullptr)
        _equipButton->SetShown(false);
    if (_lootBoxesButton != nullptr)
        _lootBoxesButton->SetShown(false);
}

Engine::Task<> TutorialStep8::ShowTutorial()
{
    if (_lootBoxesButton == nullptr || _lootBoxesButton->Button() == nullptr)
        throw std::runtime_error("the loot boxes' step needs the loot-box button");
    _lootBoxesButton->SetShown(true);
    co_await _view->PointerTo(*_lootBoxesButton->Button(), BUTTON_OFFSET);
    if (_equipButton != nullptr)
        _equipButton->SetShown(true);
    _lootBoxes->ForceTutorialRoll();
}
} // namespace Core::Level::Tutorial
