/*
 * Hides two boost buttons at level start and shows them again once the first machine reaches the
 * required level, with SetShown doing both and skipping a button the level lacks.
 */
#include "Core/Level/Tutorial/TutorialStep4.h"

#include "Core/Level/ICashierBoostButton.h"
#include "Core/Level/IMachinesBoostButton.h"
#include "Core/Level/Machine.h"
#include "Core/Level/MachineUpgradeController.h"
#include "Core/Level/MachinesManager.h"
#include "Engine/Container.h"

namespace Core::Level::Tutorial
{
void TutorialStep4::Inject(Engine::Container& container)
{
    _cashierBoost = container.TryResolve<ICashierBoostButton>();
    _machinesBoost = container.TryResolve<IMachinesBoostButton>();
    _machines = &container.Resolve<MachinesManager>();
}

void TutorialStep4::Initialize()
{
    if (!_machines->Machines().empty())
        _firstMachine = _machines->Machines().front().get();
}

bool TutorialStep4::CanStart()
{
    // At level 9 the step still waits, at 10 it may start; a level without machines never starts
    // it.
    return _firstMachine != nullptr && _firstMachine->Upgrades().Level() >= FIRST_MACHINE_LEVEL;
}

Engine::Task<> TutorialStep4::ShowTutorial()
{
    SetShown(true);
    // Nothing is awaited, so RunStep can count the step as finished straight away.
    co_return;
}

void TutorialStep4::PrepareUI() { SetShown(false); }

void TutorialStep4::SetShown(bool shown)
{
    if (_cashierBoost != nullptr)
        _cashierBoost->SetShown(shown);
    if (_machinesBoost != nullptr)
        _machinesBoost->SetShown(shown);
}
} // namespace Core::Level::Tutorial
