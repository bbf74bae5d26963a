/*
 * Covers the screen during a level swap and reports how far the swap has come. SetOperations
 * supplies the work to follow, Update copies Progress into the bar each frame, and Show and Hide
 * both run through Fade, which owns the single running tween.
 */
#include "UI/LoadingUI.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/SceneOperation.h"
#include "Engine/TweenManager.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"

#include <algorithm>
#include <utility>

namespace UI
{
void LoadingUI::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<LoadingUI>("LoadingUI",
                                 [](LoadingUI& loading, Engine::ComponentParams& params)
                                 {
                                     params.Reference("canvasGroup", loading._canvasGroup);
                                     params.Reference("progress", loading._progress, false);
                                     params.Reference("isRenovating", loading._isRenovating, false);
                                 });
}

void LoadingUI::SetViews(Engine::CanvasGroup* canvasGroup, Engine::Image* progress, Engine::GameObject* isRenovating)
{
    _canvasGroup = canvasGroup;
    _progress = progress;
    _isRenovating = isRenovating;
}

void LoadingUI::SetOperations(std::shared_ptr<const Engine::SceneOperation> load,
                              std::shared_ptr<const Engine::SceneOperation> unload)
{
    _load = std::move(load);
    _unload = std::move(unload);
}

void LoadingUI::Show(bool isRenovating, bool instantly)
{
    if (_progress != nullptr)
        _progress->SetFillAmount(0.0f);
    if (_isRenovating != nullptr)
        _isRenovating->SetActive(isRenovating);
    if (_canvasGroup != nullptr)
    {
        _canvasGroup->Owner().SetActive(true);
        // Hide does not turn this off, so touches stay blocked during the fade-out until the
        // object is deactivated.
        _canvasGroup->SetBlocksRaycasts(true);
    }
    // An instant show runs from 1 to 1, so the screen is opaque from the first frame.
    Fade(instantly ? 1.0f : 0.0f, 1.0f, false);
}

void LoadingUI::Hide()
{
    // With the load gone Update leaves the bar alone, so it keeps its last fill while fading out.
    _load.reset();
    _unload.reset();
    Fade(1.0f, 0.0f, true);
}

void LoadingUI::Fade(float from, float to, bool hideAtEnd)
{
    // A new fade replaces the running one, so a fade-out that ends late cannot hide a screen that
    // has just been shown again.
    _fade.Kill();
    Engine::CanvasGroup* group = _canvasGroup;
    if (group == nullptr)
        return;
    // Shared by both paths below, so the screen is deactivated after a fade-out with or without a
    // tween manager.
    auto end = [group, hideAtEnd]
    {
        if (hideAtEnd)
            group->Owner().SetActive(false);
    };
    if (_tweens == nullptr)
    {
        group->SetAlpha(to);
        end();
        return;
    }
    // Set at once, so the starting alpha does not wait for the tween's first step.
    group->SetAlpha(from);
    _fade = _tweens->Float(from, to, FADE_DURATION, [group](float alpha) { group->SetAlpha(alpha); })
                .SetLink(group->Owner())
                .OnComplete(end);
}

bool LoadingUI::IsOnScreen() const { return _canvasGroup != nullptr && _canvasGroup->Owner().ActiveInHierarchy(); }

float LoadingUI::Progress() const
{
    if (!_load)
        return 0.0f;
    const float unload = _unload ? _unload->Progress() : 0.0f;
    const float divisor = _unload ? 2.0f : 1.0f;
    // A load at 0.45 is half ready (0.45 / 0.9); with the unload at 0.5 the bar shows (0.5 + 0.5)
    // / 2 = 0.5. The clamp matters once a load passes 0.9.
    return std::clamp((_load->Progress() / LOAD_READY_PROGRESS + unload) / divisor, 0.0f, 1.0f);
}

void LoadingUI::Update(const Engine::FrameTime& /*frame*/)
{
    if (_load && _progress != nullptr)
        _progress->SetFillAmount(Progress());
}
} // namespace UI
