#pragma once

#include "Engine/Event.h"
#include "UI/BasePopup.h"

namespace Engine
{
class ComponentParams;
}

namespace UI
{
class RewardedAdButton;

// A popup whose main action is a rewarded advertisement (the boost offers, the loot-box gift, the
// investor). Each time it is shown its close button stays hidden for CLOSE_DELAY seconds of game
// time; when its advertisement pays out it raises Rewarded and closes itself; closed without a
// reward it asks for an interstitial, which the pacing may decline.
class BaseRewardedAdPopup : public BasePopup
{
public:
    static constexpr float CLOSE_DELAY = 1.5f;

    // Raised when the player has watched the popup's advertisement.
    Engine::Event<> Rewarded;

    void SetRewardedAdButton(RewardedAdButton* button) { _rewardedAdButton = button; }
    RewardedAdButton* GetRewardedAdButton() const { return _rewardedAdButton; }

    // Called once by the manager that owns the popup: initialises its button and listens to it.
    virtual void Initialize();
    void Close() override;

    // The fields of BasePopup and "rewardedAdButton".
    static void ReadFields(BaseRewardedAdPopup& popup, Engine::ComponentParams& params);

protected:
    BaseRewardedAdPopup() = default;

    void Awake() override;
    void OnEnable() override;

    // The popup's advertisement paid out since it was shown.
    bool _rewarded = false;

private:
    void OnAdRewarded();
    void Tick(float deltaTime);

    RewardedAdButton* _rewardedAdButton = nullptr;
    float _closeHiddenFor = 0.0f;
    Engine::Subscription _buttonRewarded;
};
} // namespace UI
