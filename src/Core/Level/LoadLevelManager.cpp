/*
 * Keeps the player's place in the list of levels and swaps one level scene for another behind a
 * loading screen. Inject must run before Initialize, which reads the stored index, brings it into
 * range and starts the LoadLevel coroutine when loading on start is wanted. LoadNextLevel moves
 * the index on and starts the same coroutine, which picks its scene from that index. The _loading
 * flag spans the swap and makes LoadNextLevel refuse a second one.
 */
#include "Core/Level/LoadLevelManager.h"

#include "Common/AnalyticManager.h"
#include "Common/IGameReports.h"
#include "Core/Level/ILoadingScreen.h"
#include "Core/Level/SaveManager.h"
#include "Engine/Application.h"
#include "Engine/Container.h"
#include "Engine/Log.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneOperation.h"
#include "Engine/TaskOwner.h"
#include "Engine/TweenManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Core::Level
{
LoadLevelManager::LoadLevelManager(std::vector<Data::Level> levels, bool loadOnStart)
    : _levels(std::move(levels)), _loadOnStart(loadOnStart)
{
}

LoadLevelManager::~LoadLevelManager() = default;

// Keeps addresses only and owns none of these objects, so they must outlive the manager; the other
// methods use them without a null check.
void LoadLevelManager::Inject(Engine::Container& container)
{
    _application = &container.Resolve<Engine::Application>();
    _prefs = &container.Resolve<Engine::PlayerPrefs>();
    _scenes = &container.Resolve<Engine::SceneManager>();
    _tweens = &container.Resolve<Engine::TweenManager>();
    _tasks = &container.Resolve<Engine::TaskOwner>();
    _analytics = &container.Resolve<Common::AnalyticManager>();
    _reports = &container.Resolve<Common::IGameReports>();
}

void LoadLevelManager::Initialize()
{
    _application->SetTargetFrameRate(TARGET_FRAME_RATE);
    _loadingScreen = _scenes->FindObjectOfType<ILoadingScreen>(true);
    if (_loadingScreen != nullptr)
        _loadingScreen->SetTweenManager(_tweens);
    Load();
    // Without levels the stored index stays as read, since there is no range to clamp it to.
    if (_levels.empty())
    {
        if (_loadOnStart)
            Engine::Log::Error("LoadLevelManager: there are no levels to load");
        return;
    }
    // The cast turns a negative index into a huge unsigned value, so it differs from its clamped 0
    // just as an index past the end differs from the last one. With 5 levels, a stored 7 becomes 4
    // and a stored -1 becomes 0.
    if (static_cast<std::size_t>(_currentLevelIndex) != ClampedIndex(_currentLevelIndex))
    {
        const std::int32_t stored = _currentLevelIndex;
        SetCurrentLevelIndex(static_cast<std::int32_t>(ClampedIndex(stored)));
        Engine::Log::Warning("LoadLevelManager: stored level index " + std::to_string(stored) + " is outside the " +
                             std::to_string(_levels.size()) + " levels; starting level " +
                             std::to_string(_currentLevelIndex) + " ('" + Current().SceneName + "')");
    }
    if (_loadOnStart)
        _tasks->Start(LoadLevel(false));
}

std::size_t LoadLevelManager::ClampedIndex(std::int32_t index) const
{
    // An empty list must leave here: std::clamp is undefined when its upper bound, then -1, lies
    // below its lower one.
    if (_levels.empty())
        return 0;
    return static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(_levels.size()) - 1));
}

const Data::Level& LoadLevelManager::Current() const
{
    if (_levels.empty())
        throw std::logic_error("LoadLevelManager: there are no levels");
    return _levels[ClampedIndex(_currentLevelIndex)];
}

const Data::Level& LoadLevelManager::Next() const
{
    if (_levels.empty())
        throw std::logic_error("LoadLevelManager: there are no levels");
    // Clamped twice: first to the level Current would give, then after the step. With 3 levels,
    // index 1 gives 2, and index 2 steps to 3 and comes back to 2.
    return _levels[ClampedIndex(static_cast<std::int32_t>(ClampedIndex(_currentLevelIndex)) + 1)];
}

void LoadLevelManager::SetCurrentLevelIndex(std::int32_t index)
{
    _currentLevelIndex = static_cast<std::int32_t>(ClampedIndex(index));
    Save();
}

void LoadLevelManager::Save()
{
    _prefs->SetInt(CURRENT_LEVEL_INDEX_ID, _currentLevelIndex);
    _prefs->Save();
}

void LoadLevelManager::Load() { _currentLevelIndex = _prefs->GetInt(CURRENT_LEVEL_INDEX_ID, 0); }

void LoadLevelManager::LoadNextLevel()
{
    if (_levels.empty())
    {
        Engine::Log::Error("LoadLevelManager: there are no levels to move on to");
        return;
    }
    if (_loading)
    {
        // A second confirmation during the swap would skip a level.
        Engine::Log::Warning("LoadLevelManager: a level is loading already; the next level waits for it");
        return;
    }
    // Reported before the index moves, because Current would name the next level afterwards.
    _analytics->LevelPassed(Current().SceneName);
    _reports->OnGameFinished(true, 0);
    // On the last level the clamp leaves the index as it was, so that level is loaded again.
    SetCurrentLevelIndex(_currentLevelIndex + 1);
    SaveManager::ClearSaveOnStartNewLevel();
    _tasks->Start(LoadLevel(true));
}

Engine::Task<> LoadLevelManager::LoadLevel(bool isRenovating)
{
    _loading = true;
    // The pause before a swap covers the level being left; the first start leaves none, so its
    // loading screen is there at once and the level loads straight away.
    const bool swapping = isRenovating || (_currentLoadedLevel != nullptr && _scenes->IsOpen(*_currentLoadedLevel));
    if (_loadingScreen != nullptr)
        _loadingScreen->Show(isRenovating, !swapping);
    else
        Engine::Log::Warning("LoadLevelManager: no LoadingUI in the open scenes; the level loads unseen");
    // Real time: a paused game clock must not hold the player on the loading screen.
    if (swapping)
        co_await Engine::DelayUnscaled(SWAP_DELAY);

    std::shared_ptr<Engine::SceneOperation> unload;
    // Stays null when no level scene is open, which the wait below counts as already unloaded.
    if (_currentLoadedLevel != nullptr && _scenes->IsOpen(*_currentLoadedLevel))
        unload = _scenes->UnloadSceneAsync(*_currentLoadedLevel);
    // Cleared as soon as the unload is asked for, so CurrentLoadedLevel doesn't hand out a scene
    // that is going away.
    _currentLoadedLevel = nullptr;

    // A copy, so that the scene asked for, the handler's filter and the error text agree even if
    // the index changes during the wait.
    const Data::Level level = Current();
    // Subscribed before the load is requested, so the event cannot be missed; the name check
    // passes over other scenes that load meanwhile.
    _sceneLoaded = _scenes->SceneLoaded.SubscribeScoped(
        [this, name = level.SceneName](Engine::Scene& scene)
        {
            if (scene.Name() != name)
                return;
            _currentLoadedLevel = &scene;
            _scenes->SetActiveScene(scene);
            // Last: it lets go of this handler.
            _sceneLoaded.Reset();
        });
    std::shared_ptr<Engine::SceneOperation> load = _scenes->LoadSceneAsync(level.SceneName);
    _load = load;
    _unload = unload;
    if (_loadingScreen != nullptr)
        _loadingScreen->SetOperations(load, unload);

    // Both operations must end before the screen hides. The references stay valid because the
    // locals live in the coroutine's frame while it is suspended.
    co_await Engine::WaitUntil([&load, &unload] { return load->IsDone() && (unload == nullptr || unload->IsDone()); });
    // Cleared ahead of the failure check, so a failed load doesn't block later calls to
    // LoadNextLevel.
    _loading = false;
    if (load->Failed())
    {
        // The handler may still be waiting after a failure; left in place, it would react to a
        // later scene of the same name.
        _sceneLoaded.Reset();
        // The loading screen stays: there is no level to show beneath it.
        Engine::Log::Error("LoadLevelManager: level '" + level.Name + "' (scene '" + level.SceneName +
                           "') could not be loaded: " + load->Error());
        co_return;
    }
    if (_loadingScreen != nullptr)
        _loadingScreen->Hide();
}
} // namespace Core::Level
