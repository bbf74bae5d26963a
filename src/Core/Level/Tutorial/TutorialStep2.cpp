/*
 * Keeps the upgrades button hidden until an upgrade can be bought, then leads the player through
 * two clicks, first on that button and then on the first line of the screen.
 */
#include "Core/Level/Tutorial/TutorialStep2.h"

#include "Core/Level/GlobalUpgradesManager.h"
#include "Core/Level/IGlobalUpgradesButton.h"
#include "Core/Level/IGlobalUpgradesScreen.h"
#include "Core/Level/Tutorial/ITutorialView.h"
#include "Engine/Container.h"

#include <stdexcept>

namespace Core::Level::Tutorial
{
void TutorialStep2::Inject(Engine::Container& container)
{
    _view = container.TryResolve<ITutorialView>();
    _button = container.TryResolve<IGlobalUpgradesButton>();
    _screen = container.TryResolve<IGlobalUpgradesScreen>();
    _upgrades = &container.Resolve<GlobalUpgradesManager>();
}

bool TutorialStep2::CanStart() { return _upgrades->CanUpgrade(); }

void TutorialStep2::PrepareUI()
{
    if (_button != nullptr)
        _button->SetShown(false);
}

Engine::Task<> TutorialStep2::ShowTutorial()
{
    // Checked before anything is shown, so a missing part fails the step with the button still
    // hidden.
    if (_button == nullptr || _button->Button() == nullptr || _screen == nullptr)
        throw std::runtime_error("the store-wide upgrades' step needs their button and their screen");
    _button->SetShown(true);
    co_await _view->PointerTo(*_button->Button(), BUTTON_OFFSET);
    // Looked up only after the first click, when the button has had its chance to open the screen.
    Engine::Button* line = _screen->FirstLineButton();
    if (line == nullptr)
        throw std::runtime_error("the store-wide upgrades' screen has no line to buy");
    co_await _view->PointerTo(*line, LINE_OFFSET);
}
} // namespace Core::Level::Tutorial
