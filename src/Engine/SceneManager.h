#pragma once

#include "Engine/Event.h"
#include "Engine/FrameTime.h"
#include "Engine/Scene.h"
#include "Engine/SceneOperation.h"
#include "Engine/TemplateLibrary.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class ComponentRegistry;

// The open scenes of the game. Loads scenes from scene files additively, a few objects per frame,
// unloads them, keeps the active scene, and runs the behaviours of every open scene each frame.
// Scene files are <assets>/scenes/<name>.json and templates <assets>/templates/<name>.json.
class SceneManager
{
public:
    static constexpr std::size_t DEFAULT_OBJECTS_PER_FRAME = 64;

    SceneManager(std::filesystem::path assetsFolder, const ComponentRegistry& registry);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    // Loading and unloading. A broken file fails its operation (with LoadFailed); nothing throws.
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string name);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);
    // Loads at once; throws a SceneFileError for a broken file.
    Scene& LoadScene(const std::string& name);
    // A new empty open scene (the start scene, one built by code).
    Scene& CreateScene(std::string name);
    // Builds a scene file without opening or waking it: the error, or nothing when it is sound.
    std::optional<std::string> CheckScene(const std::string& name);
    void SetObjectsPerFrame(std::size_t count) { _objectsPerFrame = count > 0 ? count : 1; }

    // A scene has opened; its objects are awake.
    Event<Scene&> SceneLoaded;
    // A scene is about to be destroyed; it is no longer open.
    Event<Scene&> SceneUnloading;
    // A load failed; the text names the file, the place in it and what is wrong.
    Event<const std::string&> LoadFailed;

    // Open scenes, in the order they opened. New objects belong in the active one.
    Scene* ActiveScene() const { return _active; }
    // Throws std::invalid_argument for a scene that is not open.
    void SetActiveScene(Scene& scene);
    std::size_t SceneCount() const { return _scenes.size(); }
    Scene& GetSceneAt(std::size_t index) const { return *_scenes.at(index).Owned; }
    Scene* GetSceneByName(std::string_view name) const;
    bool IsOpen(const Scene& scene) const;

    // Searches every open scene, in order.
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const
    {
        for (const auto& open : _scenes)
            if (T* found = open.Owned->FindComponent<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <typename T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const
    {
        for (const auto& open : _scenes)
            open.Owned->GetComponentsInScene(out, includeInactive);
    }

    TemplateLibrary& Templates() { return _templates; }
    // The folder the scenes and templates are read from, where the game's other data files live too.
    const std::filesystem::path& AssetsFolder() const { return _assetsFolder; }

    // Advances the running operations one step each, then calls the behaviours of every open scene.
    void Update(const FrameTime& frame);

private:
    struct OpenScene
    {
        std::unique_ptr<Scene> Owned;
        bool Unloading = false;
    };
    struct Job;

    std::string SceneFile(const std::string& name) const;
    // One step of a job; throws on a broken file. Returns whether the job has ended.
    bool Advance(Job& job, std::size_t budget);
    bool AdvanceLoad(Job& job, std::size_t budget);
    bool AdvanceUnload(Job& job);
    void Open(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> Close(Scene& scene);

    std::filesystem::path _assetsFolder;
    std::filesystem::path _scenesFolder;
    const ComponentRegistry& _registry;
    TemplateLibrary _templates;
    std::vector<OpenScene> _scenes;
    Scene* _active = nullptr;
    std::vector<std::unique_ptr<Job>> _jobs;
    std::size_t _objectsPerFrame = DEFAULT_OBJECTS_PER_FRAME;
};
} // namespace Engine
