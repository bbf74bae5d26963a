/*
 * Walks the player through two upgrades of one machine, with a box to open in between.
 * ShowTutorial awaits each action in turn, and OpenPanelAndUpgrade serves both upgrades by moving
 * the pointer from the machine to the panel's button. Exceptions thrown here end up in the
 * manager's RunStep, which stops the tutorial for this level.
 */
#include "Core/Level/Tutorial/TutorialStep1.h"

#include "Core/Level/BoxView.h"
#include "Core/Level/IMachinePanel.h"
#include "Core/Level/Machine.h"
#include "Core/Level/MachineUpgradeController.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/Tutorial/ITutorialView.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Wait.h"

#include <stdexcept>

namespace Core::Level::Tutorial
{
void TutorialStep1::Inject(Engine::Container& container)
{
    _view = container.TryResolve<ITutorialView>();
    _panel = container.TryResolve<IMachinePanel>();
    _machines = &container.Resolve<MachinesManager>();
}

void TutorialStep1::Initialize()
{
    // The machines must exist by now, as the list is read only once; if it is empty, ShowTutorial
    // throws.
    if (!_machines->Machines().empty())
        _firstMachine = _machines->Machines().front().get();
}

Engine::Task<> TutorialStep1::ShowTutorial()
{
    if (_firstMachine == nullptr || _panel == nullptr)
        throw std::runtime_error("the first machine's step needs a machine and the machine panel");
    Machine& machine = *_firstMachine;
    co_await OpenPanelAndUpgrade();

    // On a new game that tap unlocked the machine, and a box stands over its first slot.
    if (BoxView* box = machine.View().Owner().GetScene().FindComponent<BoxView>(false))
    {
        _view->Follow(box->GetTransform());
        // The box counts as opened once its object is no longer active in the scene.
        co_await Engine::WaitWhile([box] { return box->Owner().ActiveInHierarchy(); });
        _view->UnFollow();
    }
    else
    {
        // A machine unlocked before a restart comes back without its box: nothing to open.
        Engine::Log::Info("The first machine's step finds no box after the first upgrade and goes on without");
    }

    // The first upgrade may have spent the money, so the pointer stays away until another one is
    // possible.
    co_await Engine::WaitUntil([&machine] { return machine.Upgrades().CanUpgrade(); });
    co_await OpenPanelAndUpgrade();
}

Engine::Task<> TutorialStep1::OpenPanelAndUpgrade()
{
    _view->Follow(_firstMachine->ViewTransform());
    co_await Engine::WaitUntil([this] { return _panel->IsShown(); });
    _view->UnFollow();
    // Asked for only after the panel is shown, and anew for each of the two upgrades.
    Engine::Button* upgrade = _panel->UpgradeButton();
    if (upgrade == nullptr)
        throw std::runtime_error("the machine panel has no upgrade button");
    co_await _view->PointerTo(*upgrade, {0.0f, BUTTON_OFFSET_Y});
}
} // namespace Core::Level::Tutorial
