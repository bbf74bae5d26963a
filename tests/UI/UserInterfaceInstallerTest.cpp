#include "UI/UserInterfaceInstaller.h"

#include "Common/AudioManager.h"
#include "Data/Currency.h"
#include "Engine/AudioSource.h"
#include "Engine/LogCapture.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UI/ButtonSound.h"
#include "UI/CashierUI.h"
#include "UI/CurrencyPanel.h"
#include "UI/CustomerUI.h"
#include "UI/MachineUI.h"
#include "UI/PopupsManager.h"
#include "UI/PriceUI.h"
#include "UI/SettingsButton.h"
#include "UI/SettingsPopup.h"

#include "Support/TestGame.h"

#include "Support/Required.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using TestSupport::TestGame;

namespace
{
// The first shop as it ships, with its screens.
struct ShippedLevel
{
    LogCapture Log;
    TestGame Test{{}, PETSHOP_ASSETS_DIR};
    Scene& World = Test.Load("Level1");
    Container& Level = Test.LevelOf(World);

    // Where a label stands: its pool's group, the units root, the canvas.
    static std::string Ancestry(const Component& label)
    {
        std::string path;
        for (const GameObject* o = label.Owner().Parent(); o != nullptr; o = o->Parent())
            path = o->Name() + (path.empty() ? "" : "/") + path;
        return path;
    }
};
} // namespace

TEST(UserInterfaceInstaller, MakesFiveOfEachLabelUnderTheUnitsRoot)
{
    ShippedLevel s;
    auto& cashiers = s.Level.Resolve<UI::CashierUI::Pool>();
    auto& customers = s.Level.Resolve<UI::CustomerUI::Pool>();
    auto& prices = s.Level.Resolve<UI::PriceUI::Pool>();
    EXPECT_EQ(cashiers.Size(), 5u);
    EXPECT_EQ(customers.Size(), 5u);
    EXPECT_EQ(prices.Size(), 5u);

    Transform& unit = s.World.CreateGameObject("Unit").GetTransform();
    UI::CustomerUI& bubble = customers.Spawn(unit);
    UI::CashierUI& ring = cashiers.Spawn(unit);
    UI::PriceUI& tag = prices.Spawn(unit);
    EXPECT_EQ(ShippedLevel::Ancestry(bubble), "Screen/Canvas/UnitsUIRoot/CustomerUI");
    EXPECT_EQ(ShippedLevel::Ancestry(ring), "Screen/Canvas/UnitsUIRoot/CashierUI");
    EXPECT_EQ(ShippedLevel::Ancestry(tag), "Screen/Canvas/UnitsUIRoot/PriceUI");
    EXPECT_FALSE(bubble.IsShown());
    EXPECT_FALSE(ring.IsShown());
    EXPECT_TRUE(tag.Owner().ActiveSelf());
    EXPECT_EQ(TestSupport::Required(tag.Owner().GetComponent<CanvasGroup>(), "the tag's fade group").Alpha(), 1.0f);

    // The bubble shows the kind's icon from the level's icon table.
    bubble.ShowOrder({Data::MachineType::Fox, 2});
    std::vector<Image*> images;
    bubble.Owner().GetComponentsInChildren(images, true);
    bool foxIcon = false;
    for (const Image* image : images)
        foxIcon = foxIcon || image->Sprite() == "icons/fox";
    EXPECT_TRUE(foxIcon);

    // The tag finds its own pool and sounds its collection through the level's sounds source; the
    // ring runs on the game's tweens.
    auto& sounds = TestSupport::Required(s.World.Find("Audio/Sounds"), "the sounds object");
    auto& source = TestSupport::Required(sounds.GetComponent<AudioSource>(), "the sounds source");
    const std::uint64_t before = source.RecordCount();
    tag.Collect();
    ASSERT_EQ(source.RecordCount(), before + 1);
    EXPECT_EQ(source.History().back().Clip, "Collect");
    ring.ShowProgress(0.5f);
    s.Test.Frames(61);
    EXPECT_EQ(prices.ActiveCount(), 0u);
    EXPECT_FALSE(ring.IsShown());
    // The headless build writes each game-start report as a line; anything else is a fault.
    for (const Engine::LogEntry& entry : s.Log.Entries())
        EXPECT_TRUE(entry.Type == Engine::LogType::Log && entry.Message.starts_with("Game started")) << entry.Message;
}

TEST(UserInterfaceInstaller, BindsThePanelThePopupsAndTheMoneyPanelOfTheScene)
{
    ShippedLevel s;
    auto& panel = s.Level.Resolve<UI::MachineUI>();
    EXPECT_FALSE(panel.IsShown());
    EXPECT_NE(panel.UpgradeButton(), nullptr);

    auto& popups = s.Level.Resolve<UI::PopupsManager>();
    UI::SettingsPopup& settings = popups.Show<UI::SettingsPopup>();
    EXPECT_EQ(&settings, &s.Level.Resolve<UI::SettingsPopup>());
    EXPECT_TRUE(popups.AnyActive());
    EXPECT_NE(s.Level.TryResolve<UI::SettingsButton>(), nullptr);

    // From an empty wallet: a first start brings the start bonus.
    auto& wallet = s.Level.Resolve<Data::Currency>();
    ASSERT_TRUE(wallet.TryToSpend(Data::BigDecimal(wallet.Soft())));
    wallet.Add(Data::BigDecimal(1500));
    const GameObject& count =
        TestSupport::Required(s.Level.Resolve<UI::CurrencyPanel>().Owner().FindDescendant("Count"), "Count");
    EXPECT_EQ(TestSupport::Required(count.GetComponent<Text>(), "the balance text").GetText(), "1.5k");
}

TEST(UserInterfaceInstaller, ButtonsClickThroughTheLevelsAudioUntilTheLevelIsGone)
{
    {
        ShippedLevel s;
        EXPECT_EQ(UI::ButtonSound::ClickSound(), &s.Level.Resolve<Common::AudioManager>());
        EXPECT_EQ(UI::ButtonSound::ClickSound(), &s.Level.Resolve<Common::IButtonClickSound>());
    }
    EXPECT_EQ(UI::ButtonSound::ClickSound(), nullptr) << "no button plays through a level that is gone";
}

TEST(UserInterfaceInstaller, TheRulesSeeTheOpenPopupsThroughTheirOwnInterface)
{
    ShippedLevel s;
    auto& popups = s.Level.Resolve<UI::PopupsManager>();
    auto& state = s.Level.Resolve<Core::Level::IPopupsState>();
    EXPECT_EQ(&state, static_cast<Core::Level::IPopupsState*>(&popups));
    EXPECT_FALSE(state.AnyActive());
    popups.Show<UI::SettingsPopup>();
    EXPECT_TRUE(state.AnyActive());
}
