#pragma once

#include "Core/Level/Tutorial/ITutorialStep.h"
#include "Engine/Event.h"
#include "Engine/IInitializable.h"

namespace Engine
{
class Container;
class Transform;
} // namespace Engine

namespace Core::Level
{
class TipsManager;
} // namespace Core::Level

namespace Core::Level::Tutorial
{
class ITutorialView;

// Tips: the next customer to leave is made to tip, and the player collects a pile.
class TutorialStep6 final : public ITutorialStep, public Engine::IInitializable
{
public:
    void Inject(Engine::Container& container);
    // Every level start: keeps the first pile left in this level, and stops forcing tips then.
    void Initialize() override;

    // Forces tips once per level, then waits for a pile.
    bool CanStart() override;
    Engine::Task<> ShowTutorial() override;
    void PrepareUI() override {}

private:
    ITutorialView* _view = nullptr;
    TipsManager* _tips = nullptr;
    Engine::Transform* _pile = nullptr;
    bool _once = false;
    bool _collected = false;
    Engine::Subscription _tipsLeft;
    Engine::Subscription _tipsClicked;
};
} // namespace Core::Level::Tutorial
