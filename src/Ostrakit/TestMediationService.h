#pragma once

#include "Engine/Random.h"
#include "Ostrakit/AdViewerPolicy.h"
#include "Ostrakit/IMediationService.h"
#include "Ostrakit/TestMediationSettings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Ostrakit
{
// The local mediation network of the desktop build: it loads, fills or fails, shows a full-screen
// test advertisement with a countdown, rewards or not, and closes, like a real network, so every
// advertising flow of the game runs and can be tested. Its notifications arrive on later updates,
// never inside the call that caused them, timed on the unscaled clock; its draws come from a
// random stream of its own, so advertisements never change the game's draws.
//
// Headless, the viewer policy closes the advertisements; when the player views them (the window
// draws them), the close button does, and the policy only chooses how requests are filled.
class TestMediationService final : public IMediationService
{
public:
    // The advertisement on screen.
    struct Showing
    {
        AdFormat Format = AdFormat::Interstitial;
        std::string AdUnitId;
        // Unscaled seconds when it was shown.
        double ShownAt = 0.0;
        bool Displayed = false;
        bool Rewarded = false;
        // Its close button is dead; it never closes by itself.
        bool Hanging = false;
    };

    TestMediationService(TestMediationSettings settings, AdViewerPolicy policy, std::uint32_t seed,
                         bool playerViews = false);

    // Delivers the notifications that are due at this unscaled time and lets the headless viewer act.
    void Update(double unscaledNow);

    // The window's view of the test advertisement.
    const std::optional<Showing>& OnScreen() const { return _onScreen; }
    // Seconds of the countdown left (0 once it has ended).
    double SecondsLeft() const;
    // Whether the close button is there: after the skip time or the countdown, and never on a hanging advertisement.
    bool CanClose() const;
    // The close button; nothing unless CanClose.
    void Close();
    // A tap on the advertisement itself.
    void Click();
    bool BannerVisible() const { return _bannerVisible && _bannerLoaded; }
    bool PlayerViews() const { return _playerViews; }
    const TestMediationSettings& Settings() const { return _settings; }

    void Initialize(const std::string& userId, bool verboseLog) override;
    std::string CountryCode() const override { return _settings.CountryCode; }
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;
    void Abandon(AdFormat format, const std::string& adUnitId) override;
    void CreateBanner(const std::string& adUnitId, const std::string& placement) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

private:
    enum class UnitState
    {
        Empty,
        Loading,
        Ready,
    };

    struct Pending
    {
        double Due = 0.0;
        std::function<void()> Raise;
    };

    void Schedule(double delay, std::function<void()> raise);
    bool Draw(float rate);
    bool Fills();
    void ViewHeadless();
    void CloseShowing();
    AdInfo Impression(AdFormat format, const std::string& adUnitId);

    TestMediationSettings _settings;
    AdViewerPolicy _policy;
    Engine::Random _random;
    bool _playerViews;
    double _now = 0.0;
    std::vector<Pending> _pending;
    std::map<std::string, UnitState> _units;
    std::optional<Showing> _onScreen;
    std::string _bannerUnit;
    std::string _bannerPlacement;
    bool _bannerLoaded = false;
    bool _bannerVisible = false;
    std::uint64_t _impressions = 0;
};
} // namespace Ostrakit
