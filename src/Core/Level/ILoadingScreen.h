#pragma once

#include <memory>

namespace Engine
{
class SceneOperation;
class TweenManager;
} // namespace Engine

namespace Core::Level
{
// The screen shown while one level scene is swapped for the next, as the level loader drives it.
// It lives in the start scene, where the loader finds it by this interface.
class ILoadingScreen
{
public:
    virtual ~ILoadingScreen() = default;

    // The fades run on this manager; without one they jump to their end at once.
    virtual void SetTweenManager(Engine::TweenManager* tweens) = 0;
    // Covers the level; isRenovating shows that the player moves on to the next shop. It fades in,
    // or with instantly (the game's start, when there is nothing on screen to fade from) is there
    // at once.
    virtual void Show(bool isRenovating, bool instantly) = 0;
    // The running load and unload (unload may be null), which the screen shows the progress of.
    virtual void SetOperations(std::shared_ptr<const Engine::SceneOperation> load,
                               std::shared_ptr<const Engine::SceneOperation> unload) = 0;
    virtual void Hide() = 0;
};
} // namespace Core::Level
