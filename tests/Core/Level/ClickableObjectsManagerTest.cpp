/*
 * Sends taps through a camera into the shop and checks what they reach: a machine, a slot, a box,
 * bare floor or a button drawn over the floor. Most checks go through a fake machine panel that
 * records its calls, while the last test uses the full play scene with its real interface. World
 * positions are aimed at through the camera, so the tests cover the path from screen point to
 * clicked object and not just the click handlers.
 */
#include "Core/Level/ClickableObjectsManager.h"
#include "Common/HeadlessHaptics.h"
#include "Core/Level/Box.h"
#include "Core/Level/MachineGrade.h"
#include "Core/Level/MachineUpgradeController.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/MachinesManager.h"
#include "Engine/BoxCollider.h"
#include "Engine/Physics.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/PlayShop.h"
#include "Support/ShopFloor.h"
#include "UI/GlobalUpgradesPopup.h"
#include "UI/MachineUI.h"
#include "UI/PopupsManager.h"

#include <gtest/gtest.h>

#include <vector>

using Core::Level::Box;
using Core::Level::BoxView;
using Core::Level::MachinesManager;
using TestSupport::FakeMachinePanel;
using TestSupport::Shop;

TEST(ClickableObjectsManagerTest, TappingTheBoxOfABoughtMachineOpensItsSlotHalfASecondLater)
{
    Shop shop;
    const Engine::Camera& camera = shop.AddCamera();
    auto& cats = *shop.Get<MachinesManager>().Machines()[0];
    auto& panel = shop.Get<FakeMachinePanel>();
    std::vector<BoxView*> boxes;
    int clicks = 0;
    const auto created = Box::Created().SubscribeScoped([&](BoxView& view) { boxes.push_back(&view); });
    const auto clicked = Box::Clicked().SubscribeScoped([&] { ++clicks; });

    // Tapping the machine body opens the panel; its upgrade button buys the machine.
    shop.Tap(camera, cats.ViewTransform().Position() + Engine::Vector3{0.0f, 1.0f, 1.0f});
    ASSERT_EQ(panel.Calls, std::vector<std::string>{"show"});
    // The money has to be there before the upgrade click, because the purchase is paid from the
    // wallet at that moment.
    shop.Earn(100);
    panel.UpgradeClick().Raise();
    ASSERT_EQ(cats.Upgrades().Level(), 1);
    ASSERT_EQ(boxes.size(), 1u);

    auto& slot = *cats.View().Grades()[0];
    // Aims half a unit above the box's origin, so that the ray meets its body and not the floor it
    // stands on.
    const Engine::Vector3 at = boxes[0]->GetTransform().Position() + Engine::Vector3{0.0f, 0.5f, 0.0f};
    shop.Tap(camera, at);
    shop.Tap(camera, at);
    EXPECT_EQ(clicks, 1) << "a box opens once";
    EXPECT_EQ(shop.Get<Common::HeadlessHaptics>().Taps(), 1);
    EXPECT_FALSE(slot.IsFree());
    // The two taps have already used a frame each, so this wait stops 0.05 s short of the half
    // second. The next wait of 0.1 s ends 0.05 s past it, which pins the opening between the two
    // checks.
    shop.Seconds(0.5 - 2 * TestSupport::TestGame::FRAME - 0.05);
    EXPECT_FALSE(slot.IsFree());
    shop.Seconds(0.1);
    EXPECT_TRUE(slot.IsFree());
    EXPECT_FALSE(boxes[0]->Owner().ActiveSelf()) << "the box went back to its pool";
}

TEST(ClickableObjectsManagerTest, TappingASlotIsTappingItsMachineAndEmptyFloorClicksNothing)
{
    Shop shop;
    const Engine::Camera& camera = shop.AddCamera();
    auto& panel = shop.Get<FakeMachinePanel>();
    shop.RestoreMachines({1, 1});
    auto& dogs = *shop.Get<MachinesManager>().Machines()[1];
    // A spot with nothing clickable on it. The panel must record no call at all.
    shop.Tap(camera, {0.0f, 0.0f, -5.0f});
    EXPECT_TRUE(panel.Calls.empty());
    // The tap lands on the slot, which is a separate object, yet the panel must open for the
    // machine that owns it. Using the second machine proves that the right owner is found.
    shop.Tap(camera, dogs.View().Grades()[0]->GetTransform().Position() + Engine::Vector3{0.0f, 0.5f, 0.0f});
    ASSERT_EQ(panel.Calls, std::vector<std::string>{"show"});
    EXPECT_EQ(panel.Last.MachineName, "Dog");
}

TEST(ClickableObjectsManagerTest, ATouchOnAHeadsUpButtonOverAMachineClicksNothingOnTheFloor)
{
    TestSupport::PlayShop shop;
    Engine::Camera& camera = shop.Camera();
    auto& cats = shop.MachineAt(0);
    Engine::GameObject& button =
        TestSupport::Required(shop.Scene->Find("Screen/Canvas/SafeArea/UpgradesButton"), "the upgrades button");
    const Engine::Vector2 at =
        TestSupport::Required(button.GetComponent<Engine::RectTransform>(), "its rectangle").ScreenRect().Center();
    // Slide the camera (looking straight down, 24 pixels a unit) until the cats stand under the button.
    const Engine::Vector3 machine =
        TestSupport::Required(cats.View().Owner().GetComponent<Engine::BoxCollider>(), "the cats' collider")
            .WorldCenter();
    const Engine::Vector3 seen = camera.WorldToScreenPoint(machine);
    Engine::Transform& rig = camera.Owner().GetTransform();
    // Moving the camera shifts the picture the other way. If the cats are seen 48 pixels to the
    // right of the button, the rig moves 48 / 24 = 2 units along x and they slide left onto it;
    // screen y maps to world z in the same way.
    rig.SetPosition(rig.Position() + Engine::Vector3{(seen.x - at.x) / 24.0f, 0.0f, (seen.y - at.y) / 24.0f});
    const auto hit = shop.Host().GetPhysics().Raycast(camera.ScreenPointToRay({at.x, at.y, 0.0f}), 200.0f,
                                                      Engine::LayerMask::GetMask({"Clickable"}));
    // Confirms the setup first: without a machine under the button, the closed panel below would
    // prove nothing.
    ASSERT_TRUE(hit && hit->Collider != nullptr && &hit->Collider->Owner() == &cats.View().Owner())
        << "the cats lie under the button";

    const auto tap = [&]
    {
        // Press and release fall in different frames so that the game sees both; the extra frame
        // after the release lets the click take effect.
        shop.Host().GetInput().FingerDown(0, at);
        shop.Game.Frames(1);
        shop.Host().GetInput().FingerUp(0, at);
        shop.Game.Frames(2);
    };
    auto& panel = shop.Get<UI::MachineUI>();
    tap();
    EXPECT_FALSE(panel.IsShown());
    EXPECT_TRUE(shop.Get<UI::PopupsManager>().AnyActive()) << "the button took the touch";

    // Without the button the same touch reaches the machine.
    shop.Get<UI::GlobalUpgradesPopup>().Close();
    // The popup is closed and the button hidden before the second tap, so nothing of the interface
    // lies between the finger and the machine. The camera has not moved, which makes the touch the
    // same as before.
    button.SetActive(false);
    tap();
    EXPECT_TRUE(panel.IsShown());
}
