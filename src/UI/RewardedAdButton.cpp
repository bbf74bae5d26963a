/*
 * Runs a button that offers a rewarded advertisement and raises Rewarded once it has been watched.
 * Initialize starts it; from then on an update hook polls readiness each frame. Readiness and the
 * held-off flag are kept apart, and the button is tappable only when the first is true and the
 * second false.
 */
#include "UI/RewardedAdButton.h"

#include "Common/AD.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "UI/UpdateHook.h"

namespace UI
{
void RewardedAdButton::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<RewardedAdButton>("RewardedAdButton",
                                        [](RewardedAdButton& button, Engine::ComponentParams& params)
                                        {
                                            TapButton::ReadFields(button, params);
                                            button._placement = params.Require<std::string>("placement");
                                            // Checked here, so a misspelt placement fails the scene's load.
                                            try
                                            {
                                                // Called only for its exception; the number itself
                                                // is not kept.
                                                Common::AD::PlacementNumber(button._placement);
                                            }
                                            catch (const std::invalid_argument& error)
                                            {
                                                params.Fail("placement", error.what());
                                            }
                                            params.Reference("loading", button._loading, false);
                                        });
}

void RewardedAdButton::Awake()
{
    TapButton::Awake();
    // The hook is added at Awake but does nothing until Initialize has run.
    Owner().AddComponent<UpdateHook>(
        [this](const Engine::FrameTime&)
        {
            if (_initialized)
                Refresh();
        });
}

void RewardedAdButton::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    _click = OnClick.SubscribeScoped([this] { Click(); });
    // Refreshed at once, so the button does not wait a frame for its first true state.
    Refresh();
}

void RewardedAdButton::Refresh() { SetAdReady(Common::AD::IsRewardedReady()); }

void RewardedAdButton::SetAdReady(bool ready)
{
    _isAdReady = ready;
    SetInteractable(ready && !_heldOff);
    // The spinner should be the opposite of ready, so equal values mean it must flip: ready with
    // the spinner still active switches it off. Otherwise it is left untouched, which spares a
    // call every frame.
    if (_loading != nullptr && _loading->ActiveSelf() == ready)
        _loading->SetActive(!ready);
}

void RewardedAdButton::SetHeldOff(bool heldOff)
{
    _heldOff = heldOff;
    // The last known readiness is kept while held off, so releasing the button restores it without
    // waiting for a poll.
    SetInteractable(_isAdReady && !_heldOff);
}

void RewardedAdButton::Click()
{
    if (!_isAdReady || _heldOff)
        return;
    // The advertisement may answer after this screen is gone (a level swap): then nobody hears it.
    Common::AD::ShowRewarded(_placement,
                             [this, alive = Owner().Lifetime()]
                             {
                                 // The lifetime handle is tested before this is touched, because
                                 // the button may already be destroyed.
                                 if (!alive.expired())
                                     Rewarded.Raise();
                             });
}
} // namespace UI
