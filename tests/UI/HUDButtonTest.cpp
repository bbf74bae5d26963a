/*
 * Checks the main screen's buttons by tapping them through the simulated input and looking at the
 * popups and marks that result. The fixture builds a canvas with a popups manager, three closed
 * popups and helpers that add a button or a mark. A tap travels from finger to button to popups
 * manager, which activates the matching popup. Marks and counts are driven directly through the
 * buttons' own methods.
 */
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiTestScene.h"
#include "UI/EquipButton.h"
#include "UI/GlobalUpgradesButton.h"
#include "UI/LootBoxesButton.h"
#include "UI/PopupsManager.h"
#include "UI/RenovateButton.h"
#include "UI/SettingsButton.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Engine;
using namespace UI;

namespace
{
// The main screen: a row of buttons along the bottom and, above them, the popups they open.
struct MainScreen : UiTestScene
{
    // Declaration order matters from here to the popups: each member is built from the ones above
    // it, and the constructor calls Initialize once the popups exist.
    GameObject& Root = AddCanvas("Canvas").Owner();
    GameObject& PopupsRoot = AddElement(Root, "Popups", {0, 200, 1080, 1720});
    PopupsManager& Popups = PopupsRoot.AddComponent<PopupsManager>();
    SettingsPopup& Settings = AddPopup<SettingsPopup>("Settings");
    EquipPopup& Equip = AddPopup<EquipPopup>("Equip");
    LootBoxesPopup& LootBoxes = AddPopup<LootBoxesPopup>("LootBoxes");

    MainScreen() { Popups.Initialize(); }

    template <typename T> T& AddPopup(const std::string& name)
    {
        GameObject& o = AddElement(PopupsRoot, name, {0, 0, 1080, 1720});
        // Switched off before the popup component is added, so the popup starts closed and a test
        // can see it open.
        o.SetActive(false);
        return o.AddComponent<T>();
    }

    // A button of the bottom row, column 0..4.
    template <typename T> T& AddButton(const std::string& name, int column)
    {
        // Columns are 210 apart and 200 wide, so column 4 spans 860 to 1060 of the 1080 units. The
        // row ends at height 180, below the popups' area that starts at 200, so an open popup
        // doesn't cover it.
        GameObject& o = AddElement(Root, name, {20.0f + 210.0f * static_cast<float>(column), 20, 200, 160});
        o.AddComponent<Image>();
        o.AddComponent<Button>();
        T& button = o.AddComponent<T>();
        button.SetPopupsManager(&Popups);
        return button;
    }

    GameObject& AddMark(GameObject& button)
    {
        GameObject& mark = AddElement(button, "Mark", {150, 110, 40, 40});
        mark.SetActive(false);
        return mark;
    }

    // Press and release fall in separate frames, so the event system sees a finger go down and
    // then up at the same spot. The button has to be active and unobstructed for the tap to reach
    // it.
    void Tap(const GameObject& button)
    {
        const Vector2 at = button.GetComponent<RectTransform>()->ScreenRect().Center();
        Fingers.FingerDown(1, at);
        Frame();
        Fingers.FingerUp(1, at);
        Frame();
    }
};
} // namespace

TEST(HUDButton, ATapOpensItsPopup)
{
    MainScreen s;
    auto& settings = s.AddButton<SettingsButton>("SettingsButton", 0);
    ASSERT_NE(settings.Button(), nullptr);
    s.Tap(settings.Owner());
    EXPECT_TRUE(s.Settings.Owner().ActiveSelf());
    EXPECT_EQ(s.Popups.ActivePopups(), std::vector<BasePopup*>{&s.Settings});
}

TEST(HUDButton, WithoutAPopupsManagerATapIsAnError)
{
    MainScreen s;
    auto& settings = s.AddButton<SettingsButton>("SettingsButton", 0);
    settings.SetPopupsManager(nullptr);
    // Called directly rather than through Tap, so the exception comes straight from the click to
    // the check.
    EXPECT_THROW(settings.Button()->OnPointerClick(), std::logic_error);
}

TEST(HUDButton, UpgradeMarksShowExactlyWhenSomethingCanBeBought)
{
    MainScreen s;
    auto& upgrades = s.AddButton<GlobalUpgradesButton>("Upgrades", 1);
    auto& renovate = s.AddButton<RenovateButton>("Renovate", 2);
    GameObject& upgradesMark = s.AddMark(upgrades.Owner());
    GameObject& renovateMark = s.AddMark(renovate.Owner());
    upgrades.SetNotify(&upgradesMark);
    renovate.SetNotify(&renovateMark);
    // The sequence contains all four steps between values (on to on, on to off, off to on, off to
    // off), so repeated updates are covered as well as changes. The second button gets the
    // opposite value, which exposes a mark that follows the wrong button.
    for (const bool can : {true, true, false, true, false, false})
    {
        upgrades.UpdateView(can);
        renovate.UpdateView(!can);
        EXPECT_EQ(upgradesMark.ActiveSelf(), can);
        EXPECT_EQ(renovateMark.ActiveSelf(), !can);
    }
}

TEST(HUDButton, TheNewEquipmentMarkGoesWithTheNextTap)
{
    MainScreen s;
    auto& equip = s.AddButton<EquipButton>("EquipButton", 3);
    GameObject& mark = s.AddMark(equip.Owner());
    equip.SetNewMark(&mark);

    equip.ShowNewMark();
    EXPECT_TRUE(mark.ActiveSelf());
    s.Tap(equip.Owner());
    EXPECT_FALSE(mark.ActiveSelf());
    EXPECT_TRUE(s.Equip.Owner().ActiveSelf());
}

TEST(HUDButton, TheLootBoxButtonShowsItsCountAndHidesAtZero)
{
    MainScreen s;
    auto& boxes = s.AddButton<LootBoxesButton>("LootBoxesButton", 4);
    Text& count = s.AddElement(boxes.Owner(), "Count", {0, 0, 60, 40}).AddComponent<Text>();
    boxes.SetCountText(&count);
    struct Case
    {
        int Count;
        const char* Text;
        bool Visible;
    };
    // Zero comes both first and after a visible count, so hiding is checked from either state; the
    // text is written even when the button hides. Ending on 12 leaves the button active for the
    // tap below.
    const Case cases[] = {{0, "0", false}, {3, "3", true}, {1, "1", true}, {0, "0", false}, {12, "12", true}};
    for (const Case& c : cases)
    {
        boxes.SetShowedCount(c.Count);
        EXPECT_EQ(count.GetText(), c.Text);
        EXPECT_EQ(boxes.Owner().ActiveSelf(), c.Visible) << c.Count;
    }
    s.Tap(boxes.Owner());
    EXPECT_TRUE(s.LootBoxes.Owner().ActiveSelf());
}
