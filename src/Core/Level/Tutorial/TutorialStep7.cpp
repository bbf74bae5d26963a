/*
 * Sends the player to the renovate button once RenovateManager allows a renovation; the step ends
 * when the awaited pointer does.
 */
#include "Core/Level/Tutorial/TutorialStep7.h"

#include "Core/Level/IRenovateButton.h"
#include "Core/Level/RenovateManager.h"
#include "Core/Level/Tutorial/ITutorialView.h"
#include "Engine/Container.h"

#include <stdexcept>

namespace Core::Level::Tutorial
{
void TutorialStep7::Inject(Engine::Container& container)
{
    _view = container.TryResolve<ITutorialView>();
    _button = container.TryResolve<IRenovateButton>();
    _renovate = &container.Resolve<RenovateManager>();
}

bool TutorialStep7::CanStart() { return _renovate->CanRenovate(); }

Engine::Task<> TutorialStep7::ShowTutorial()
{
    // The button's holder and the button inside it are tested separately, and the throw comes
    // before anything is shown.
    if (_button == nullptr || _button->Button() == nullptr)
        throw std::runtime_error("the renovation's step needs the renovate button");
    // Shown first, so the pointer has a visible target.
    _button->SetShown(true);
    co_await _view->PointerTo(*_button->Button(), BUTTON_OFFSET);
}
} // namespace Core::Level::Tutorial
