#pragma once

#include "Core/Level/Tutorial/ITutorialStep.h"
#include "Engine/Vector2.h"

namespace Engine
{
class Container;
} // namespace Engine

namespace Core::Level
{
class GlobalUpgradesManager;
class IGlobalUpgradesButton;
class IGlobalUpgradesScreen;
} // namespace Core::Level

namespace Core::Level::Tutorial
{
class ITutorialView;

// The store-wide upgrades: their button appears once one is affordable; open them and buy the first line.
class TutorialStep2 final : public ITutorialStep
{
public:
    static constexpr Engine::Vector2 BUTTON_OFFSET{-60.0f, 100.0f};
    static constexpr Engine::Vector2 LINE_OFFSET{-100.0f, 0.0f};

    void Inject(Engine::Container& container);

    bool CanStart() override;
    Engine::Task<> ShowTutorial() override;
    // Hides the upgrades button.
    void PrepareUI() override;

private:
    ITutorialView* _view = nullptr;
    IGlobalUpgradesButton* _button = nullptr;
    IGlobalUpgradesScreen* _screen = nullptr;
    GlobalUpgradesManager* _upgrades = nullptr;
};
} // namespace Core::Level::Tutorial
