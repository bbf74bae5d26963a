#include "Core/Level/ClickableObjectsManager.h"
#include "Common/HeadlessHaptics.h"
#include "Core/Level/Box.h"
#include "Core/Level/MachineGrade.h"
#include "Core/Level/MachineUpgradeController.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/MachinesManager.h"
#include "Engine/Transform.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/ShopFloor.h"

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
    shop.Earn(100);
    panel.UpgradeClick().Raise();
    ASSERT_EQ(cats.Upgrades().Level(), 1);
    ASSERT_EQ(boxes.size(), 1u);

    auto& slot = *cats.View().Grades()[0];
    const Engine::Vector3 at = boxes[0]->GetTransform().Position() + Engine::Vector3{0.0f, 0.5f, 0.0f};
    shop.Tap(camera, at);
    shop.Tap(camera, at);
    EXPECT_EQ(clicks, 1) << "a box opens once";
    EXPECT_EQ(shop.Get<Common::HeadlessHaptics>().Taps(), 1);
    EXPECT_FALSE(slot.IsFree());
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
    shop.Tap(camera, {0.0f, 0.0f, -5.0f});
    EXPECT_TRUE(panel.Calls.empty());
    shop.Tap(camera, dogs.View().Grades()[0]->GetTransform().Position() + Engine::Vector3{0.0f, 0.5f, 0.0f});
    ASSERT_EQ(panel.Calls, std::vector<std::string>{"show"});
    EXPECT_EQ(panel.Last.MachineName, "Dog");
}
