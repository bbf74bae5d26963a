/*
 * Presses Back repeatedly on a loaded level and watches which screen closes. Each press closes one
 * screen and returns true, and a press that finds nothing open returns false.
 */
#include "petshop/BackKey.h"

#include "Data/BigDecimal.h"
#include "Engine/LogCapture.h"
#include "UI/GlobalUpgradesPopup.h"
#include "UI/MachineUI.h"
#include "UI/PopupsManager.h"
#include "UI/SettingsPopup.h"

#include "Support/TestGame.h"

#include <gtest/gtest.h>

using namespace Engine;

// Back closes from the top: the upper popup, then the one it covered, then the machine panel
// (which stays open under popups), then nothing is left to close.
TEST(BackKey, ClosesTheTopPopupThenTheMachinePanel)
{
    LogCapture log;
    TestSupport::TestGame test{{}, PETSHOP_ASSETS_DIR};
    Scene& world = test.Load("Level1");
    Container& level = test.LevelOf(world);
    auto& popups = level.Resolve<UI::PopupsManager>();
    auto& panel = level.Resolve<UI::MachineUI>();

    Transform& machine = world.CreateGameObject("Machine").GetTransform();
    Core::Level::MachineUIData data;
    data.MachineName = "Cat";
    ASSERT_TRUE(panel.Show(machine, Core::Level::MachineUIPosition::Center, data, Data::BigDecimal(0)));
    // The order of these two calls sets the order of closing: the upgrades are shown last, so they
    // lie on top and go first.
    auto& settings = popups.Show<UI::SettingsPopup>();
    auto& upgrades = popups.Show<UI::GlobalUpgradesPopup>();
    test.Frames(1);

    ASSERT_TRUE(Petshop::BackKey::Press(level));
    EXPECT_FALSE(upgrades.Owner().ActiveSelf());
    EXPECT_TRUE(settings.Owner().ActiveSelf()) << "the popup below shows again";
    EXPECT_TRUE(panel.IsShown());

    ASSERT_TRUE(Petshop::BackKey::Press(level));
    EXPECT_FALSE(settings.Owner().ActiveSelf());
    // The panel is still open here, so it does not count as a popup for AnyActive.
    EXPECT_FALSE(popups.AnyActive());
    EXPECT_TRUE(panel.IsShown());

    ASSERT_TRUE(Petshop::BackKey::Press(level));
    EXPECT_FALSE(panel.IsShown());

    EXPECT_FALSE(Petshop::BackKey::Press(level));
}

TEST(BackKey, ALevelWithoutScreensHasNothingToClose)
{
    // Nothing is registered in this container, so Press has neither a popups manager nor a machine
    // panel to find and must return false rather than fail.
    Container level;
    level.Build();
    EXPECT_FALSE(Petshop::BackKey::Press(level));
}
