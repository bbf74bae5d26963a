/*
 * Plays shipped shop scenes through their popups (greeting, rating prompt, upgrades, renovation,
 * settings) by raising click events and stepping frames, then reads the texts, colours, wallet and
 * saved preferences that result. Each scene test builds its own ShippedShop, which sets the level
 * index, loads the scene and hands out managers and popups from that level's container. Objects
 * are looked up by path below a popup, so the paths must match the shipped scenes. The rating rule
 * is first tested alone, over a temporary preferences file and a clock set by hand.
 */
#include "Common/AnalyticManager.h"
#include "Core/Level/GlobalUpgradesManager.h"
#include "Core/Level/LoadLevelManager.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/OpenLevelManager.h"
#include "Core/Level/RateUsStatus.h"
#include "Core/Level/RenovateManager.h"
#include "Data/Currency.h"
#include "Engine/Application.h"
#include "Engine/DateTime.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/ManualWallClock.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Support/Required.h"
#include "Support/TempFolder.h"
#include "Support/TestGame.h"
#include "UI/GlobalUpgradeLine.h"
#include "UI/GlobalUpgradesPopup.h"
#include "UI/OpenLevelPopup.h"
#include "UI/PopupsManager.h"
#include "UI/RateUsPopup.h"
#include "UI/RenovatePopup.h"
#include "UI/SettingsPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TestSupport::Required;
using TestSupport::TestGame;

namespace
{
// The path starts below the popup's own object, with a slash between child names; it is also given
// to Required as the name of what was looked for.
const Engine::GameObject& At(const Engine::Component& popup, const std::string& path)
{
    return Required(popup.Owner().GetTransform().Find(path), path.c_str()).Owner();
}

// Returns the live component, so a test can hold the reference and read the text or colour again
// after the wallet changes.
const Engine::Text& TextOf(const Engine::Component& popup, const std::string& path)
{
    return Required(At(popup, path).GetComponent<Engine::Text>(), path.c_str());
}

// A shipped shop opened on its place in the level list, its greeting left open.
struct ShippedShop
{
    // Level points to a container reached through this game, so it is good only as long as Test
    // lives.
    TestGame Test{{}, PETSHOP_ASSETS_DIR};
    Engine::Container* Level = nullptr;

    ShippedShop(std::int32_t index, const std::string& scene)
    {
        // Set before the load, because the level greets and reports its index as it opens; the
        // tests pair 0 with Level1 and 1 with Level2.
        Test.Game().ProjectContainer().Resolve<Core::Level::LoadLevelManager>().SetCurrentLevelIndex(index);
        // The greeting is still open afterwards, so a test that wants a clear screen calls
        // CloseGreeting first.
        Level = &Test.LevelOf(Test.Load(scene, true));
    }
    template <typename T> T& Get() { return Level->Resolve<T>(); }
    // The last active popup counts as the one on top. With none open the result is null, the
    // tests' dynamic_cast then gives null too, and their ASSERT_NE stops them before any use.
    UI::BasePopup* Top()
    {
        const auto open = Get<UI::PopupsManager>().ActivePopups();
        return open.empty() ? nullptr : open.back();
    }
};
} // namespace

TEST(LoopScreens, RateUsStatusWaitsThreeDaysAfterADismissalAndForEverAfterAnExcellent)
{
    // Declared before prefs so that it is destroyed after it: the folder is there for as long as
    // the preferences are in use.
    const TestSupport::TempFolder folder;
    Engine::PlayerPrefs prefs(folder / "prefs.json");
    // Day 100 leaves room on both sides for a stored time that is over (day 99) and one still to
    // come (day 101).
    Engine::ManualWallClock clock(100 * Engine::DateTime::TICKS_PER_DAY);
    // Built before anything is stored and used for every row, so it passes only if it reads the
    // preferences at each call instead of keeping a value.
    const Core::Level::RateUsStatus status(prefs, clock);
    struct Case
    {
        // Null stands for a missing key, which is a different case from an empty text.
        const char* Stored;
        std::int32_t Level;
        bool Shows;
    };
    // What is stored is the moment the wait ends, in ticks, not the moment of the dismissal: day
    // 101 is ahead of the clock's day 100 and keeps the prompt away.
    const std::string future = std::to_string(101 * Engine::DateTime::TICKS_PER_DAY);
    const std::string past = std::to_string(99 * Engine::DateTime::TICKS_PER_DAY);
    const Case cases[] = {
        {nullptr, 0, false},        // never on the first level
        {nullptr, 1, true},         // never answered
        {"", 2, true},              // an empty text reads as never answered
        {"-1", 1, true},            // never answered
        {"0", 1, false},            // answered excellent
        {"soon", 1, false},         // not a number reads as 0
        {future.c_str(), 1, false}, // dismissed, and the three days are not over
        {past.c_str(), 1, true},    // dismissed long ago
    };
    for (const Case& c : cases)
    {
        // Each row replaces what the row before it left, so the rows do not depend on their order.
        if (c.Stored == nullptr)
            prefs.DeleteKey("RateUsStatus");
        else
            prefs.SetString("RateUsStatus", c.Stored);
        EXPECT_EQ(status.ShouldShow(c.Level), c.Shows) << (c.Stored ? c.Stored : "absent") << " on level " << c.Level;
    }

    // One object writes and the older one reads, which shows that the answer lives in the
    // preferences. Dismissed on day 100, the wait ends on day 100 + 3 = 103.
    Core::Level::RateUsStatus(prefs, clock).Rate(false);
    EXPECT_EQ(status.Read(), 103 * Engine::DateTime::TICKS_PER_DAY);
    EXPECT_FALSE(prefs.HasUnsavedChanges()) << "saved at once";
    Core::Level::RateUsStatus(prefs, clock).Rate(true);
    EXPECT_EQ(prefs.GetString("RateUsStatus"), "0");
}

// The second shop opens with its greeting and reports its start; the rating prompt comes once the greeting is
// closed, and a dismissal keeps it away for three days.
TEST(LoopScreens, TheNextShopGreetsThePlayerThenAsksForARatingAndADismissalWaitsThreeDays)
{
    // Must exist before the shop, or the start message logged during the load would be missed.
    const Engine::LogCapture log;
    ShippedShop shop(1, "Level2");
    auto* greeting = dynamic_cast<UI::OpenLevelPopup*>(shop.Top());
    ASSERT_NE(greeting, nullptr) << "the greeting is open";
    EXPECT_EQ(TextOf(*greeting, "Panel/Name").GetText(), "Forest Lodge");
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Game started: level index 1"));
    EXPECT_EQ(shop.Get<Data::Currency>().Soft(), shop.Get<Core::Level::OpenLevelManager>().StartMoney());

    // These frames give the prompt time to appear too early, if it were going to.
    shop.Test.Frames(3);
    EXPECT_EQ(shop.Top(), greeting) << "the prompt waits for the greeting";
    Required(greeting->CloseButton(), "the greeting's button").OnClick.Raise();
    // Frames are stepped before looking, as the prompt may open on a later frame than the click.
    shop.Test.Frames(2);
    auto* prompt = dynamic_cast<UI::RateUsPopup*>(shop.Top());
    ASSERT_NE(prompt, nullptr) << "the rating prompt follows";
    Required(prompt->NotVeryButton(), "not really").OnClick.Raise();
    EXPECT_FALSE(shop.Get<UI::PopupsManager>().AnyActive());
    // A fresh reader over the game's own preferences and clock. The exact comparison below holds
    // because the clock is moved only by Set, so it still shows the time of the click.
    const std::int64_t status = Core::Level::RateUsStatus(shop.Test.Game().Prefs(), shop.Test.WallClock()).Read();
    EXPECT_EQ(status, shop.Test.WallClock().Now() + 3 * Engine::DateTime::TICKS_PER_DAY);

    prompt->TryShow(1);
    EXPECT_FALSE(shop.Get<UI::PopupsManager>().AnyActive()) << "not within three days";
    // One tick past the stored moment, so the wait is certainly over.
    shop.Test.WallClock().Set(status + 1);
    prompt->TryShow(1);
    ASSERT_EQ(shop.Top(), prompt);
    Required(prompt->ExcellentButton(), "excellent").OnClick.Raise();
    // Exactly one address: the earlier dismissal opened no store page.
    EXPECT_EQ(shop.Test.Game().GetApplication().OpenedUrls(),
              std::vector<std::string>{"market://details?id=" + shop.Test.Game().GetApplication().Identifier()});
    EXPECT_EQ(Core::Level::RateUsStatus(shop.Test.Game().Prefs(), shop.Test.WallClock()).Read(), 0);
    // Taken as a time, 0 would lie far in the past and let the prompt return; it has to be treated
    // as a final answer instead.
    prompt->TryShow(1);
    EXPECT_FALSE(shop.Get<UI::PopupsManager>().AnyActive()) << "never again after an excellent";
}

// Closes the greeting and waits three frames, one more than the second shop's prompt is given to
// appear, so an empty popup list means that none is coming.
TEST(LoopScreens, TheFirstShopGreetsButNeverAsksForARating)
{
    ShippedShop shop(0, "Level1");
    auto* greeting = dynamic_cast<UI::OpenLevelPopup*>(shop.Top());
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(TextOf(*greeting, "Panel/Name").GetText(), "Pet Store");
    greeting->Close();
    shop.Test.Frames(3);
    EXPECT_FALSE(shop.Get<UI::PopupsManager>().AnyActive());
}

// Prices in money text, red while unaffordable; a bought line goes and the rest close up; the last one leaves the
// note that everything is bought.
TEST(LoopScreens, TheUpgradesScreenSellsEachLineOnceUntilEverythingIsBought)
{
    ShippedShop shop(0, "Level1");
    shop.Test.CloseGreeting(shop.Level->Resolve<UI::PopupsManager>().Owner().GetScene());
    auto& popup = shop.Get<UI::GlobalUpgradesPopup>();
    auto& manager = shop.Get<Core::Level::GlobalUpgradesManager>();
    // The lines exist before the screen is shown, one for each upgrade. The steps below use the
    // first three, so the level needs at least that many.
    ASSERT_EQ(popup.Lines().size(), manager.Data().Upgrades.size());
    shop.Get<UI::PopupsManager>().Show<UI::GlobalUpgradesPopup>();
    UI::GlobalUpgradeLine& first = *popup.Lines()[0];
    const Engine::Text& price = TextOf(first, "Buy/Content/Price");
    EXPECT_EQ(price.GetText(), first.Upgrade().Price().ToString());
    EXPECT_NE(price.GetColor(), Engine::Color::White()) << "the start money does not cover it";
    EXPECT_FALSE(Required(popup.FirstLineButton(), "the first line's button").IsInteractable());

    auto& wallet = shop.Get<Data::Currency>();
    // No frame is stepped in this test, so the open popup has to answer wallet changes and clicks
    // at once.
    wallet.Add(Data::BigDecimal::Parse("1000000000"));
    EXPECT_EQ(price.GetColor(), Engine::Color::White());
    const float secondTop = popup.Lines()[1]->Owner().GetComponent<Engine::RectTransform>()->AnchoredPosition().y;
    popup.FirstLineButton()->OnClick.Raise();
    EXPECT_TRUE(manager.IsBought(first.Upgrade().Title));
    EXPECT_FALSE(first.Owner().ActiveSelf());
    EXPECT_EQ(popup.Lines()[2]->Owner().GetComponent<Engine::RectTransform>()->AnchoredPosition().y, secondTop)
        << "the lines below close up";
    EXPECT_EQ(popup.FirstLineButton(), popup.Lines()[1]->Button()) << "the first line is the first one shown";
    const Engine::GameObject& all = At(popup, "Panel/HaveAll");
    EXPECT_FALSE(all.ActiveSelf());
    // A bought line is hidden but stays in the list, so buying while walking it is fine, and the
    // line bought above is skipped. The money added earlier has to cover all the rest.
    for (UI::GlobalUpgradeLine* line : popup.Lines())
        if (!line->IsHidden())
            line->Button()->OnClick.Raise();
    EXPECT_TRUE(all.ActiveSelf());
    EXPECT_FALSE(manager.CanUpgrade());
}

// The popup is read without ever being shown, so its texts must be kept up to date while it is
// closed. ActiveSelf is asked for that reason: it tells an object's own switch apart from its
// parents'.
TEST(LoopScreens, TheRenovationScreenSaysWhatIsMissingThenThePriceThenLetsThePlayerPay)
{
    ShippedShop shop(0, "Level1");
    auto& popup = shop.Get<UI::RenovatePopup>();
    const Engine::Text& requirement = TextOf(popup, "Panel/Requirement");
    const Engine::Text& price = TextOf(popup, "Panel/Renovate/Content/Price");
    const Engine::GameObject& coin = At(popup, "Panel/Renovate/Content/Coin");
    EXPECT_EQ(requirement.GetText(), "Upgrade all stations to level 25 first");
    EXPECT_TRUE(requirement.Owner().ActiveSelf());
    EXPECT_EQ(price.GetText(), "Upgrade");
    EXPECT_FALSE(coin.ActiveSelf());
    EXPECT_FALSE(popup.RenovateButton()->IsInteractable());
    EXPECT_EQ(TextOf(popup, "Panel/Reward/Count").GetText(), "2x");
    EXPECT_EQ(TextOf(popup, "Panel/Next/Name").GetText(), "Forest Lodge");

    Core::Level::MachinesManager::SaveData maxed;
    // One level for each of three stations, all at the 25 that the requirement text asks for.
    maxed.MachineLevels = {25, 25, 25};
    shop.Get<Core::Level::MachinesManager>().Deserialize(&maxed);
    auto& renovate = shop.Get<Core::Level::RenovateManager>();
    // The levels came from a save, not from purchases; this wallet change follows before the popup
    // is read again, and is still too small for the price.
    shop.Get<Data::Currency>().Add(Data::BigDecimal(1));
    EXPECT_FALSE(requirement.Owner().ActiveSelf());
    EXPECT_EQ(price.GetText(), renovate.RenovatePrice().ToString());
    EXPECT_NE(price.GetColor(), Engine::Color::White()) << "red while the wallet is short";
    EXPECT_TRUE(coin.ActiveSelf());
    EXPECT_FALSE(popup.RenovateButton()->IsInteractable());
    // Adding the whole price to what is already there covers it whatever the wallet held.
    shop.Get<Data::Currency>().Add(renovate.RenovatePrice());
    EXPECT_EQ(price.GetColor(), Engine::Color::White());
    EXPECT_TRUE(popup.RenovateButton()->IsInteractable());
}

TEST(LoopScreens, SettingsSwitchesAreKeptByTheirServicesAndTheVersionIsShown)
{
    ShippedShop shop(0, "Level1");
    shop.Test.CloseGreeting(shop.Level->Resolve<UI::PopupsManager>().Owner().GetScene());
    auto& settings = shop.Get<UI::PopupsManager>().Show<UI::SettingsPopup>();
    EXPECT_EQ(TextOf(settings, "Panel/Version").GetText(), "v" + shop.Test.Game().GetApplication().Version());
    const Engine::GameObject& musicOn = At(settings, "Panel/MusicRow/Toggle/On");
    EXPECT_TRUE(musicOn.ActiveSelf());
    settings.MusicButton()->OnClick.Raise();
    EXPECT_FALSE(musicOn.ActiveSelf());
    // The fallback is 1, so a 0 proves that the switch was written; a missing key would read as 1
    // and fail.
    EXPECT_EQ(shop.Test.Game().Prefs().GetInt("MusicActive", 1), 0);
    settings.VibrationButton()->OnClick.Raise();
    EXPECT_EQ(shop.Test.Game().Prefs().GetInt("VibratorActive", 1), 0);
    // Unlike the prompt's excellent button, which stores 0, this one opens the store page and
    // leaves the status at -1, never answered.
    settings.RateUsButton()->OnClick.Raise();
    EXPECT_EQ(shop.Test.Game().GetApplication().OpenedUrls().size(), 1u);
    EXPECT_EQ(Core::Level::RateUsStatus(shop.Test.Game().Prefs(), shop.Test.WallClock()).Read(), -1)
        << "the store page alone answers no prompt";
}
