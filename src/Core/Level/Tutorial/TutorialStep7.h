#pragma once

#include "Core/Level/Tutorial/ITutorialStep.h"
#include "Engine/Vector2.h"

namespace Engine
{
class Container;
} // namespace Engine

namespace Core::Level
{
class IRenovateButton;
class RenovateManager;
} // namespace Core::Level

namespace Core::Level::Tutorial
{
class ITutorialView;

// Renovation: once it can be paid, tap the renovate button (whether to renovate is the player's).
class TutorialStep7 final : public ITutorialStep
{
public:
    static constexpr Engine::Vector2 BUTTON_OFFSET{60.0f, 100.0f};

    void Inject(Engine::Container& container);

    bool CanStart() override;
    Engine::Task<> ShowTutorial() override;
    void PrepareUI() override {}

private:
    ITutorialView* _view = nullptr;
    IRenovateButton* _button = nullptr;
    RenovateManager* _renovate = nullptr;
};
} // namespace Core::Level::Tutorial
