/*
 * Buttons and popups that offer a rewarded advertisement are run against AdsTestRig, which
 * supplies the scene, the ads service, the analytics and the clock. The usual path is to build the
 * objects by hand, hand the views over, initialise, let about a second pass until an advertisement
 * is loaded, raise the click and wait for it to end. The tests then check the reward count,
 * whether the popup closed and whether an interstitial is pending. The countdown view at the end
 * needs no advertisements and runs in a bare scene.
 */
#include "Engine/FrameTime.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Scene.h"
#include "Engine/TaskOwner.h"
#include "Engine/TaskScheduler.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Ostrakit/AdsTestRig.h"
#include "UI/BaseRewardedAdPopup.h"
#include "UI/CashierBoostButton.h"
#include "UI/IncomeBoostButton.h"
#include "UI/IncomeBoostPopup.h"
#include "UI/InvestorPopup.h"
#include "UI/MachinesBoostPopup.h"
#include "UI/OfflineIncomePopup.h"
#include "UI/PopupsManager.h"
#include "UI/RewardedAdButton.h"
#include "UI/TimeLimitedViewUI.h"

#include <gtest/gtest.h>

using Ostrakit::AdViewerPolicy;
using TestSupport::AdsTestRig;

namespace
{
// Adds the few objects the tests share to the rig. The default policy is a viewer who watches to
// the end, so a click on a ready button leads to a reward.
struct Screens : AdsTestRig
{
    explicit Screens(AdViewerPolicy policy = AdViewerPolicy::Watch) : AdsTestRig(policy) {}

    UI::RewardedAdButton& AddButton(const char* name, const char* placement)
    {
        Engine::GameObject& object = Scene.CreateGameObject(name);
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<UI::RewardedAdButton>();
        button.SetPlacement(placement);
        // The spinner is a child of the button and takes its name as a prefix, so the one of
        // "Offline" is found at "Offline/OfflineSpinner".
        Engine::GameObject& spinner = Scene.CreateGameObject(std::string(name) + "Spinner", &object);
        button.SetLoading(&spinner);
        return button;
    }
    Engine::Text& AddText(const char* name, Engine::GameObject* parent = nullptr)
    {
        return Scene.CreateGameObject(name, parent).AddComponent<Engine::Text>();
    }
};

// A boost offer made of the shared rewarded popup.
class OfferPopup final : public UI::BaseRewardedAdPopup
{
};
} // namespace

TEST(RewardedAdButton, FollowsReadinessOnceInitialisedAndRaisesRewardedWhenWatched)
{
    Screens screens;
    UI::RewardedAdButton& button = screens.AddButton("Offline", "offline");
    Engine::GameObject& spinner = *screens.Scene.Find("Offline/OfflineSpinner");
    screens.Frames(1);
    EXPECT_TRUE(button.Interactable()) << "untouched before Initialize";
    button.Initialize();
    screens.Frames(1);
    EXPECT_FALSE(button.Interactable());
    EXPECT_TRUE(spinner.ActiveSelf());
    int rewards = 0;
    const auto counting = button.Rewarded.SubscribeScoped([&] { ++rewards; });
    // A click before anything is loaded must give nothing. The final count of one reward covers
    // this click as well as the later one.
    button.OnClick.Raise();
    // Long enough for the first advertisement to load, which turns the button on and the spinner
    // off.
    screens.Seconds(1.1);
    EXPECT_TRUE(button.Interactable());
    EXPECT_FALSE(spinner.ActiveSelf());
    button.OnClick.Raise();
    screens.Frames(1);
    EXPECT_FALSE(button.Interactable()) << "the one loaded is on screen";
    screens.Seconds(6);
    EXPECT_EQ(rewards, 1);
}

TEST(BoostButton, ARunningBoostShowsItsTimeAndTakesOffTheRingAndTheTitle)
{
    Screens screens;
    Engine::GameObject& object = screens.Scene.CreateGameObject("CashierBoost");
    UI::RewardedAdButton& inner = screens.AddButton("Inner", "cashier-boost");
    Engine::Text& duration = screens.AddText("Duration", &object);
    Engine::GameObject& title = screens.Scene.CreateGameObject("Title", &object);
    Engine::GameObject& ring = screens.Scene.CreateGameObject("Ring", &object);
    // Only the fill is handed to the button, not the ring. The ring is the fill's parent, and the
    // checks below expect it to be switched off and on with the boost.
    auto& fill = screens.Scene.CreateGameObject("Fill", &ring).AddComponent<Engine::Image>();
    auto& cashier = object.AddComponent<UI::CashierBoostButton>();
    cashier.SetViews(&inner, &duration, &title, &fill);
    cashier.Initialize();
    // An advertisement is loaded by now, so when the inner button is off further down, the running
    // boost is the reason and not a missing advertisement.
    screens.Seconds(1.1);

    // The remaining time is in ticks of ten million to the second, so 59 * 10,000,000 reads as
    // "00:59".
    cashier.UpdateView(true, 59 * 10'000'000LL, 0.4f);
    EXPECT_FALSE(ring.ActiveSelf());
    EXPECT_FALSE(title.ActiveSelf());
    EXPECT_TRUE(duration.Owner().ActiveSelf());
    EXPECT_EQ(duration.GetText(), "00:59");
    screens.Frames(1);
    EXPECT_FALSE(inner.Interactable()) << "the boost state wins over readiness while it runs";

    cashier.UpdateView(false, 0, 0.25f);
    EXPECT_TRUE(ring.ActiveSelf());
    EXPECT_TRUE(title.ActiveSelf());
    EXPECT_FALSE(duration.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.25f);
    // One frame is run because the inner button's state is brought up to date in its update; with
    // the boost over, readiness decides again.
    screens.Frames(1);
    EXPECT_TRUE(inner.Interactable());

    cashier.Hide();
    EXPECT_FALSE(cashier.Shown());
    cashier.Show();
    EXPECT_TRUE(cashier.Shown());
}

TEST(BoostButton, TheIncomeButtonStaysTappableWhileItsBoostRuns)
{
    Screens screens;
    Engine::GameObject& object = screens.Scene.CreateGameObject("IncomeBoost");
    UI::RewardedAdButton& inner = screens.AddButton("Inner", "income-boost");
    Engine::Text& duration = screens.AddText("Duration", &object);
    auto& fill = screens.Scene.CreateGameObject("Fill", &object).AddComponent<Engine::Image>();
    auto& income = object.AddComponent<UI::IncomeBoostButton>();
    // This button is given no title, so the null has to be accepted by UpdateView both here and
    // with a boost running.
    income.SetViews(&inner, &duration, nullptr, &fill);
    income.Initialize();
    int rewards = 0;
    const auto counting = income.RewardedEvent().SubscribeScoped([&] { ++rewards; });
    screens.Seconds(1.1);
    // An hour left on the boost. Unlike the cashier's button, this one must stay tappable, and the
    // tap must still lead to a reward.
    income.UpdateView(true, 3600 * 10'000'000LL, 1.0f);
    screens.Frames(1);
    EXPECT_TRUE(inner.Interactable());
    inner.OnClick.Raise();
    screens.Seconds(6);
    EXPECT_EQ(rewards, 1) << "forwarded from the inner button";
}

TEST(BaseRewardedAdPopup, HidesItsCloseButtonOnEveryShowAndAsksForAnInterstitialOnlyWithoutAReward)
{
    Screens screens;
    Engine::GameObject& object = screens.Scene.CreateGameObject("Offer");
    UI::RewardedAdButton& button = screens.AddButton("Watch", "income-boost-popup");
    Engine::GameObject& closeObject = screens.Scene.CreateGameObject("Close", &object);
    closeObject.AddComponent<Engine::Image>();
    auto& close = closeObject.AddComponent<Engine::Button>();
    auto& popup = object.AddComponent<OfferPopup>();
    popup.SetCloseButton(&close);
    popup.SetRewardedAdButton(&button);
    popup.Initialize();
    int rewards = 0;
    const auto counting = popup.Rewarded.SubscribeScoped([&] { ++rewards; });
    // Past the interval, with the first (always refused) interstitial request made.
    screens.Seconds(31);
    // A null callback is passed, as the test only needs the request to be used up. Without it the
    // close below would meet that first refusal and no interstitial would be pending.
    screens.Ads.ShowInterstitial(nullptr, -1.0f, false);

    // Two rounds show that the delay starts over each time the popup is shown. The button is still
    // hidden at 1.4 s and visible at 1.6 s, so its delay lies between the two.
    for (int shown = 0; shown < 2; ++shown)
    {
        object.SetActive(false);
        object.SetActive(true);
        EXPECT_FALSE(closeObject.ActiveSelf());
        screens.Seconds(1.4);
        EXPECT_FALSE(closeObject.ActiveSelf());
        screens.Seconds(0.2);
        EXPECT_TRUE(closeObject.ActiveSelf());
    }
    close.OnClick.Raise();
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_TRUE(screens.Ads.IsFullScreenPending()) << "dismissed without watching: an interstitial";
    screens.Seconds(6);
    // The interstitial has to be finished here, or the last pending check could not tell it from a
    // new one.
    ASSERT_FALSE(screens.Ads.IsFullScreenPending());

    object.SetActive(true);
    // Past the close button's delay, and time for another advertisement to be ready before the
    // click.
    screens.Seconds(2);
    button.OnClick.Raise();
    screens.Seconds(6);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(object.ActiveSelf()) << "closed by its reward";
    EXPECT_FALSE(screens.Ads.IsFullScreenPending()) << "and no interstitial after it";
    // The one shown comes from the dismissal. The rewarded close added none, and the refused
    // request was not counted.
    EXPECT_EQ(screens.Analytics.ShownCount(Ostrakit::AdFormat::Interstitial), 1);
}

// A boost popup opens through the level's popup registry and counts as open while it is in the stack, also under
// another popup; its kind is what its boost manager finds it by.
TEST(BoostPopup, OpensThroughTheRegistryAndIsOpenWhileInItsStack)
{
    Screens screens;
    Engine::GameObject& root = screens.Scene.CreateGameObject("Popups");
    auto& registry = root.AddComponent<UI::PopupsManager>();
    Engine::GameObject& incomeObject = screens.Scene.CreateGameObject("IncomeBoost", &root);
    // Switched off before the popup component is added, so the component never starts out on an
    // active object and opening is left to the registry.
    incomeObject.SetActive(false);
    auto& income = incomeObject.AddComponent<UI::IncomeBoostPopup>();
    Engine::GameObject& machinesObject = screens.Scene.CreateGameObject("MachinesBoost", &root);
    machinesObject.SetActive(false);
    auto& machines = machinesObject.AddComponent<UI::MachinesBoostPopup>();
    // Both popups are already children of the root when the registry is initialised; keep this
    // order when adding another.
    registry.Initialize();
    income.SetPopupsManager(&registry);
    machines.SetPopupsManager(&registry);
    EXPECT_EQ(income.Kind(), Core::Level::BoostKind::Income);
    EXPECT_EQ(machines.Kind(), Core::Level::BoostKind::Machine);

    EXPECT_FALSE(income.IsOpen());
    income.Open();
    EXPECT_TRUE(incomeObject.ActiveSelf());
    EXPECT_TRUE(income.IsOpen());
    machines.Open();
    EXPECT_FALSE(incomeObject.ActiveSelf()) << "hidden under the other";
    EXPECT_TRUE(income.IsOpen()) << "but still open";
    // The top popup is closed first, and the income popup is then closed while it is the only one
    // left in the stack.
    machines.Close();
    income.Close();
    EXPECT_FALSE(income.IsOpen());
    EXPECT_FALSE(registry.AnyActive());
}

TEST(OfflineIncomePopup, ShowsTheAmountTheTimeAwayAndItsBarAndClosesAfterItsAdvertisement)
{
    Screens screens;
    Engine::GameObject& object = screens.Scene.CreateGameObject("Offline");
    Engine::Text& amount = screens.AddText("Amount", &object);
    Engine::Text& time = screens.AddText("Time", &object);
    auto& fill = screens.Scene.CreateGameObject("Fill", &object).AddComponent<Engine::Image>();
    UI::RewardedAdButton& button = screens.AddButton("Watch", "offline");
    auto& popup = object.AddComponent<UI::OfflineIncomePopup>();
    popup.SetViews(&amount, &time, &fill, &button);
    // The time away is in seconds: 5400 is 1 h 30 min, and out of the four hours in the text that
    // is 5400 / 14400 = 0.375, the fraction given for the bar.
    popup.SetOfflineReward(Data::BigDecimal(10800), 5400, 0.375f);
    EXPECT_EQ(amount.GetText(), "10.8k");
    EXPECT_EQ(time.GetText(), "1h 30m/4h");
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.375f);
    EXPECT_EQ(popup.Reward(), Data::BigDecimal(10800));

    int rewarded = 0;
    int closed = 0;
    const auto r = popup.RewardedEvent().SubscribeScoped([&] { ++rewarded; });
    const auto c = popup.ClosedEvent().SubscribeScoped([&] { ++closed; });
    popup.Open();
    screens.Seconds(1.1);
    button.OnClick.Raise();
    screens.Seconds(6);
    EXPECT_EQ(rewarded, 1);
    // The close is counted apart from the reward, so a popup that closed twice, or paid without
    // closing, would be noticed.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(screens.Ads.IsFullScreenPending()) << "no interstitial on its close";
}

TEST(InvestorPopup, ShowsTheAmountAndOneWayToTakeItAndTheFreeButtonClosesWithoutAnInterstitial)
{
    Screens screens;
    Engine::GameObject& object = screens.Scene.CreateGameObject("Investor");
    Engine::Text& amount = screens.AddText("Amount", &object);
    Engine::GameObject& freeObject = screens.Scene.CreateGameObject("Free", &object);
    freeObject.AddComponent<Engine::Image>();
    auto& free = freeObject.AddComponent<Engine::Button>();
    UI::RewardedAdButton& watch = screens.AddButton("Watch", "investor");
    // The amount can be taken in one of two ways, by the free button or by watching, and
    // SetAmount's second argument picks which button is visible. Both ways close the popup without
    // leaving an interstitial behind, but they raise different events.
    auto& popup = object.AddComponent<UI::InvestorPopup>();
    popup.SetRewardedAdButton(&watch);
    popup.SetViews(&amount, &free);
    popup.Initialize();
    int freeClicks = 0;
    int rewards = 0;
    const auto f = popup.FreeClickedEvent().SubscribeScoped([&] { ++freeClicks; });
    const auto r = popup.RewardedEvent().SubscribeScoped([&] { ++rewards; });
    // Past the interval, with the first (always refused) interstitial request made.
    screens.Seconds(31);
    screens.Ads.ShowInterstitial(nullptr, -1.0f, false);

    popup.SetAmount(Data::BigDecimal(2000), true);
    EXPECT_EQ(amount.GetText(), "+2k");
    EXPECT_EQ(popup.Amount(), Data::BigDecimal(2000));
    EXPECT_TRUE(freeObject.ActiveSelf());
    EXPECT_FALSE(watch.Owner().ActiveSelf()) << "the free button stands in the advertisement's place";
    popup.Open();
    free.OnClick.Raise();
    EXPECT_EQ(freeClicks, 1);
    EXPECT_FALSE(object.ActiveSelf());
    // The interval has passed and the first request is used up, so an interstitial could be due
    // here; none may be asked for, because the player took the offer.
    EXPECT_FALSE(screens.Ads.IsFullScreenPending()) << "taken, so no interstitial";

    popup.SetAmount(Data::BigDecimal::Parse("123456789"), false);
    // The text keeps whole millions: 123456789 becomes 123m and the rest is dropped.
    EXPECT_EQ(amount.GetText(), "+123m");
    EXPECT_FALSE(freeObject.ActiveSelf());
    EXPECT_TRUE(watch.Owner().ActiveSelf());
    popup.Open();
    screens.Seconds(2);
    watch.OnClick.Raise();
    screens.Seconds(6);
    EXPECT_EQ(rewards, 1);
    // Still one from the first offer, so a watched advertisement is not reported as a free click
    // too.
    EXPECT_EQ(freeClicks, 1);
    EXPECT_FALSE(object.ActiveSelf()) << "closed by its reward";
}

TEST(TimeLimitedViewUI, CountsDownShowsZeroAndHidesTheFrameAfter)
{
    Engine::Scene scene("Figure");
    Engine::GameObject& object = scene.CreateGameObject("Timer");
    auto& text = object.AddComponent<Engine::Text>();
    auto& view = object.AddComponent<UI::TimeLimitedViewUI>();
    view.SetTimer(&text);
    EXPECT_FALSE(object.ActiveSelf()) << "hidden when created";
    // Sends one update of the given length to the scene, so the countdown moves only by the time
    // the test passes in.
    const auto frame = [&](float seconds)
    {
        Engine::FrameTime time;
        time.DeltaTime = seconds;
        scene.UpdateBehaviours(time);
    };
    view.Show(1.0f);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(text.GetText(), "00:01");
    // Sixteenths of a second add up exactly.
    for (int i = 0; i < 8; ++i)
        frame(0.0625f);
    // Half a second is gone and half is left, yet the text is already zero, so the seconds are
    // rounded down.
    EXPECT_EQ(text.GetText(), "00:00");
    for (int i = 0; i < 8; ++i)
        frame(0.0625f);
    EXPECT_EQ(text.GetText(), "00:00") << "the last value at 0 s";
    EXPECT_TRUE(object.ActiveSelf());
    // The view outlives its time by one update: the one that reaches zero still shows it, and the
    // next hides it.
    frame(0.0625f);
    EXPECT_FALSE(object.ActiveSelf());

    // The figure went before its time: the countdown ends at once and a later one starts over.
    view.Show(5.0f);
    frame(1.0f);
    EXPECT_EQ(text.GetText(), "00:04");
    view.Hide();
    EXPECT_FALSE(object.ActiveSelf());
    // Four seconds were left when the view was hidden. Starting at 3 and going to 2 shows that
    // nothing of the old countdown is carried over.
    view.Show(3.0f);
    EXPECT_EQ(text.GetText(), "00:03");
    frame(1.0f);
    EXPECT_EQ(text.GetText(), "00:02");
}
