/*
 * Listens for loaded scenes to shift the listed buttons, and on each tick compares the game clock
 * with the next allowed time before looking at the touch. The two halves share no state beyond the
 * object itself. Initialize must run for the buttons to be lifted, while the pacing needs only
 * Tick.
 */
#include "Common/AggressiveMonetizationManager.h"

#include "Common/AD.h"
#include "Engine/Clock.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/RectTransform.h"
#include "Utils/Touch.h"

#include <utility>

namespace Common
{
AggressiveMonetizationManager::AggressiveMonetizationManager(const Engine::Clock& clock, Engine::SceneManager& scenes,
                                                             std::vector<LiftedButton> liftedButtons,
                                                             std::function<void()> requestInterstitial)
    : _clock(&clock), _scenes(&scenes), _liftedButtons(std::move(liftedButtons)),
      _requestInterstitial(requestInterstitial ? std::move(requestInterstitial)
                                               : std::function<void()>(&AD::ShowInterstitial))
{
}

void AggressiveMonetizationManager::Initialize()
{
    // The handler captures this, so the subscription is held as a member and Dispose drops it by
    // assigning an empty one.
    _sceneLoaded = _scenes->SceneLoaded.SubscribeScoped([this](Engine::Scene& scene) { OnSceneLoaded(scene); });
}

void AggressiveMonetizationManager::Dispose() { _sceneLoaded = {}; }

void AggressiveMonetizationManager::Tick()
{
    if (!_clock->HasReached(_nextInterTime))
        return;
    if (!Utils::Touch::HasInput() || Utils::Touch::Phase() != Engine::TouchPhase::Began || !Utils::Touch::IsHoverUI())
        return;
    // Counted from the moment of the tap, not from the old due time: a tap at 410 s makes the next
    // one possible at 530 s, whether or not an advertisement was shown.
    _nextInterTime = _clock->Time() + INTER_THRESHOLD;
    _requestInterstitial();
}

void AggressiveMonetizationManager::OnSceneLoaded(Engine::Scene& scene)
{
    if (scene.Name().find(LEVEL_MARK) == std::string::npos)
        return;
    _lifted.clear();
    for (const LiftedButton& button : _liftedButtons)
    {
        Engine::RectTransform* rect = button.Find ? button.Find(scene) : nullptr;
        // Null is stored too, so the entries keep the same indices as _liftedButtons.
        _lifted.push_back(rect);
        if (rect == nullptr)
        {
            Engine::Log::Warning("[Ads] the level scene '" + scene.Name() + "' has no " + button.Name +
                                 " to lift above the banner");
            continue;
        }
        Engine::Vector2 position = rect->AnchoredPosition();
        position.y += BANNER_OFFSET;
        rect->SetAnchoredPosition(position);
    }
}
} // namespace Common
