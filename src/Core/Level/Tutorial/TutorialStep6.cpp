#include "Core/Level/Tutorial/TutorialStep6.h"

#include "Core/Level/TipsManager.h"
#include "Core/Level/Tutorial/ITutorialView.h"
#include "Engine/Container.h"
#include "Engine/Wait.h"

namespace Core::Level::Tutorial
{
void TutorialStep6::Inject(Engine::Container& container)
{
    _view = container.TryResolve<ITutorialView>();
    _tips = &container.Resolve<TipsManager>();
}

void TutorialStep6::Initialize()
{
    // A level without the pointer has no tutorial, and its tips are left alone.
    if (_view == nullptr)
        return;
    _tipsLeft = _tips->TipsLeft.SubscribeScoped(
        [this](Engine::Transform& pile)
        {
            _tips->ForceTipsFromTutorial = false;
            _tipsLeft.Reset();
            _pile = &pile;
        });
}

bool TutorialStep6::CanStart()
{
    if (!_tips->ForceTipsFromTutorial && !_once)
    {
        _tips->ForceTipsFromTutorial = true;
        _once = true;
    }
    return _pile != nullptr;
}

Engine::Task<> TutorialStep6::ShowTutorial()
{
    _view->Follow(*_pile);
    // Any pile collected will do, not only the one pointed at.
    _collected = false;
    _tipsClicked = _tips->TipsClicked.SubscribeScoped(
        [this]
        {
            _tipsClicked.Reset();
            _collected = true;
        });
    co_await Engine::WaitUntil([this] { return _collected; });
    _view->UnFollow();
}
} // namespace Core::Level::Tutorial
