/*
 * Simulates an advertising network with a queue of timed callbacks. Requests change the state at
 * once but put their notifications in _pending, and Update, the only place that drains it, raises
 * those that are due. A full-screen unit goes from Empty through Loading to Ready by Load, and
 * back to Empty by Show, which fills the single _onScreen slot until Close, Abandon or a failure
 * clears it. The owner must call Update regularly with the unscaled time, since without it nothing
 * is delivered and no countdown moves.
 */
#include "Ostrakit/TestMediationService.h"

#include "Engine/Clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Ostrakit
{
namespace
{
constexpr const char* NETWORK_NAME = "Local test network";
// Keeps the network's draws apart from the game's, which the same seed starts.
constexpr std::uint32_t STREAM_SALT = 0x0A5D5EEDu;
} // namespace

TestMediationService::TestMediationService(TestMediationSettings settings, AdViewerPolicy policy, std::uint32_t seed,
                                           bool playerViews)
    : _settings(std::move(settings)), _policy(policy), _random(seed ^ STREAM_SALT), _playerViews(playerViews)
{
}

void TestMediationService::Schedule(double delay, std::function<void()> raise)
{
    // Due times count from the last Update, and a negative delay becomes 0, which means the next
    // Update.
    _pending.push_back({_now + std::max(0.0, delay), std::move(raise)});
}

bool TestMediationService::Draw(float rate)
{
    // Every chance takes its draw, whatever the rate, so one setting never shifts another's draws.
    const float value = _random.Value();
    // The first test makes a rate of 1 certain, even for a draw of exactly 1.
    return rate >= 1.0f || value < rate;
}

bool TestMediationService::Fills()
{
    // Only Flaky uses the random stream here; the other policies have a fixed answer and take no
    // draw.
    switch (_policy)
    {
    case AdViewerPolicy::Fail:
        return false;
    case AdViewerPolicy::Flaky:
        return Draw(_settings.FillRate);
    default:
        return true;
    }
}

void TestMediationService::Update(double unscaledNow)
{
    // Set before anything is raised, because handlers may call Schedule or Show, which both read
    // it.
    _now = unscaledNow;
    // What a notification's handler asks for is delivered on a later update at the earliest.
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& pending : _pending)
        (pending.Due <= _now + Engine::Clock::TIME_TOLERANCE ? due : later).push_back(std::move(pending));
    // The queue is replaced before the raising loop, so handlers can add to _pending without
    // disturbing the list being walked.
    _pending = std::move(later);
    // The stable sort keeps the order of scheduling for equal times, so a reward queued by Close
    // arrives before its Hidden.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.Due < b.Due; });
    for (Pending& pending : due)
        pending.Raise();
    if (!_playerViews)
        ViewHeadless();
}

void TestMediationService::ViewHeadless()
{
    if (!_onScreen || !_onScreen->Displayed || _onScreen->Hanging)
        return;
    const double shown = _now - _onScreen->ShownAt + Engine::Clock::TIME_TOLERANCE;
    if (_policy == AdViewerPolicy::Skip)
    {
        // Skip leaves at the first moment closing is allowed, while the other policies wait for
        // the full length: 3 and 5 seconds with the default settings.
        if (CanClose())
            Close();
        return;
    }
    if (shown >= _settings.AdLength)
        Close();
}

double TestMediationService::SecondsLeft() const
{
    if (!_onScreen)
        return 0.0;
    // Before the display callback runs, this counts from the Show call; the callback then restarts
    // it.
    return std::max(0.0, _settings.AdLength - (_now - _onScreen->ShownAt));
}

bool TestMediationService::CanClose() const
{
    if (!_onScreen || !_onScreen->Displayed || _onScreen->Hanging)
        return false;
    const double shown = _now - _onScreen->ShownAt + Engine::Clock::TIME_TOLERANCE;
    // The smaller of the two times decides, so a 2 second advertisement with a skip time of 3 can
    // be closed after 2.
    return shown >= std::min(_settings.SkipAfter, _settings.AdLength);
}

void TestMediationService::Close()
{
    // Closing a rewarded advertisement after 3 of 5 seconds leaves 2 on the countdown, so Hidden
    // is raised without a reward.
    if (!CanClose())
        return;
    // The reward is earned when the countdown has run out, checked at the moment of closing.
    if (_onScreen->Format == AdFormat::Rewarded && SecondsLeft() <= Engine::Clock::TIME_TOLERANCE)
        Schedule(0.0, [this, unit = _onScreen->AdUnitId] { RewardReceived.Raise(unit); });
    CloseShowing();
}

void TestMediationService::CloseShowing()
{
    // Needs a filled slot. The callback copies format and unit, because the slot is emptied before
    // it runs.
    Schedule(0.0, [this, format = _onScreen->Format, unit = _onScreen->AdUnitId] { Hidden.Raise(format, unit); });
    _onScreen.reset();
}

void TestMediationService::Click()
{
    if (_onScreen && _onScreen->Displayed)
        Schedule(0.0, [this, format = _onScreen->Format, unit = _onScreen->AdUnitId] { Clicked.Raise(format, unit); });
}

void TestMediationService::Initialize(const std::string&, bool)
{
    Schedule(0.0, [this] { Initialized.Raise(); });
}

void TestMediationService::Load(AdFormat format, const std::string& adUnitId)
{
    // An unknown unit starts as Empty. Units are keyed by id alone, whatever the format.
    UnitState& state = _units[adUnitId];
    // A unit already loading or ready ignores the request, and no further notification comes from
    // it.
    if (state != UnitState::Empty)
        return;
    state = UnitState::Loading;
    // Decided at the request, not at delivery, so the draws follow the order of the Load calls.
    const bool fills = Fills();
    Schedule(_settings.LoadLatency,
             [this, format, adUnitId, fills]
             {
                 _units[adUnitId] = fills ? UnitState::Ready : UnitState::Empty;
                 if (fills)
                     Loaded.Raise(format, adUnitId);
                 else
                     LoadFailed.Raise(format, adUnitId, "no fill");
             });
}

bool TestMediationService::IsReady(AdFormat, const std::string& adUnitId) const
{
    const auto it = _units.find(adUnitId);
    return it != _units.end() && it->second == UnitState::Ready;
}

void TestMediationService::Show(AdFormat format, const std::string& adUnitId)
{
    if (!IsReady(format, adUnitId) || _onScreen)
    {
        Schedule(0.0, [this, format, adUnitId]
                 { DisplayFailed.Raise(format, adUnitId, _onScreen ? "another ad is on screen" : "not ready"); });
        return;
    }
    // The loaded advertisement is used up even if displaying it fails below, so the unit needs a
    // new Load.
    _units[adUnitId] = UnitState::Empty;
    const bool flaky = _policy == AdViewerPolicy::Flaky;
    // Under Flaky all three draws are taken on each accepted Show, whatever the earlier ones gave,
    // which keeps the stream in step.
    const bool fails = flaky && Draw(_settings.DisplayFailRate);
    const bool failsAfterDisplay = flaky && Draw(0.5f);
    const bool hangs = flaky && Draw(_settings.HangRate);
    if (fails && !failsAfterDisplay)
    {
        Schedule(0.0, [this, format, adUnitId] { DisplayFailed.Raise(format, adUnitId, "display failed"); });
        return;
    }
    // The slot is taken at once, though not yet displayed, so a second Show before the next Update
    // is refused.
    _onScreen = Showing{format, adUnitId, _now, false, false, hangs};
    Schedule(0.0,
             [this, format, adUnitId, fails]
             {
                 // Abandon may have emptied the slot since the request, or another unit may hold
                 // it now.
                 if (!_onScreen || _onScreen->AdUnitId != adUnitId)
                     return;
                 _onScreen->Displayed = true;
                 // The countdown starts when the picture is up.
                 _onScreen->ShownAt = _now;
                 Displayed.Raise(format, adUnitId);
                 RevenuePaid.Raise(format, Impression(format, adUnitId));
                 // A late failure comes after Displayed and the revenue were raised; DisplayFailed
                 // then follows on a later Update.
                 if (fails)
                 {
                     _onScreen.reset();
                     Schedule(0.0, [this, format, adUnitId]
                              { DisplayFailed.Raise(format, adUnitId, "display failed after it began"); });
                 }
             });
}

void TestMediationService::Abandon(AdFormat, const std::string& adUnitId)
{
    // Raises nothing, and also removes a hanging advertisement, which Close refuses.
    if (_onScreen && _onScreen->AdUnitId == adUnitId)
        _onScreen.reset();
}

void TestMediationService::CreateBanner(const std::string& adUnitId, const std::string& placement)
{
    _bannerUnit = adUnitId;
    _bannerPlacement = placement;
    const bool fills = Fills();
    Schedule(_settings.LoadLatency,
             [this, adUnitId, fills]
             {
                 // Loading and showing are independent: ShowBanner may come first, and
                 // BannerVisible turns true once both have happened.
                 _bannerLoaded = fills;
                 if (!fills)
                 {
                     LoadFailed.Raise(AdFormat::Banner, adUnitId, "no fill");
                     return;
                 }
                 Loaded.Raise(AdFormat::Banner, adUnitId);
                 RevenuePaid.Raise(AdFormat::Banner, Impression(AdFormat::Banner, adUnitId));
             });
}

void TestMediationService::ShowBanner(const std::string& adUnitId)
{
    if (adUnitId == _bannerUnit)
        _bannerVisible = true;
}

void TestMediationService::HideBanner(const std::string& adUnitId)
{
    if (adUnitId == _bannerUnit)
        _bannerVisible = false;
}

AdInfo TestMediationService::Impression(AdFormat format, const std::string& adUnitId)
{
    // Counted first and across all formats, so the first creative id ends in 1. The default
    // revenue of 0.01, held in single precision as about 0.0099999998, is reported as 0.01.
    ++_impressions;
    AdInfo info;
    info.AdUnitId = adUnitId;
    info.NetworkName = NETWORK_NAME;
    info.NetworkPlacement = std::string("test-") + std::string(FormatName(format));
    info.Placement = format == AdFormat::Banner ? _bannerPlacement : std::string();
    info.CreativeId = "test-creative-" + std::to_string(_impressions);
    // To the millionth, as the setting was written, not as single precision holds it.
    info.Revenue = std::round(static_cast<double>(_settings.RevenuePerImpression) * 1e6) / 1e6;
    return info;
}
} // namespace Ostrakit
