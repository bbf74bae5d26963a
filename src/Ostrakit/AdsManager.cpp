/*
 * Drives advertisements as a small state machine fed from three sides: calls from the game,
 * notifications from the mediation service and the per-frame Update. Start stores the
 * configuration, subscribes and initialises the service; the Initialized answer then enables the
 * formats and loads the first advertisements. A show request fills _fullScreen, and the hidden,
 * display-failed or time-limit path empties it through EndFullScreen, which gives the clock back
 * and settles the callback. _fullScreen therefore decides which notifications count. Deadlines are
 * absolute times from Now(), while the interstitial interval is counted down by frame time.
 */
#include "Ostrakit/AdsManager.h"

#include "Engine/Clock.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/UI/Image.h"
#include "Ostrakit/IMediationService.h"
#include "Ostrakit/PublisherAnalytics.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Ostrakit
{
namespace
{
AdsManager*& InstanceSlot()
{
    static AdsManager* instance = nullptr;
    return instance;
}

// Both images are optional in the scene, so a null one is skipped here and callers need no check
// of their own.
void SetShown(Engine::Image* image, bool shown)
{
    if (image != nullptr)
        image->Owner().SetActive(shown);
}
} // namespace

void AdsManager::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<AdsManager>("AdsManager",
                                  [](AdsManager& manager, Engine::ComponentParams& params)
                                  {
                                      params.Reference("interstitialOverlay", manager._iInterstitial, false);
                                      params.Reference("bannerBackdrop", manager._iBanner, false);
                                  });
}

void AdsManager::SetImages(Engine::Image* interstitialOverlay, Engine::Image* bannerBackdrop)
{
    _iInterstitial = interstitialOverlay;
    _iBanner = bannerBackdrop;
    SetShown(_iInterstitial, false);
    SetShown(_iBanner, false);
}

AdsManager::~AdsManager()
{
    // Only the registered manager clears the slot; destroying another instance must not take the
    // running one away from Instance().
    if (InstanceSlot() == this)
        InstanceSlot() = nullptr;
}

AdsManager* AdsManager::Instance() { return InstanceSlot(); }

void AdsManager::Awake()
{
    SetShown(_iBanner, false);
    SetShown(_iInterstitial, false);
}

void AdsManager::OnDestroy()
{
    // The handlers capture this, so their subscriptions have to go before the object does.
    _subscriptions.clear();
    if (InstanceSlot() == this)
        InstanceSlot() = nullptr;
    Behaviour::OnDestroy();
}

void AdsManager::Start(Setup setup)
{
    _config = std::move(setup.Config);
    _clock = setup.Clock;
    _analytics = setup.Analytics;
    // Registered before the check for ad units, so Instance() also works with the ads off; show
    // requests are then refused because no format was enabled.
    InstanceSlot() = this;
    SetShown(_iBanner, false);
    SetShown(_iInterstitial, false);
    if (!_config.AnyAdUnit() || setup.Service == nullptr)
    {
        Engine::Log::Warning(NOT_INIT);
        return;
    }
    _service = setup.Service;
    // A repeated Start replaces the earlier subscriptions; otherwise each notification would be
    // handled twice.
    _subscriptions.clear();
    IMediationService& service = *_service;
    _subscriptions.push_back(service.Initialized.SubscribeScoped([this] { OnInitialized(); }));
    _subscriptions.push_back(
        service.Loaded.SubscribeScoped([this](AdFormat f, const std::string& u) { OnLoaded(f, u); }));
    _subscriptions.push_back(service.LoadFailed.SubscribeScoped(
        [this](AdFormat f, const std::string& u, const std::string& e) { OnLoadFailed(f, u, e); }));
    _subscriptions.push_back(service.DisplayFailed.SubscribeScoped(
        [this](AdFormat f, const std::string& u, const std::string& e) { OnDisplayFailed(f, u, e); }));
    _subscriptions.push_back(
        service.Displayed.SubscribeScoped([this](AdFormat f, const std::string& u) { OnDisplayed(f, u); }));
    _subscriptions.push_back(
        service.Clicked.SubscribeScoped([this](AdFormat f, const std::string& u) { OnClicked(f, u); }));
    _subscriptions.push_back(
        service.Hidden.SubscribeScoped([this](AdFormat f, const std::string& u) { OnHidden(f, u); }));
    _subscriptions.push_back(
        service.RevenuePaid.SubscribeScoped([this](AdFormat f, const AdInfo& info) { OnRevenuePaid(f, info); }));
    _subscriptions.push_back(
        service.RewardReceived.SubscribeScoped([this](const std::string& u) { OnRewardReceived(u); }));
    // Comes after all the subscriptions so that no answer is missed. The log flag is one bit:
    // ActiveLogs 5 contains 4 and turns the verbose log on, 3 does not.
    service.Initialize(setup.UserId, (_config.ActiveLogs & AdsConfig::VERBOSE_LOG_FLAG) != 0);
}

void AdsManager::OnInitialized()
{
    // The publisher's attribution service would start here; this build has none.
    if (_config.UseBanners)
        StartBanner();
    StartInterstitial();
    StartRewarded();
}

void AdsManager::StartBanner()
{
    if (_iBanner != nullptr)
    {
        Engine::Color color = Engine::Color::White();
        color.a = _config.TransparentBannerBackground ? 0.0f : 1.0f;
        _iBanner->SetColor(color);
    }
    if (_config.AndroidBanner.empty())
        return;
    // Must be set before HideBanner(false) below, which otherwise only logs NOT_INIT and leaves
    // the banner hidden.
    _isEnableBanner = true;
    _service->CreateBanner(_config.AndroidBanner, BANNER_PLACEMENT);
    HideBanner(false);
}

void AdsManager::StartInterstitial()
{
    if (_config.AndroidInterstitial.empty())
        return;
    _isEnableInterstitial = true;
    // The interval also runs before the first interstitial: with the default of 60, an unforced
    // one has to wait 60 real seconds after initialisation.
    _delayInterstitial = InterstitialInterval();
    Load(AdFormat::Interstitial);
}

void AdsManager::StartRewarded()
{
    if (_config.AndroidRewarded.empty())
        return;
    _isEnableRewarded = true;
    Load(AdFormat::Rewarded);
}

float AdsManager::InterstitialInterval() const
{
    // Zero is a valid override and means no wait; only a negative value falls back to the
    // configuration. The result is copied into _delayInterstitial, so a changed override takes
    // effect at the next restart of the interval, not in a countdown already running.
    return _delayInterstitialOverride >= 0.0f ? _delayInterstitialOverride : _config.InterstitialInterval;
}

const std::string& AdsManager::UnitOf(AdFormat format) const
{
    switch (format)
    {
    case AdFormat::Rewarded:
        return _config.AndroidRewarded;
    case AdFormat::Interstitial:
        return _config.AndroidInterstitial;
    default:
        return _config.AndroidBanner;
    }
}

void AdsManager::Load(AdFormat format)
{
    if (_service != nullptr)
        _service->Load(format, UnitOf(format));
}

// Unscaled time keeps the retries and the time limit moving while TimeScaleOff holds the game at
// scale 0.
double AdsManager::Now() const { return _clock != nullptr ? _clock->UnscaledTime() : 0.0; }

bool AdsManager::IsRewardedAdReady() const
{
    // The enable flag is tested first because _service may still be null; the flag is set only
    // after Start has stored a service.
    return _isEnableRewarded && _service->IsReady(AdFormat::Rewarded, _config.AndroidRewarded);
}

bool AdsManager::ShowRewarded(std::function<void(bool)> callback)
{
    // A second request while one is under way would take the first one's callback, so a watched
    // advertisement could pay the wrong offer: the newcomer hears "not watched" at once.
    if (_fullScreen && _fullScreen->Format == AdFormat::Rewarded)
    {
        if (callback)
            callback(false);
        return false;
    }
    // Also refuses while an interstitial is pending, since _fullScreen has room for one
    // advertisement.
    if (!IsRewardedAdReady() || _fullScreen)
    {
        if (callback)
            callback(false);
        return false;
    }
    _aRewarded = std::move(callback);
    // Clears the reward of an earlier advertisement, so this one pays only if its own reward
    // notification arrives.
    _finishRewarded = false;
    // Has to be in place before "displayed" arrives, because OnDisplayed ignores a format that is
    // not pending. The time limit counts from this request, not from the moment of display.
    _fullScreen = FullScreen{AdFormat::Rewarded, Now()};
    _service->Show(AdFormat::Rewarded, _config.AndroidRewarded);
    return true;
}

bool AdsManager::IsInterstitial(bool ignoreDelay) const
{
    // Nothing goes over a full-screen advertisement already asked for.
    return _canDisplayInterstitial && _isEnableInterstitial && (_delayInterstitial <= 0.0f || ignoreDelay) &&
           !_fullScreen && !_delayedInterstitialAt &&
           _service->IsReady(AdFormat::Interstitial, _config.AndroidInterstitial);
}

bool AdsManager::ShowInterstitial(std::function<void()> callback, float delay, bool force)
{
    if (!IsInterstitial(force))
    {
        // The flag starts false and is set only here, so the first request is refused even with
        // force; later ones depend on the other conditions. A refused caller still gets its
        // callback at once and can carry on.
        _canDisplayInterstitial = true;
        if (callback)
            callback();
        return false;
    }
    // A negative delay shows at once without the overlay, 0 shows at once with it, and a positive
    // one puts the overlay up while waiting. With delay 1.5 at time 10, Update shows the
    // advertisement at about 11.5.
    SetShown(_iInterstitial, delay >= 0.0f);
    _aInterstitial = std::move(callback);
    if (delay <= 0.0f)
        ShowInterstitialNow();
    else
        _delayedInterstitialAt = Now() + delay;
    return true;
}

void AdsManager::ShowInterstitialNow()
{
    // Cleared first so that Update does not show the same request again on the next frame.
    _delayedInterstitialAt.reset();
    _fullScreen = FullScreen{AdFormat::Interstitial, Now()};
    _service->Show(AdFormat::Interstitial, _config.AndroidInterstitial);
}

void AdsManager::HideBanner(bool hide)
{
    if (!_isEnableBanner)
    {
        Engine::Log::Warning(NOT_INIT);
        return;
    }
    _bannerHide = hide;
    if (hide)
        _service->HideBanner(_config.AndroidBanner);
    else
        _service->ShowBanner(_config.AndroidBanner);
    SetShown(_iBanner, !hide);
}

void AdsManager::TimeScaleOff()
{
    if (_clock == nullptr)
        return;
    // Saves the scale only on the first of several calls: a second call would read the 0 set
    // below, and TimeScaleOn would then leave the game stopped.
    if (!_timeScaleSaved)
        _onDisplayTimeScale = _clock->TimeScale();
    _timeScaleSaved = true;
    _clock->SetTimeScale(0.0f);
}

void AdsManager::TimeScaleOn()
{
    // Only a scale this manager took away comes back: a "hidden" without "displayed" must not
    // bring back a stale one.
    if (_clock == nullptr || !_timeScaleSaved)
        return;
    _timeScaleSaved = false;
    _clock->SetTimeScale(_onDisplayTimeScale);
}

void AdsManager::Update(const Engine::FrameTime& frame)
{
    if (_service == nullptr)
        return;
    // May end slightly below zero, which IsInterstitial treats like zero.
    if (_delayInterstitial > 0.0f)
        _delayInterstitial -= frame.UnscaledDeltaTime;
    const double now = Now();
    if (_delayedInterstitialAt && now + Engine::Clock::TIME_TOLERANCE >= *_delayedInterstitialAt)
        ShowInterstitialNow();
    if (!_retries.empty())
    {
        // Due entries are moved to their own list before loading, so _retries is not being walked
        // while Load runs and a new failure can add to it.
        std::vector<Retry> due;
        std::erase_if(_retries,
                      [&](const Retry& retry)
                      {
                          if (now + Engine::Clock::TIME_TOLERANCE < retry.Due)
                              return false;
                          due.push_back(retry);
                          return true;
                      });
        for (const Retry& retry : due)
            Load(retry.Format);
    }
    // With a request at time 100 and a limit of 120, this fires at about 220, whether or not
    // "displayed" ever came.
    if (_fullScreen && now - _fullScreen->Since + Engine::Clock::TIME_TOLERANCE >= _config.FullScreenTimeLimit)
    {
        // Copied because EndFullScreen empties _fullScreen, and the format is still needed for the
        // load after it.
        const AdFormat format = _fullScreen->Format;
        Engine::Log::Warning("[Ads] the " + std::string(FormatName(format)) + " advertisement did not close within " +
                             std::to_string(static_cast<int>(_config.FullScreenTimeLimit)) +
                             " s; closed without reward");
        _service->Abandon(format, UnitOf(format));
        // A reward notification may have arrived already; it is dropped so that the callback hears
        // false. An interstitial callback still runs, since the game is waiting to continue.
        _finishRewarded = false;
        EndFullScreen(format, true);
        Load(format);
    }
}

void AdsManager::OnLoaded(AdFormat format, const std::string& unit)
{
    // A banner counts as shown when it loads; full-screen formats are counted in OnDisplayed
    // instead.
    if (format == AdFormat::Banner && unit == _config.AndroidBanner && _analytics != nullptr)
        _analytics->AdShown(AdFormat::Banner, unit);
}

void AdsManager::OnLoadFailed(AdFormat format, const std::string& unit, const std::string& error)
{
    // Banner failures are not retried here. For the other formats a failure at time 10 is loaded
    // again at about 12.
    if (format == AdFormat::Banner || unit != UnitOf(format))
        return;
    if ((_config.ActiveLogs & AdsConfig::VERBOSE_LOG_FLAG) != 0)
        Engine::Log::Info("[Ads] " + std::string(FormatName(format)) + " load failed: " + error);
    _retries.push_back({format, Now() + LOAD_RETRY_DELAY});
}

void AdsManager::OnDisplayFailed(AdFormat format, const std::string& unit, const std::string& error)
{
    if (format == AdFormat::Banner || unit != UnitOf(format))
        return;
    Engine::Log::Warning("[Ads] the " + std::string(FormatName(format)) + " advertisement failed to display: " + error);
    Load(format);
    // A failure after "displayed" would leave the clock stopped for good.
    if (_fullScreen && _fullScreen->Format == format)
    {
        _finishRewarded = false;
        EndFullScreen(format, false);
    }
}

void AdsManager::OnDisplayed(AdFormat format, const std::string& unit)
{
    // Only what this manager asked for stops the clock: nothing else would ever give it back.
    if (format == AdFormat::Banner || unit != UnitOf(format) || !_fullScreen || _fullScreen->Format != format)
        return;
    // These flags mean really on screen, whereas _fullScreen is already set from the request
    // onwards.
    if (format == AdFormat::Rewarded)
        _rewardedVisible = true;
    else
        _interstitialVisible = true;
    TimeScaleOff();
    if (_analytics != nullptr)
        _analytics->AdShown(format, unit);
}

void AdsManager::OnClicked(AdFormat format, const std::string& unit)
{
    if (_analytics != nullptr)
        _analytics->AdClicked(format, unit);
}

void AdsManager::OnHidden(AdFormat format, const std::string& unit)
{
    if (format == AdFormat::Banner || unit != UnitOf(format))
        return;
    // Loads the next advertisement even for a stray "hidden", so the format does not stay empty.
    Load(format);
    // A "hidden" for nothing this manager is showing (one it gave up on, or a stray one) must not
    // end what is on screen now.
    if (!_fullScreen || _fullScreen->Format != format)
        return;
    EndFullScreen(format, true);
    // Every closed interstitial restarts the interval. A rewarded one does so only if the override
    // says True, or if there is no override and the configuration asks for it.
    if (format == AdFormat::Interstitial)
        _delayInterstitial = InterstitialInterval();
    else if (_rewardedResetDelayOverride == BooleanOverride::True ||
             (_rewardedResetDelayOverride == BooleanOverride::NoOverride && _config.RewardedResetDelay))
        _delayInterstitial = InterstitialInterval();
}

void AdsManager::EndFullScreen(AdFormat format, bool callBack)
{
    if (format == AdFormat::Rewarded)
        _rewardedVisible = false;
    else
        _interstitialVisible = false;
    // The clock and _fullScreen are restored before any callback runs, so the game continues at
    // its own speed and may ask for another advertisement from inside the callback.
    TimeScaleOn();
    _fullScreen.reset();
    if (format == AdFormat::Rewarded)
    {
        // A failed display ends the request too, so it cannot stay pending for good; the caller
        // hears "not watched", which grants nothing.
        AnswerRewarded(callBack && _finishRewarded);
        return;
    }
    SetShown(_iInterstitial, false);
    // Moved out before the call, so a new request made by the callback can store its own without
    // being overwritten. With callBack false it is discarded uncalled.
    std::function<void()> callback = std::move(_aInterstitial);
    _aInterstitial = nullptr;
    if (callBack && callback)
        callback();
}

void AdsManager::AnswerRewarded(bool watched)
{
    std::function<void(bool)> callback = std::move(_aRewarded);
    _aRewarded = nullptr;
    if (!callback)
        return;
    // An exception from the game's reward code is logged and stops here, so the caller can finish
    // its own steps, such as loading the next advertisement.
    try
    {
        callback(watched);
    }
    catch (const std::exception& error)
    {
        Engine::Log::Exception(error);
    }
}

void AdsManager::OnRevenuePaid(AdFormat format, const AdInfo& info)
{
    if (_analytics == nullptr)
        return;
    // The values are matched by position, so their order must follow the record's. The country
    // code comes from the service, as AdInfo has none.
    _analytics->RevenuePaid(format, {info.Revenue, _service->CountryCode(), info.NetworkName, info.NetworkPlacement,
                                     info.Placement, info.AdUnitId, info.CreativeId});
}

void AdsManager::OnRewardReceived(const std::string& unit)
{
    // Only remembers the reward; the callback is answered when the advertisement closes, so this
    // must arrive before "hidden" to count.
    if (unit == _config.AndroidRewarded)
        _finishRewarded = true;
}
} // namespace Ostrakit
