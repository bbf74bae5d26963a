/*
 * Tests a registry that opens popups by type and keeps the open ones as a stack. PopupScreen
 * builds hidden popups under one root and then has the registry find them. The tests open popups
 * through Show, close them with their button or with Close, and compare the stack, the visible
 * objects, the refresh counts and the logged errors. Being open and being visible are separate
 * things here: a covered popup can be hidden and still be on the stack.
 */
#include "UI/PopupsManager.h"
#include "Engine/LogCapture.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "UI/BasePopup.h"
#include "UI/SettingsPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using UI::BasePopup;
using UI::PopupsManager;

namespace
{
// Counts how often it was refreshed, which is every time it became visible.
template <int Kind> struct CountingPopup : BasePopup
{
    int Views = 0;
    void UpdateView() override { ++Views; }
};
using UpgradesPopup = CountingPopup<0>;
using EquipPopup = CountingPopup<1>;
using RenovatePopup = CountingPopup<2>;

// Opens over the equipment popup without hiding it.
struct InfoPopup : CountingPopup<3>
{
    // The popup on top decides whether the one below it stays visible, so the answer is given here
    // and not by the equipment popup.
    bool HidePrevPopup() const override { return false; }
};

// Fails to refresh once told to, as a popup whose data went missing would.
struct FragilePopup : BasePopup
{
    // Starts out false so that the popup can be opened normally first and then fail when it is
    // shown again.
    bool Broken = false;
    void UpdateView() override
    {
        if (Broken)
            throw std::runtime_error("no data");
    }
};

// A registry over hidden popups, each with a close button, as a level screen starts.
struct PopupScreen
{
    // Problems that must not stop the game go to the log.
    LogCapture Log;
    // Declared after the log, so capturing begins before the scene exists and ends after it is
    // gone. The members below depend on the order too: Add needs Root to be ready.
    Scene World{"Level"};
    GameObject& Root = World.CreateGameObject("Popups");
    PopupsManager& Popups = Root.AddComponent<PopupsManager>();
    UpgradesPopup& Upgrades = Add<UpgradesPopup>("Upgrades");
    EquipPopup& Equip = Add<EquipPopup>("Equip");
    InfoPopup& Info = Add<InfoPopup>("Info");
    RenovatePopup& Renovate = Add<RenovatePopup>("Renovate");
    FragilePopup& Fragile = Add<FragilePopup>("Fragile");

    // Runs after all the popup members are built, so registration finds every one of them.
    PopupScreen() { Popups.Initialize(); }

    template <typename T> T& Add(const std::string& name)
    {
        GameObject& object = Root.CreateChild(name);
        // Hidden before the popup component is added, so no popup is on screen until the registry
        // shows it.
        object.SetActive(false);
        Button& close = object.CreateChild("Close").AddComponent<Button>();
        T& popup = object.AddComponent<T>();
        popup.SetCloseButton(&close);
        return popup;
    }

    // Closes a popup the way a player does, through its button, which also tests that the button
    // is connected to closing.
    static void TapClose(BasePopup& popup) { popup.CloseButton()->OnPointerClick(); }
    static bool Visible(const BasePopup& popup) { return popup.Owner().ActiveSelf(); }
    // Ordered from the bottom of the stack to the top, so the last entry is the popup opened most
    // recently.
    std::vector<BasePopup*> Stack() const { return Popups.ActivePopups(); }
};
} // namespace

TEST(PopupsManager, PopupsOpenAndCloseAsAStack)
{
    PopupScreen s;
    EXPECT_FALSE(s.Popups.AnyActive());

    EXPECT_EQ(&s.Popups.Show<UpgradesPopup>(), &s.Upgrades);
    EXPECT_TRUE(s.Popups.AnyActive());
    EXPECT_TRUE(PopupScreen::Visible(s.Upgrades));
    EXPECT_EQ(s.Upgrades.Views, 1);

    s.Popups.Show<EquipPopup>();
    EXPECT_EQ(s.Stack(), (std::vector<BasePopup*>{&s.Upgrades, &s.Equip}));
    EXPECT_TRUE(PopupScreen::Visible(s.Equip));
    EXPECT_FALSE(PopupScreen::Visible(s.Upgrades)) << "hidden under the new top, but still open";
    // The newest popup is drawn above its siblings.
    EXPECT_EQ(s.Equip.GetTransform().GetSiblingIndex(), s.Root.Children().size() - 1);

    PopupScreen::TapClose(s.Equip);
    EXPECT_FALSE(PopupScreen::Visible(s.Equip));
    EXPECT_TRUE(PopupScreen::Visible(s.Upgrades));
    EXPECT_EQ(s.Upgrades.Views, 2) << "showing it again refreshes it";
    EXPECT_EQ(s.Stack(), std::vector<BasePopup*>{&s.Upgrades});

    PopupScreen::TapClose(s.Upgrades);
    EXPECT_FALSE(PopupScreen::Visible(s.Upgrades));
    EXPECT_FALSE(s.Popups.AnyActive());
    EXPECT_EQ(s.Log.Count(LogType::Error), 0u);
}

TEST(PopupsManager, ShowingAnOpenPopupChangesNothing)
{
    PopupScreen s;
    s.Popups.Show<UpgradesPopup>();
    s.Popups.Show<EquipPopup>();
    // Taken with both popups open. Upgrades lies under Equip, so bringing it to the front would
    // change this number.
    const std::size_t upgradesIndex = s.Upgrades.GetTransform().GetSiblingIndex();

    EXPECT_EQ(&s.Popups.Show<UpgradesPopup>(), &s.Upgrades);
    EXPECT_EQ(s.Stack(), (std::vector<BasePopup*>{&s.Upgrades, &s.Equip}));
    EXPECT_FALSE(PopupScreen::Visible(s.Upgrades)) << "not brought back to the top";
    EXPECT_TRUE(PopupScreen::Visible(s.Equip)) << "the one above is not hidden";
    EXPECT_EQ(s.Upgrades.GetTransform().GetSiblingIndex(), upgradesIndex);
    // Still the refresh from the first opening: Show returned the popup without refreshing it or
    // making it visible.
    EXPECT_EQ(s.Upgrades.Views, 1);

    EXPECT_EQ(&s.Popups.Show<EquipPopup>(), &s.Equip);
    EXPECT_EQ(s.Equip.Views, 1);
}

TEST(PopupsManager, APopupThatKeepsThePreviousOneLeavesItVisible)
{
    PopupScreen s;
    s.Popups.Show<EquipPopup>();
    s.Popups.Show<InfoPopup>();
    EXPECT_TRUE(PopupScreen::Visible(s.Equip));
    EXPECT_TRUE(PopupScreen::Visible(s.Info));

    PopupScreen::TapClose(s.Info);
    EXPECT_TRUE(PopupScreen::Visible(s.Equip));
    EXPECT_EQ(s.Equip.Views, 1) << "it never went away, so it is not shown again";
    EXPECT_EQ(s.Stack(), std::vector<BasePopup*>{&s.Equip});

    // Any other popup over the information popup hides it as usual, and closing brings it back.
    s.Popups.Show<InfoPopup>();
    // The stack is now Equip, Info, Renovate. Renovate hides only Info, the popup directly below
    // it, and Equip stays visible from before.
    s.Popups.Show<RenovatePopup>();
    EXPECT_FALSE(PopupScreen::Visible(s.Info));
    EXPECT_TRUE(PopupScreen::Visible(s.Equip)) << "only the top is hidden";
    PopupScreen::TapClose(s.Renovate);
    EXPECT_TRUE(PopupScreen::Visible(s.Info));
    // Two openings and one return after Renovate closed make three refreshes.
    EXPECT_EQ(s.Info.Views, 3);
}

TEST(PopupsManager, ShowOfATypeWithoutALivePopupFails)
{
    PopupScreen s;
    try
    {
        // No popup of this type was added to the screen. The message has to carry the full type
        // name, namespace included.
        s.Popups.Show<UI::SettingsPopup>();
        FAIL() << "expected an error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Not found popup for UI::SettingsPopup");
    }

    // This popup was found at registration and then destroyed. Its old entry must not be handed
    // out; Show has to fail as if the type had never been there.
    GameObject::Destroy(s.Renovate.Owner());
    EXPECT_THROW(s.Popups.Show<RenovatePopup>(), std::runtime_error);
    // Only the concrete type is registered, not its bases.
    EXPECT_THROW(s.Popups.Show<BasePopup>(), std::runtime_error);
    // None of the failed calls may leave an entry on the stack.
    EXPECT_FALSE(s.Popups.AnyActive());
}

TEST(PopupsManager, RegistrationFindsHiddenPopupsDeepDownAndTheLastOfATypeWins)
{
    Scene world{"Level"};
    GameObject& root = world.CreateGameObject("Popups");
    auto& popups = root.AddComponent<PopupsManager>();
    GameObject& group = root.CreateChild("Group");
    // The parent is inactive and so is the second popup, so a search that covers only active
    // objects would miss them.
    group.SetActive(false);
    GameObject& first = group.CreateChild("First");
    first.AddComponent<UpgradesPopup>();
    GameObject& second = group.CreateChild("Second");
    second.SetActive(false);
    // Same type as the popup under First but later in the hierarchy, so it replaces that one in
    // the registry.
    auto& later = second.AddComponent<UpgradesPopup>();
    popups.Initialize();

    EXPECT_EQ(&popups.Show<UpgradesPopup>(), &later);
    EXPECT_TRUE(second.ActiveSelf());
    // Closed directly, as the popups here were given no close button; registration and closing
    // have to work without one.
    later.Close();
    EXPECT_FALSE(popups.AnyActive());
}

TEST(PopupsManager, CloseProblemsAreReportedAndLeaveTheRestAlone)
{
    struct Case
    {
        const char* Name;
        // Runs on a new screen each time and must not throw, whatever goes wrong inside.
        std::function<void(PopupScreen&)> Act;
        std::vector<std::string> Stack; // names of the open popups afterwards
        std::vector<std::string> Visible;
        std::size_t Errors;
    };
    const Case cases[] = {
        {"closing with nothing open", [](PopupScreen& s) { s.Upgrades.Close(); }, {}, {}, 1},
        {"closing a popup that is not open",
         [](PopupScreen& s)
         {
             s.Popups.Show<UpgradesPopup>();
             s.Equip.Close();
         },
         {"Upgrades"},
         {"Upgrades"},
         1},
        // The popup that closed leaves the list; the one still on screen stays open.
        {"closing below the top",
         [](PopupScreen& s)
         {
             s.Popups.Show<UpgradesPopup>();
             s.Popups.Show<EquipPopup>();
             // Closing a popup that is covered is allowed and logs nothing. Equip stays on top and
             // visible, and closing it later would find nothing beneath.
             s.Upgrades.Close();
         },
         {"Equip"},
         {"Equip"},
         0},
        {"the popup below fails to refresh",
         [](PopupScreen& s)
         {
             s.Popups.Show<FragilePopup>();
             s.Popups.Show<EquipPopup>();
             // Fragile opened without trouble and is now hidden under Equip. Closing Equip shows
             // it again and its refresh throws; the error is logged once, and Fragile still ends
             // up open and visible.
             s.Fragile.Broken = true;
             s.Equip.Close();
         },
         {"Fragile"},
         {"Fragile"},
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        PopupScreen s;
        EXPECT_NO_THROW(c.Act(s));
        std::vector<std::string> stack;
        for (const BasePopup* p : s.Stack())
            stack.push_back(p->Owner().Name());
        std::vector<std::string> visible;
        // Looks only at direct children of the root, which is enough because Add puts each popup
        // there. The names come in sibling order, not stack order, which makes no difference while
        // a case expects at most one.
        for (const auto& child : s.Root.Children())
            if (child->ActiveSelf())
                visible.push_back(child->Name());
        EXPECT_EQ(stack, c.Stack);
        EXPECT_EQ(visible, c.Visible);
        EXPECT_EQ(s.Log.Count(LogType::Error), c.Errors);
    }
}
