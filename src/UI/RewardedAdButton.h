#pragma once

#include "Engine/Event.h"
#include "UI/TapButton.h"

#include <string>

namespace Engine
{
class ComponentParams;
class ComponentRegistry;
class GameObject;
} // namespace Engine

namespace UI
{
// The button that shows a rewarded advertisement for its placement. Once initialised it follows the
// advertisement's readiness every frame: tappable exactly while one is ready, its spinner shown
// while none is. A tap while ready shows one; Rewarded comes when it was watched to its reward.
class RewardedAdButton : public TapButton
{
public:
    // Scene files: "placement" (a rewarded placement name), "loading" (the spinner, optional) and
    // the tap button's fields.
    static void Register(Engine::ComponentRegistry& registry);

    // Raised when the advertisement has been watched to its reward.
    Engine::Event<> Rewarded;

    void SetPlacement(std::string placement) { _placement = std::move(placement); }
    const std::string& Placement() const { return _placement; }
    void SetLoading(Engine::GameObject* loading) { _loading = loading; }

    // Starts following readiness and reacting to taps; a second call changes nothing.
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    bool IsAdReady() const { return _isAdReady; }
    // A running boost keeps the button off whatever the readiness says.
    void SetHeldOff(bool heldOff);

private:
    void Awake() override;
    void Refresh();
    void SetAdReady(bool ready);
    void Click();

    std::string _placement;
    Engine::GameObject* _loading = nullptr;
    bool _isAdReady = true;
    bool _initialized = false;
    bool _heldOff = false;
    Engine::Subscription _click;
};
} // namespace UI
