/*
 * Polls the next step's trigger and runs one step at a time as a coroutine, with _currentStep as
 * both the next index and the saved progress. Saved data has to be restored before Initialize,
 * which uses _restored to recognise a save without a tutorial record. The _tutorialInProgress flag
 * set by RunStep holds back both Tick and the box pointer.
 */
#include "Core/Level/Tutorial/TutorialManager.h"

#include "Core/Level/Box.h"
#include "Core/Level/BoxView.h"
#include "Core/Level/LoadLevelManager.h"
#include "Core/Level/SaveManager.h"
#include "Core/Level/Tutorial/ITutorialStep.h"
#include "Core/Level/Tutorial/ITutorialView.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/Clock.h"
#include "Engine/Container.h"
#include "Engine/Log.h"
#include "Engine/TaskOwner.h"

#include <algorithm>
#include <string>

namespace Core::Level::Tutorial
{
namespace
{
const Data::SaveDataRegistry::Registration<TutorialManager::SaveData> REGISTERED;
} // namespace

void TutorialManager::Inject(Engine::Container& container)
{
    _loadLevelManager = container.TryResolve<LoadLevelManager>();
    _view = container.TryResolve<ITutorialView>();
    _steps = container.ResolveAll<ITutorialStep>();
    _save = container.TryResolve<SaveManager>();
    _clock = &container.Resolve<Engine::Clock>();
    _tasks = &container.Resolve<Engine::TaskOwner>();
}

void TutorialManager::Initialize()
{
    _startTime = _clock->Time();
    // A level whose screens have no pointer has no tutorial: it hides nothing.
    if (_view == nullptr)
        return;
    if (!_restored && _save != nullptr && _save->RestoredASave())
    {
        // With four steps this stores 4, so the loop below prepares nothing and IsFinished is true
        // from the first Tick.
        _currentStep = static_cast<std::int32_t>(_steps.size());
        Engine::Log::Info("The save comes from before the tutorial: the player knows the shop, so no step is shown");
    }
    for (std::size_t i = static_cast<std::size_t>(_currentStep); i < _steps.size(); ++i)
        _steps[i]->PrepareUI();
    // Only the box pointer is limited to the first level; the steps above are prepared on later
    // levels too. Without a loader the level is treated as the first.
    if (_loadLevelManager != nullptr && _loadLevelManager->CurrentLevelIndex() > 0)
        return;
    _boxCreated = Box::Created().SubscribeScoped([this](BoxView& box) { OnBoxCreated(box); });
    _boxesLeft = BOXES_TO_POINT;
}

void TutorialManager::Tick()
{
    if (_tutorialInProgress || _view == nullptr || IsFinished())
        return;
    if (!_clock->HasReached(_startTime + START_DELAY))
        return;
    ITutorialStep& step = *_steps[static_cast<std::size_t>(_currentStep)];
    if (!step.CanStart())
        return;
    _tasks->Start(RunStep(step));
}

Engine::Task<> TutorialManager::RunStep(ITutorialStep& step)
{
    _tutorialInProgress = true;
    const std::int32_t index = _currentStep;
    bool failed = true;
    std::string failure = "unknown error";
    try
    {
        co_await step.ShowTutorial();
        failed = false;
    }
    catch (const std::exception& error)
    {
        failure = error.what();
    }
    catch (...)
    {
    }
    // _tutorialInProgress stays true here, which keeps Tick from starting the same step again, and
    // _currentStep stays put, so the save still names the failed step.
    if (failed)
    {
        // The tutorial stops here for this level; the stored step is tried again from its start next time.
        Engine::Log::Error("The tutorial's step " + std::to_string(index) +
                           " failed and waits for the next level: " + failure);
        co_return;
    }
    _tutorialInProgress = false;
    // Advanced before the event, so a listener that reads CurrentStep sees the new count: when
    // step 0 ends, it is 1 and the event carries 0.
    _currentStep = index + 1;
    StepFinished.Raise(index);
}

void TutorialManager::OnBoxCreated(BoxView& box)
{
    // A running step may be pointing at this very box.
    if (_tutorialInProgress)
        return;
    // Counting from 3, three boxes are pointed at and the next one created only drops the
    // subscription. Boxes that appear during a step are not counted.
    if (_boxesLeft <= 0)
    {
        _boxCreated.Reset();
        return;
    }
    --_boxesLeft;
    _view->Follow(box.GetTransform());
    // The click does not say which box was tapped, so a tap on any box takes the pointer away.
    _boxClicked = Box::Clicked().SubscribeScoped([this] { OnBoxClicked(); });
}

void TutorialManager::OnBoxClicked()
{
    _boxClicked.Reset();
    _view->UnFollow();
}

void TutorialManager::Dispose()
{
    // Both notifications are shared by every box and outlive the level.
    _boxCreated.Reset();
    _boxClicked.Reset();
}

std::unique_ptr<Data::ISaveData> TutorialManager::Serialize() const
{
    auto record = std::make_unique<SaveData>();
    record->CurrentStep = _currentStep;
    record->BoxesLeft = _boxesLeft;
    return record;
}

void TutorialManager::Deserialize(const Data::ISaveData* saveData)
{
    // A null record or one of another type leaves _restored false and the defaults in place.
    if (const auto* record = dynamic_cast<const SaveData*>(saveData))
    {
        _restored = true;
        // A negative step would pass the IsFinished check and then index _steps out of range in
        // Tick.
        _currentStep = std::max(record->CurrentStep, 0);
        _boxesLeft = record->BoxesLeft;
    }
}
} // namespace Core::Level::Tutorial
