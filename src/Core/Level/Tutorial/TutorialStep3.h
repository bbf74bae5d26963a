#pragma once

#include "Core/Level/Tutorial/ITutorialStep.h"
#include "Engine/Event.h"

namespace Engine
{
class Container;
} // namespace Engine

namespace Core::Level
{
class GlobalUpgradesManager;
class InvestorManager;
class InvestorView;
} // namespace Core::Level

namespace Core::Level::Tutorial
{
class ITutorialView;

// The investor: the pointer stays on the figure until it leaves. The investor only comes while a
// rewarded advertisement can be shown; with none ever coming (the ads off), the step counts as
// done once a store-wide upgrade is bought, so the tutorial and the tips go on.
class TutorialStep3 final : public ITutorialStep
{
public:
    void Inject(Engine::Container& container);

    bool CanStart() override;
    Engine::Task<> ShowTutorial() override;
    void PrepareUI() override {}

private:
    bool InvestorCanCome() const;
    // The figure while it stands in the shop; null while away.
    InvestorView* Figure() const;

    ITutorialView* _view = nullptr;
    InvestorManager* _investor = nullptr;
    GlobalUpgradesManager* _upgrades = nullptr;
    bool _seen = false;
    Engine::Subscription _hided;
};
} // namespace Core::Level::Tutorial
