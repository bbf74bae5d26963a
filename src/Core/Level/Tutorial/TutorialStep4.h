#pragma once

#include "Core/Level/Tutorial/ITutorialStep.h"
#include "Engine/IInitializable.h"

#include <cstdint>

namespace Engine
{
class Container;
} // namespace Engine

namespace Core::Level
{
class ICashierBoostButton;
class IMachinesBoostButton;
class Machine;
class MachinesManager;
} // namespace Core::Level

namespace Core::Level::Tutorial
{
// The cashier and machines boosts: their buttons stay back until the first machine has grown, then
// appear. Nothing to tap. The boosts' own offers show and hide them too; whatever came last holds.
class TutorialStep4 final : public ITutorialStep, public Engine::IInitializable
{
public:
    // The first machine's level from which the step starts.
    static constexpr std::int32_t FIRST_MACHINE_LEVEL = 10;

    void Inject(Engine::Container& container);
    // Takes the level's first machine.
    void Initialize() override;

    bool CanStart() override;
    // Shows both buttons and ends at once.
    Engine::Task<> ShowTutorial() override;
    // Hides both buttons.
    void PrepareUI() override;

private:
    void SetShown(bool shown);

    ICashierBoostButton* _cashierBoost = nullptr;
    IMachinesBoostButton* _machinesBoost = nullptr;
    MachinesManager* _machines = nullptr;
    Machine* _firstMachine = nullptr;
};
} // namespace Core::Level::Tutorial
