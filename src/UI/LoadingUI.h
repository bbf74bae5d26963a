#pragma once

#include "Core/Level/ILoadingScreen.h"
#include "Engine/Behaviour.h"
#include "Engine/Tween.h"

#include <memory>

namespace Engine
{
class CanvasGroup;
class ComponentRegistry;
class GameObject;
class Image;
class SceneOperation;
class TweenManager;
} // namespace Engine

namespace UI
{
// The screen shown between levels: it fades in over the store, fills its bar from the running scene
// load and unload, and fades out once the next level is there. While it is on screen it takes
// every touch, so nothing of the level beneath can be tapped during the swap.
class LoadingUI : public Engine::Behaviour, public Core::Level::ILoadingScreen
{
public:
    // Short, so the shop is clear of it within half a second of a start.
    static constexpr float FADE_DURATION = 0.25f;
    // A load reports at most this until its scene opens.
    static constexpr float LOAD_READY_PROGRESS = 0.9f;

    // Scene files: "canvasGroup" (the screen's fade group; its object is the screen), "progress"
    // (a filled picture) and "isRenovating" (the object shown when moving to the next level).
    static void Register(Engine::ComponentRegistry& registry);

    // The fades run on this manager; without one they jump to their end at once.
    void SetTweenManager(Engine::TweenManager* tweens) override { _tweens = tweens; }
    void SetViews(Engine::CanvasGroup* canvasGroup, Engine::Image* progress, Engine::GameObject* isRenovating);

    // The operations the bar follows; unload may be null.
    void SetOperations(std::shared_ptr<const Engine::SceneOperation> load,
                       std::shared_ptr<const Engine::SceneOperation> unload) override;
    void Show(bool isRenovating, bool instantly) override;
    void Hide() override;

    // (load progress / 0.9 + unload progress) / 2 while unloading, load progress / 0.9 otherwise,
    // clamped to 0..1; 0 without a load.
    float Progress() const;
    // Whether any of the screen is drawn (shown or still fading out).
    bool IsOnScreen() const;

    void Update(const Engine::FrameTime& frame) override;

private:
    void Fade(float from, float to, bool hideAtEnd);

    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::Image* _progress = nullptr;
    Engine::GameObject* _isRenovating = nullptr;
    std::shared_ptr<const Engine::SceneOperation> _load;
    std::shared_ptr<const Engine::SceneOperation> _unload;
    Engine::TweenManager* _tweens = nullptr;
    Engine::Tween _fade;
};
} // namespace UI
