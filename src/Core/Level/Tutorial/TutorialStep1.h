#pragma once

#include "Core/Level/Tutorial/ITutorialStep.h"
#include "Engine/IInitializable.h"

namespace Engine
{
class Container;
} // namespace Engine

namespace Core::Level
{
class IMachinePanel;
class Machine;
class MachinesManager;
} // namespace Core::Level

namespace Core::Level::Tutorial
{
class ITutorialView;

// The first machine: open its panel, unlock it, open the box it brings, and once the money is
// there, open the panel again and upgrade.
class TutorialStep1 final : public ITutorialStep, public Engine::IInitializable
{
public:
    static constexpr float BUTTON_OFFSET_Y = 50.0f;

    void Inject(Engine::Container& container);
    // Takes the level's first machine.
    void Initialize() override;

    bool CanStart() override { return true; }
    Engine::Task<> ShowTutorial() override;
    void PrepareUI() override {}

private:
    Engine::Task<> OpenPanelAndUpgrade();

    ITutorialView* _view = nullptr;
    IMachinePanel* _panel = nullptr;
    MachinesManager* _machines = nullptr;
    Machine* _firstMachine = nullptr;
};
} // namespace Core::Level::Tutorial
