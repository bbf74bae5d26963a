#pragma once

#include "Data/Level.h"
#include "Engine/Event.h"
#include "Engine/IInitializable.h"
#include "Engine/Task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Common
{
class AnalyticManager;
class IGameReports;
} // namespace Common

namespace Engine
{
class Application;
class Container;
class PlayerPrefs;
class Scene;
class SceneManager;
class SceneOperation;
class TaskOwner;
class TweenManager;
} // namespace Engine

namespace Core::Level
{
class ILoadingScreen;

// Which level the player is on, kept in the stored preferences so a restart resumes there, and the
// swap of one level scene for the next behind the loading screen. Lives for the whole run.
class LoadLevelManager final : public Engine::IInitializable
{
public:
    static constexpr const char* CURRENT_LEVEL_INDEX_ID = "CurrentLevelIndex";
    static constexpr int TARGET_FRAME_RATE = 60;
    // Real seconds the loading screen shows before the swap begins.
    static constexpr double SWAP_DELAY = 1.0;

    // The levels in play order (the game always has one; a container composed by hand may have
    // none and then loads nothing). Without loadOnStart, Initialize loads no level
    // (tests that open level scenes themselves).
    explicit LoadLevelManager(std::vector<Data::Level> levels, bool loadOnStart = true);
    LoadLevelManager(const LoadLevelManager&) = delete;
    LoadLevelManager& operator=(const LoadLevelManager&) = delete;
    ~LoadLevelManager() override;

    // The application, preferences, scenes, tweens and the project's routines; analytics and the
    // game reports.
    void Inject(Engine::Container& container);
    // Frame rate, the loading screen of the open scenes, the stored index, then the stored level.
    // An index the list no longer reaches becomes the last level's (logged).
    void Initialize() override;

    // Both throw std::logic_error without levels.
    const Data::Level& Current() const;
    // The level after the current one; the last level is followed by itself.
    const Data::Level& Next() const;
    std::int32_t CurrentLevelIndex() const { return _currentLevelIndex; }
    // Clamped to the list, then saved at once.
    void SetCurrentLevelIndex(std::int32_t index);
    // Writes the index and flushes the stored preferences.
    void Save();
    // Reads the index as stored (0 when absent), unclamped.
    void Load();

    // The player renovates: reports the level passed, moves the index on (saved before the swap),
    // thins the save for the new level and swaps the scenes. Ignored (logged) during a swap.
    void LoadNextLevel();
    // Shows the loading screen, unloads the current level scene, loads the current index's scene
    // and makes it active, then hides the screen. A level that cannot load is logged and the screen
    // stays up.
    Engine::Task<> LoadLevel(bool isRenovating);

    const std::vector<Data::Level>& Levels() const { return _levels; }
    // The level scene loaded last; null before the first and while a swap replaces it.
    Engine::Scene* CurrentLoadedLevel() const { return _currentLoadedLevel; }
    bool IsLoading() const { return _loading; }
    // The operations of the running (or last) swap; the unload is null when there was no level.
    const std::shared_ptr<const Engine::SceneOperation>& LoadOperation() const { return _load; }
    const std::shared_ptr<const Engine::SceneOperation>& UnloadOperation() const { return _unload; }

private:
    std::size_t ClampedIndex(std::int32_t index) const;

    std::vector<Data::Level> _levels;
    bool _loadOnStart;
    std::int32_t _currentLevelIndex = 0;
    Engine::Application* _application = nullptr;
    Engine::PlayerPrefs* _prefs = nullptr;
    Engine::SceneManager* _scenes = nullptr;
    Engine::TweenManager* _tweens = nullptr;
    Engine::TaskOwner* _tasks = nullptr;
    Common::AnalyticManager* _analytics = nullptr;
    Common::IGameReports* _reports = nullptr;
    ILoadingScreen* _loadingScreen = nullptr;
    Engine::Scene* _currentLoadedLevel = nullptr;
    Engine::Subscription _sceneLoaded;
    std::shared_ptr<const Engine::SceneOperation> _load;
    std::shared_ptr<const Engine::SceneOperation> _unload;
    bool _loading = false;
};
} // namespace Core::Level
