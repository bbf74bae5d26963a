/*
 * Drives the ads manager against the local test network and checks its promises to the game: when
 * a request is answered, when the game clock stops and resumes, and when loads and interstitials
 * come round again. Each test builds a rig, steps it until an advertisement is loaded, makes a
 * request and steps on to the outcome. The network reports from the rig's frames, so nothing
 * changes between steps unless a test raises a service event by hand. Durations are real time,
 * because the rig feeds the service unscaled time even while the game clock stands still.
 */
#include "Ostrakit/AdsManager.h"

#include "Engine/LogCapture.h"
#include "Engine/Random.h"
#include "Engine/UI/Image.h"
#include "Ostrakit/AdsTestRig.h"

#include <gtest/gtest.h>

#include <vector>

using Ostrakit::AdFormat;
using Ostrakit::AdViewerPolicy;
using TestSupport::AdsTestRig;

namespace
{
// Every answer a rewarded request got, in order.
struct Answers
{
    std::vector<bool> Got;
    std::function<void(bool)> Callback()
    {
        // The callback points back at this object, so an Answers must stay where it is for as long
        // as a request may still answer.
        return [this](bool watched) { Got.push_back(watched); };
    }
};
} // namespace

TEST(AdsManager, WithoutAnyAdUnitItSaysSoAndNothingIsEverReady)
{
    // Captured before the rig is built, because the rig's constructor already starts the manager.
    Engine::LogCapture log;
    AdsTestRig rig(AdViewerPolicy::Watch, Ostrakit::AdsConfig{});
    rig.Seconds(5);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[Ads] not init"));
    EXPECT_FALSE(rig.Ads.IsRewardedAdReady());
    Answers answers;
    EXPECT_FALSE(rig.Ads.ShowRewarded(answers.Callback()));
    EXPECT_EQ(answers.Got, std::vector<bool>{false}) << "answered at once";
    rig.Ads.HideBanner(false);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u) << "the banner is not there either";
}

TEST(AdsManager, AWatchedRewardedAdvertisementStopsTheGameClockAndAnswersTrueOnceWhenItCloses)
{
    AdsTestRig rig(AdViewerPolicy::Watch);
    // A scale other than the default 1 tells restoring the earlier value apart from simply setting
    // 1. It does not slow the loading, which runs on unscaled time.
    rig.Clock.SetTimeScale(0.5f);
    EXPECT_FALSE(rig.Ads.IsRewardedAdReady()) << "loading takes the network's latency";
    rig.Seconds(1.1);
    ASSERT_TRUE(rig.Ads.IsRewardedAdReady());

    Answers answers;
    ASSERT_TRUE(rig.Ads.ShowRewarded(answers.Callback()));
    EXPECT_TRUE(answers.Got.empty());
    EXPECT_FALSE(rig.Ads.IsInterstitialOrRewardedVisible()) << "nothing is reported inside the show call";
    rig.Frames(1);
    EXPECT_TRUE(rig.Ads.IsInterstitialOrRewardedVisible());
    EXPECT_EQ(rig.Clock.TimeScale(), 0.0f);
    const double gameTime = rig.Clock.Time();
    // With the frame before it this is 271 frames, about 4.5 s, and the advertisement is still up;
    // the next second takes it past its close.
    rig.Seconds(4.5);
    EXPECT_EQ(rig.Clock.Time(), gameTime) << "the game clock stands still under the advertisement";
    EXPECT_TRUE(answers.Got.empty());
    rig.Seconds(1);
    EXPECT_EQ(answers.Got, std::vector<bool>{true});
    EXPECT_FALSE(rig.Ads.IsInterstitialOrRewardedVisible());
    EXPECT_EQ(rig.Clock.TimeScale(), 0.5f) << "back to the scale it had";
    EXPECT_EQ(rig.Analytics.ShownCount(AdFormat::Rewarded), 1);
    ASSERT_EQ(rig.Analytics.Revenue(AdFormat::Rewarded).size(), 1u);
    EXPECT_EQ(rig.Analytics.Revenue(AdFormat::Rewarded)[0].AdUnitId, "rewarded-unit");
    EXPECT_EQ(rig.Analytics.Revenue(AdFormat::Rewarded)[0].CountryCode, "ZZ");
    rig.Seconds(10);
    EXPECT_EQ(answers.Got.size(), 1u);
    EXPECT_TRUE(rig.Ads.IsRewardedAdReady()) << "the next one is loaded";
}

TEST(AdsManager, EachPolicyAnswersTheRewardedRequestAsItsViewerWould)
{
    struct Case
    {
        AdViewerPolicy Policy;
        bool Ready;
        std::vector<bool> Answer;
    };
    // Skip and Fail both answer false but by different routes: Skip has an advertisement to show
    // that is closed early, while Fail never has one ready. All three must leave the clock at its
    // normal scale.
    for (const Case& c : {Case{AdViewerPolicy::Watch, true, {true}}, Case{AdViewerPolicy::Skip, true, {false}},
                          Case{AdViewerPolicy::Fail, false, {false}}})
    {
        AdsTestRig rig(c.Policy);
        rig.Seconds(3);
        EXPECT_EQ(rig.Ads.IsRewardedAdReady(), c.Ready) << static_cast<int>(c.Policy);
        Answers answers;
        rig.Ads.ShowRewarded(answers.Callback());
        rig.Seconds(10);
        EXPECT_EQ(answers.Got, c.Answer) << static_cast<int>(c.Policy);
        EXPECT_EQ(rig.Clock.TimeScale(), 1.0f);
    }
}

TEST(AdsManager, AFailedLoadIsTriedAgainEveryTwoSeconds)
{
    Ostrakit::TestMediationSettings settings;
    settings.LoadLatency = 0.5f;
    settings.FillRate = 0.0f;
    AdsTestRig rig(AdViewerPolicy::Flaky, AdsTestRig::AllFormats(), settings);
    int failures = 0;
    // With a fill rate of 0 the other formats may fail too, so only rewarded failures are counted.
    // Subscribing after the rig has started misses nothing, as the first answer takes the 0.5 s
    // latency.
    const auto counting = rig.Service.LoadFailed.SubscribeScoped(
        [&](AdFormat format, const std::string&, const std::string&) { failures += format == AdFormat::Rewarded; });
    rig.Seconds(0.6);
    EXPECT_EQ(failures, 1);
    // The first failure comes at about 0.5 s, the retry at 2.5 s and its failure at 3.0 s. The
    // checks at 2.9 s and 3.1 s stand on either side of that, and the one at 5.6 s follows the
    // third failure at 5.5 s.
    rig.Seconds(2.3);
    EXPECT_EQ(failures, 1);
    rig.Seconds(0.2);
    EXPECT_EQ(failures, 2) << "again 2 s after the failure, answered after the latency";
    rig.Seconds(2.5);
    EXPECT_EQ(failures, 3);
}

TEST(AdsManager, TheFirstInterstitialRequestIsRefusedAndLaterOnesWaitTheIntervalOnRealTime)
{
    AdsTestRig rig(AdViewerPolicy::Watch);
    // One second more than the rig's 30 s interval, so the refusal below is due to being the first
    // request and not to the wait.
    rig.Seconds(31);
    ASSERT_LE(rig.Ads.DelayInterstitial(), 0.0f);
    EXPECT_FALSE(rig.Ads.ShowInterstitial(nullptr, -1.0f, false)) << "the first request of a run opens the way only";
    EXPECT_TRUE(rig.Ads.ShowInterstitial(nullptr, -1.0f, false));
    rig.Frames(1);
    EXPECT_EQ(rig.Clock.TimeScale(), 0.0f);
    rig.Seconds(5.1);
    EXPECT_FALSE(rig.Ads.IsInterstitialOrRewardedVisible());
    EXPECT_EQ(rig.Analytics.ShownCount(AdFormat::Interstitial), 1);

    rig.Clock.SetTimeScale(0.0f);
    // About 34 s have now passed since the interstitial appeared, yet the next is refused: the
    // time it spent on screen does not count towards the 30 s.
    rig.Seconds(29);
    EXPECT_FALSE(rig.Ads.ShowInterstitial(nullptr, -1.0f, false)) << "29 s of real time is not the interval";
    rig.Seconds(1.1);
    EXPECT_TRUE(rig.Ads.ShowInterstitial(nullptr, -1.0f, false)) << "counted while the game clock stood still";
}

TEST(AdsManager, AWatchedRewardedAdvertisementPostponesTheNextInterstitialWhenConfigured)
{
    AdsTestRig rig(AdViewerPolicy::Watch);
    rig.Seconds(31);
    // Refused as the first request of the run, so it puts nothing on screen and the rewarded
    // request can follow at once.
    rig.Ads.ShowInterstitial(nullptr, -1.0f, false);
    rig.Ads.ShowRewarded(nullptr);
    rig.Seconds(6);
    EXPECT_LE(rig.Ads.DelayInterstitial(), 0.0f) << "rewardedResetDelay is off: the interval stays run down";

    rig.Ads.SetRewardedResetDelayOverride(Ostrakit::AdsManager::BooleanOverride::True);
    rig.Seconds(2);
    ASSERT_TRUE(rig.Ads.ShowRewarded(nullptr));
    rig.Seconds(6);
    // The full 30 s starts again when the advertisement ends. It is up for about 5 of the 6 s
    // stepped, so less than one second has run off.
    EXPECT_GT(rig.Ads.DelayInterstitial(), 29.0f);
}

TEST(AdsManager, ASecondRewardedRequestWhileOneIsUnderWayHearsNotWatchedAndTheFirstKeepsItsAnswer)
{
    AdsTestRig rig(AdViewerPolicy::Watch);
    rig.Seconds(2);
    Answers first;
    Answers second;
    ASSERT_TRUE(rig.Ads.ShowRewarded(first.Callback()));
    // Lets the first advertisement reach the screen, so the second request meets one that is
    // showing and not merely asked for.
    rig.Frames(2);
    EXPECT_FALSE(rig.Ads.ShowRewarded(second.Callback()));
    EXPECT_EQ(second.Got, std::vector<bool>{false});
    rig.Seconds(6);
    EXPECT_EQ(first.Got, std::vector<bool>{true});
    EXPECT_EQ(second.Got, std::vector<bool>{false});
}

TEST(AdsManager, AnAdvertisementThatNeverClosesIsClosedWithoutRewardAtTheTimeLimitAndTheClockRunsAgain)
{
    Engine::LogCapture log;
    Ostrakit::TestMediationSettings settings;
    // Every advertisement shown under the Flaky policy now hangs, so only the manager's own 20 s
    // limit can end it. The checks at 19 s and 20.1 s stand on either side of that limit.
    settings.HangRate = 1.0f;
    AdsTestRig rig(AdViewerPolicy::Flaky, AdsTestRig::AllFormats(), settings);
    rig.Seconds(2);
    Answers answers;
    ASSERT_TRUE(rig.Ads.ShowRewarded(answers.Callback()));
    rig.Seconds(19);
    EXPECT_TRUE(rig.Service.OnScreen().has_value());
    EXPECT_EQ(rig.Clock.TimeScale(), 0.0f);
    rig.Seconds(1.1);
    EXPECT_EQ(answers.Got, std::vector<bool>{false});
    EXPECT_EQ(rig.Clock.TimeScale(), 1.0f);
    EXPECT_FALSE(rig.Service.OnScreen().has_value()) << "taken down";
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "did not close within 20 s"));
    const double gameTime = rig.Clock.Time();
    rig.Seconds(1);
    EXPECT_GT(rig.Clock.Time(), gameTime);
}

TEST(AdsManager, ADisplayFailureAfterDisplayedGivesTheClockBackAndEndsTheRequest)
{
    Engine::LogCapture log;
    AdsTestRig rig(AdViewerPolicy::Watch);
    rig.Seconds(2);
    Answers answers;
    rig.Ads.ShowRewarded(answers.Callback());
    rig.Frames(1);
    ASSERT_EQ(rig.Clock.TimeScale(), 0.0f);
    rig.Service.Abandon(AdFormat::Rewarded, "rewarded-unit");
    // Raised by hand, and the expectations follow without a frame between: the manager must settle
    // the clock and the answer inside the notification itself.
    rig.Service.DisplayFailed.Raise(AdFormat::Rewarded, "rewarded-unit", "lost the surface");
    EXPECT_EQ(rig.Clock.TimeScale(), 1.0f);
    EXPECT_EQ(answers.Got, std::vector<bool>{false});
    EXPECT_FALSE(rig.Ads.IsInterstitialOrRewardedVisible());
    // A load put off by the 2 s retry delay could not be ready by now, since its latency would
    // still be to come.
    rig.Seconds(2);
    EXPECT_TRUE(rig.Ads.IsRewardedAdReady()) << "loaded again at once";
}

TEST(AdsManager, AHiddenWithoutDisplayedLeavesTheTimeScaleAlone)
{
    AdsTestRig rig(AdViewerPolicy::Watch);
    rig.Seconds(2);
    // The scale differs from the default, so a restore with no preceding Displayed would show up
    // as a changed value.
    rig.Clock.SetTimeScale(0.25f);
    rig.Service.Hidden.Raise(AdFormat::Rewarded, "rewarded-unit");
    EXPECT_EQ(rig.Clock.TimeScale(), 0.25f);
}

TEST(AdsManager, TheBannerShowsWithItsBackdropUntilHidden)
{
    AdsTestRig rig(AdViewerPolicy::Watch);
    Engine::GameObject& backdrop = rig.Scene.CreateGameObject("Backdrop");
    auto& image = backdrop.AddComponent<Engine::Image>();
    rig.Ads.SetImages(nullptr, &image);
    // Handing over the image already hides the backdrop; it appears only once the banner has
    // loaded and is shown.
    EXPECT_FALSE(backdrop.ActiveSelf());
    rig.Seconds(2);
    EXPECT_TRUE(rig.Ads.IsBannerShown());
    EXPECT_TRUE(rig.Service.BannerVisible());
    EXPECT_TRUE(backdrop.ActiveSelf());
    EXPECT_EQ(image.GetColor().a, 1.0f) << "opaque unless the configuration says transparent";
    EXPECT_EQ(rig.Analytics.ShownCount(AdFormat::Banner), 1);
    rig.Ads.HideBanner(true);
    EXPECT_FALSE(rig.Service.BannerVisible());
    EXPECT_FALSE(backdrop.ActiveSelf());
}

TEST(TestMediationService, FlakyOutcomesFollowItsSeedAndNeverTouchTheGamesDraws)
{
    Ostrakit::TestMediationSettings settings;
    settings.FillRate = 0.5f;
    settings.DisplayFailRate = 0.3f;
    settings.HangRate = 0.2f;
    const auto play = [&](std::uint32_t seed)
    {
        AdsTestRig rig(AdViewerPolicy::Flaky, AdsTestRig::AllFormats(), settings, seed);
        Answers answers;
        // Requests come every 3 s whatever the state, so some meet an advertisement still on
        // screen or none loaded and hear false. The sequence of answers therefore reflects fill,
        // display failures and hangs together.
        for (int i = 0; i < 40; ++i)
        {
            rig.Ads.ShowRewarded(answers.Callback());
            rig.Seconds(3);
        }
        return answers.Got;
    };
    Engine::Random::Shared().Seed(99);
    const Engine::LogCapture log;
    const std::vector<bool> first = play(11);
    EXPECT_EQ(first, play(11));
    EXPECT_NE(first, play(12));
    // A new generator with the same seed gives the first value of that sequence. The shared one
    // matches it only if the three plays drew nothing from it.
    Engine::Random fresh(99);
    EXPECT_EQ(Engine::Random::Shared().Value(), fresh.Value()) << "the game's generator drew nothing";
}

TEST(AdsManager, NotificationsForNothingItAskedForLeaveTheClockAndTheAdvertisementOnScreenAlone)
{
    AdsTestRig rig(AdViewerPolicy::Watch);
    rig.Seconds(2);
    rig.Service.Displayed.Raise(AdFormat::Interstitial, "interstitial-unit");
    EXPECT_EQ(rig.Clock.TimeScale(), 1.0f) << "a stray displayed stops nothing";
    Answers answers;
    ASSERT_TRUE(rig.Ads.ShowRewarded(answers.Callback()));
    rig.Frames(1);
    // The format does not match the advertisement on screen, so this must neither restart the
    // clock nor use up the rewarded answer, which still arrives as true below.
    rig.Service.Hidden.Raise(AdFormat::Interstitial, "interstitial-unit");
    EXPECT_EQ(rig.Clock.TimeScale(), 0.0f) << "the rewarded advertisement is still up";
    EXPECT_TRUE(rig.Ads.IsFullScreenPending());
    rig.Seconds(6);
    EXPECT_EQ(answers.Got, std::vector<bool>{true});
}
