#pragma once

#include "Engine/Event.h"

#include <string>

namespace Engine
{
class Scene;

// A scene load or unload that runs over several frames; a loading screen polls its progress.
class SceneOperation
{
public:
    enum class Kind
    {
        Load,
        Unload
    };

    SceneOperation(Kind kind, std::string sceneName) : _kind(kind), _sceneName(std::move(sceneName)) {}
    SceneOperation(const SceneOperation&) = delete;
    SceneOperation& operator=(const SceneOperation&) = delete;

    Kind GetKind() const { return _kind; }
    const std::string& SceneName() const { return _sceneName; }

    // 0 to 1. A load reports at most 0.9 until its scene is activated, then 1.
    float Progress() const { return _progress; }
    // Ended, successfully or not.
    bool IsDone() const { return _done; }
    bool Failed() const { return !_error.empty(); }
    // What went wrong, naming the file and the place in it; empty on success.
    const std::string& Error() const { return _error; }
    // The scene a finished load opened; null otherwise. Valid while that scene is open.
    Scene* GetScene() const { return _scene; }

    // Raised once, when the operation ends.
    Event<> Completed;

private:
    friend class SceneManager;

    void SetProgress(float progress) { _progress = progress; }
    void Finish(Scene* scene);
    void Fail(std::string error);

    Kind _kind;
    std::string _sceneName;
    float _progress = 0.0f;
    bool _done = false;
    std::string _error;
    Scene* _scene = nullptr;
};
} // namespace Engine
