#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Event.h"
#include "Ostrakit/AdFormat.h"
#include "Ostrakit/AdInfo.h"
#include "Ostrakit/AdsConfig.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Clock;
class ComponentRegistry;
class Image;
} // namespace Engine

namespace Ostrakit
{
class IMediationService;
class PublisherAnalytics;

// The advertising part of the publisher layer, on its long-lived object of the start scene. It
// starts the mediation network, keeps one rewarded advertisement and one interstitial loaded,
// shows the banner at the bottom, stops the game clock while a full-screen advertisement is on
// screen, spaces interstitials by the configured interval on real time, retries failed loads and
// reports shows, clicks and revenue. The game reaches it only through the AD facade.
class AdsManager final : public Engine::Behaviour
{
public:
    static constexpr const char* NOT_INIT = "[Ads] not init";
    static constexpr const char* BANNER_PLACEMENT = "MY_BANNER_PLACEMENT";
    // Real seconds before a failed load is tried again.
    static constexpr double LOAD_RETRY_DELAY = 2.0;

    enum class BooleanOverride
    {
        NoOverride = 0,
        True = 1,
        False = 2,
    };

    struct Setup
    {
        IMediationService* Service = nullptr;
        AdsConfig Config;
        Engine::Clock* Clock = nullptr;
        PublisherAnalytics* Analytics = nullptr;
        std::string UserId;
    };

    // Scene files: "interstitialOverlay" and "bannerBackdrop" (images), both optional.
    static void Register(Engine::ComponentRegistry& registry);
    void SetImages(Engine::Image* interstitialOverlay, Engine::Image* bannerBackdrop);

    ~AdsManager() override;

    // The manager of the run, once started.
    static AdsManager* Instance();

    // Hides the overlay and the backdrop; without any ad unit logs NOT_INIT and stays off;
    // otherwise starts the network, whose initialisation starts the banner, interstitials and
    // rewarded advertisements.
    void Start(Setup setup);

    // Offered to the game.
    bool IsRewardedAdReady() const;
    // Whether rewarded advertisements can ever come: a network and a rewarded unit (none with the ads off).
    bool HasRewardedUnit() const { return _service != nullptr && !_config.AndroidRewarded.empty(); }
    // The callback hears once whether the reward was earned. False when nothing was ready (the
    // callback has then heard false already).
    bool ShowRewarded(std::function<void(bool)> callback);
    bool ShowInterstitial(std::function<void()> callback, float delay, bool force);
    bool IsInterstitial(bool ignoreDelay) const;
    bool IsInterstitialOrRewardedVisible() const { return _rewardedVisible || _interstitialVisible; }
    void HideBanner(bool hide);
    void TimeScaleOff();
    void TimeScaleOn();

    // A value of 0 or more replaces the configured interval; -1 takes it back.
    void SetDelayInterstitialOverride(float seconds) { _delayInterstitialOverride = seconds; }
    void SetRewardedResetDelayOverride(BooleanOverride value) { _rewardedResetDelayOverride = value; }

    // A full-screen advertisement was asked for and has not closed yet.
    bool IsFullScreenPending() const { return _fullScreen.has_value(); }
    bool IsBannerShown() const { return _isEnableBanner && !_bannerHide; }
    float DelayInterstitial() const { return _delayInterstitial; }
    const AdsConfig& Config() const { return _config; }
    PublisherAnalytics* Analytics() const { return _analytics; }

    // Real time: the interstitial interval, retries, a delayed interstitial and the time limit.
    void Update(const Engine::FrameTime& frame) override;

private:
    struct FullScreen
    {
        AdFormat Format = AdFormat::Rewarded;
        double Since = 0.0;
    };
    struct Retry
    {
        AdFormat Format = AdFormat::Rewarded;
        double Due = 0.0;
    };

    void Awake() override;
    void OnDestroy() override;

    void OnInitialized();
    void StartBanner();
    void StartInterstitial();
    void StartRewarded();
    float InterstitialInterval() const;
    const std::string& UnitOf(AdFormat format) const;
    void Load(AdFormat format);
    void ShowInterstitialNow();

    void OnLoaded(AdFormat format, const std::string& unit);
    void OnLoadFailed(AdFormat format, const std::string& unit, const std::string& error);
    void OnDisplayFailed(AdFormat format, const std::string& unit, const std::string& error);
    void OnDisplayed(AdFormat format, const std::string& unit);
    void OnClicked(AdFormat format, const std::string& unit);
    void OnHidden(AdFormat format, const std::string& unit);
    void OnRevenuePaid(AdFormat format, const AdInfo& info);
    void OnRewardReceived(const std::string& unit);

    // Ends the full-screen advertisement in flight: the clock runs again (only if this manager
    // stopped it) and the callers hear the outcome.
    void EndFullScreen(AdFormat format, bool callBack);
    void AnswerRewarded(bool watched);
    double Now() const;

    Engine::Image* _iInterstitial = nullptr;
    Engine::Image* _iBanner = nullptr;
    bool _rewardedVisible = false;
    bool _interstitialVisible = false;
    std::function<void(bool)> _aRewarded;
    std::function<void()> _aInterstitial;
    bool _finishRewarded = false;
    float _delayInterstitial = 0.0f;
    float _delayInterstitialOverride = -1.0f;
    BooleanOverride _rewardedResetDelayOverride = BooleanOverride::NoOverride;
    bool _isEnableRewarded = false;
    bool _isEnableInterstitial = false;
    bool _isEnableBanner = false;
    bool _bannerHide = true;
    bool _canDisplayInterstitial = false;
    float _onDisplayTimeScale = 1.0f;
    // Whether _onDisplayTimeScale holds a scale this manager took away.
    bool _timeScaleSaved = false;

    AdsConfig _config;
    IMediationService* _service = nullptr;
    Engine::Clock* _clock = nullptr;
    PublisherAnalytics* _analytics = nullptr;
    std::optional<FullScreen> _fullScreen;
    std::vector<Retry> _retries;
    std::optional<double> _delayedInterstitialAt;
    std::vector<Engine::Subscription> _subscriptions;
};
} // namespace Ostrakit
