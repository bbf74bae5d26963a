/*
 * Holds the pointer on the visiting investor until the Hided event, or finishes without one when
 * no visit is possible. CanStart and ShowTutorial both ask InvestorCanCome, and Figure relies on
 * that check because it uses _investor without a null test.
 */
#include "Core/Level/Tutorial/TutorialStep3.h"

#include "Common/AD.h"
#include "Core/Level/GlobalUpgradesManager.h"
#include "Core/Level/InvestorManager.h"
#include "Core/Level/InvestorView.h"
#include "Core/Level/Tutorial/ITutorialView.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Wait.h"

namespace Core::Level::Tutorial
{
void TutorialStep3::Inject(Engine::Container& container)
{
    _view = container.TryResolve<ITutorialView>();
    _investor = container.TryResolve<InvestorManager>();
    _upgrades = &container.Resolve<GlobalUpgradesManager>();
}

bool TutorialStep3::InvestorCanCome() const
{
    return _investor != nullptr && _investor->View() != nullptr && Common::AD::HasRewarded();
}

InvestorView* TutorialStep3::Figure() const
{
    InvestorView* view = _investor->View();
    return view != nullptr && view->Owner().ActiveInHierarchy() ? view : nullptr;
}

bool TutorialStep3::CanStart()
{
    // While a visit is possible, a bought upgrade does not start the step; only a figure in the
    // shop does.
    if (InvestorCanCome())
        return Figure() != nullptr;
    return _upgrades->AnyUpgraded();
}

Engine::Task<> TutorialStep3::ShowTutorial()
{
    // Asked again because CanStart may have passed on the upgrade alone, with no figure to follow.
    InvestorView* figure = InvestorCanCome() ? Figure() : nullptr;
    if (figure == nullptr)
    {
        Engine::Log::Info("No rewarded advertisement can come, so neither can the investor: its tutorial step "
                          "counts as done with the first store-wide upgrade");
        co_return;
    }
    _view->Follow(figure->GetTransform());
    // Cleared before subscribing, so the wait below ends only on a departure from now on.
    _seen = false;
    _hided = _investor->Hided.SubscribeScoped(
        [this]
        {
            _hided.Reset();
            _seen = true;
        });
    co_await Engine::WaitUntil([this] { return _seen; });
    _view->UnFollow();
}
} // namespace Core::Level::Tutorial
