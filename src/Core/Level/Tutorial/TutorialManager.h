#pragma once

#include "Core/Level/ITipsPermission.h"
#include "Data/ISavable.h"
#include "Data/SaveRecord.h"
#include "Engine/Event.h"
#include "Engine/IDisposable.h"
#include "Engine/IInitializable.h"
#include "Engine/ITickable.h"
#include "Engine/Task.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

namespace Engine
{
class Clock;
class Container;
class TaskOwner;
} // namespace Engine

namespace Core::Level
{
class BoxView;
class LoadLevelManager;
class SaveManager;
} // namespace Core::Level

namespace Core::Level::Tutorial
{
class ITutorialStep;
class ITutorialView;

// The tutorial's sequence: it starts the next step when that step says its moment has come, runs
// it to its end and counts the steps finished, in the save, across levels. On the first level it
// also points at the first boxes that appear while no step runs.
class TutorialManager final : public Engine::IInitializable,
                              public Engine::ITickable,
                              public Engine::IDisposable,
                              public Data::ISavable,
                              public ITipsPermission
{
public:
    static constexpr std::string_view SAVE_KEY = "Core.Level.Tutorial.TutorialManager";
    // Seconds of game time after the level starts before any step may.
    static constexpr double START_DELAY = 0.1;
    // How many boxes the first level points at.
    static constexpr std::int32_t BOXES_TO_POINT = 3;
    // Tips wait until this many steps are done.
    static constexpr std::int32_t STEPS_BEFORE_TIPS = 4;

    class SaveData final : public Data::SaveRecord<SaveData>
    {
    public:
        static constexpr std::string_view TYPE = "Core.Level.Tutorial.TutorialManager+SaveData, Core";

        std::int32_t CurrentStep = 0;
        std::int32_t BoxesLeft = 0;

        static constexpr auto Fields()
        {
            return std::tuple{Data::Field("CurrentStep", &SaveData::CurrentStep),
                              Data::Field("BoxesLeft", &SaveData::BoxesLeft)};
        }
    };

    TutorialManager() = default;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // The level loader, the save manager, the pointer (a level whose screens lack it has no tutorial), every
    // step bound in the level in binding order, the game clock and the level's routines.
    void Inject(Engine::Container& container);
    // Hides what the steps still to come will reveal; arms the box pointer on the first level. A save without a
    // tutorial record was written before the tutorial existed: the tutorial counts as seen.
    void Initialize() override;
    // Starts the next step when nothing runs, the start delay is over and the step may start.
    void Tick() override;
    void Dispose() override;

    // Once the first four steps are done; always in a level without a tutorial.
    bool TipsAllowed() const override { return _view == nullptr || _currentStep >= STEPS_BEFORE_TIPS; }
    // The index of the next step to run: the number of steps finished.
    std::int32_t CurrentStep() const { return _currentStep; }
    std::int32_t BoxesLeft() const { return _boxesLeft; }
    std::size_t StepsCount() const { return _steps.size(); }
    bool IsFinished() const { return _currentStep >= static_cast<std::int32_t>(_steps.size()); }
    // A step's routine runs, or one failed and the tutorial waits for the next level.
    bool InProgress() const { return _tutorialInProgress; }

    // Raised with the index of each step as it ends.
    Engine::Event<std::int32_t> StepFinished;

    std::unique_ptr<Data::ISaveData> Serialize() const override;
    // Takes both fields; a step below 0, which no game writes, counts as 0.
    void Deserialize(const Data::ISaveData* saveData) override;
    // The tutorial goes on in the next shop where it stopped.
    bool IsClearable() const override { return false; }
    std::string_view SaveKey() const override { return SAVE_KEY; }

private:
    Engine::Task<> RunStep(ITutorialStep& step);
    void OnBoxCreated(BoxView& box);
    void OnBoxClicked();

    LoadLevelManager* _loadLevelManager = nullptr;
    ITutorialView* _view = nullptr;
    std::vector<ITutorialStep*> _steps;
    const SaveManager* _save = nullptr;
    std::int32_t _currentStep = 0;
    std::int32_t _boxesLeft = BOXES_TO_POINT;
    bool _restored = false;
    double _startTime = 0.0;
    bool _tutorialInProgress = false;
    const Engine::Clock* _clock = nullptr;
    Engine::TaskOwner* _tasks = nullptr;
    Engine::Subscription _boxCreated;
    Engine::Subscription _boxClicked;
};
} // namespace Core::Level::Tutorial
