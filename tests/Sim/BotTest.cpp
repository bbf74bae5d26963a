#include "petshop-sim/Bot.h"

#include "Core/Level/Box.h"
#include "Core/Level/CameraManager.h"
#include "Core/Level/EquipManager.h"
#include "Core/Level/ILootBoxesScreen.h"
#include "Core/Level/IMachinePanel.h"
#include "Core/Level/LevelContext.h"
#include "Core/Level/LootBoxesManager.h"
#include "Core/Level/MachineGrade.h"
#include "Data/EquipData.h"
#include "Engine/GameObject.h"
#include "Engine/Ray.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/PlayShop.h"
#include "UI/EquipButton.h"
#include "UI/EquipCard.h"
#include "UI/EquipInfoPopup.h"
#include "UI/EquipPopup.h"
#include "UI/PopupsManager.h"

#include <gtest/gtest.h>

#include <numeric>

using TestSupport::PlayShop;

namespace
{
int Sum(const std::vector<std::int32_t>& values) { return std::accumulate(values.begin(), values.end(), 0); }
} // namespace

TEST(BotTest, BuysAndUpgradesMachinesThroughThePanelAndOpensTheirSlots)
{
    PlayShop shop;
    int upgradeClicks = 0, boxesOpened = 0;
    const auto clicked =
        shop.Get<Core::Level::IMachinePanel>().UpgradeClick().SubscribeScoped([&] { ++upgradeClicks; });
    const auto opened = Core::Level::Box::Clicked().SubscribeScoped([&] { ++boxesOpened; });
    Sim::Bot bot(shop.Host(), *shop.Level, *shop.Scene);

    shop.Play(bot, 90.0);

    const std::vector<std::int32_t> levels = shop.MachineLevels();
    EXPECT_GE(levels.at(0), 5) << "the cats were bought with the start money and upgraded from what they earned";
    // Level 5 opens the cats' second slot, in a box of its own.
    EXPECT_TRUE(shop.MachineAt(0).View().Grades()[1]->Unlocked());
    EXPECT_GE(boxesOpened, 2);
    // Every purchase came from a tap on the panel's button, and every tap the bot made on it bought something.
    EXPECT_EQ(upgradeClicks, Sum(levels));
    EXPECT_EQ(bot.GetCounters().ButtonTaps, upgradeClicks);
    EXPECT_EQ(bot.GetCounters().Drags, 0) << "the whole shop is in view";
}

TEST(BotTest, WaitsWhileNothingIsAffordable)
{
    PlayShop shop;
    auto& wallet = shop.Get<Data::Currency>();
    ASSERT_TRUE(wallet.TryToSpend(Data::BigDecimal(wallet.Soft())));
    Sim::Bot bot(shop.Host(), *shop.Level, *shop.Scene);
    shop.Play(bot, 20.0);
    EXPECT_EQ(bot.GetCounters().Taps, 0);
    EXPECT_EQ(Sum(shop.MachineLevels()), 0);
}

TEST(BotTest, LeavesATargetThatNoDragBringsCloserAloneForAWhile)
{
    PlayShop shop;
    // No rig: dragging moves nothing.
    shop.Camera().Owner().GetTransform().SetPosition({0.0f, 50.0f, -30.0f});
    Sim::Bot bot(shop.Host(), *shop.Level, *shop.Scene);
    shop.Play(bot, 20.0);
    EXPECT_EQ(shop.MachineLevels(), (std::vector<std::int32_t>{0, 0, 0}));
    // Two tries, then five seconds left alone, and again.
    EXPECT_GE(bot.GetCounters().Drags, 2);
    EXPECT_LE(bot.GetCounters().Drags, 2 * (20 / 5 + 1));
}

TEST(BotTest, DragsTheLevelsCameraRigToABoxOffTheScreen)
{
    TestSupport::TestGame test;
    Engine::Scene& scene = test.Load("CameraLevel");
    Engine::Container& level = test.LevelOf(scene);
    Engine::GameHost& host = test.Game().Host();
    auto& rig = level.Resolve<Core::Level::CameraManager>();
    test.Frames(120); // fitted to the width
    Engine::Camera& camera = rig.WorldCamera();
    // Where the top edge of the screen meets the floor.
    const auto topOfView = [&]
    {
        const Engine::Ray ray = camera.ScreenPointToRay(
            {static_cast<float>(host.GetScreen().Width()) / 2.0f, static_cast<float>(host.GetScreen().Height()), 0.0f});
        return ray.Origin.z - ray.Direction.z * ray.Origin.y / ray.Direction.y;
    };
    rig.ApplyNewPosition({0.0f, 0.0f, rig.VerticalBorders().y});
    const float farthest = topOfView();
    rig.ApplyNewPosition({0.0f, 0.0f, rig.VerticalBorders().x});
    const float seen = topOfView();
    ASSERT_GT(farthest - seen, 4.0f) << "the rig has room to move";

    // A box beyond the top of the view, which only the rig's travel reaches.
    auto box = level.Resolve<Core::Level::Box::Factory>().Create({0.0f, 0.0f, seen + 2.0f});
    bool opened = false;
    box->Initialize([&] { opened = true; });
    Sim::Bot bot(host, level, scene);
    for (int i = 0; i < 600 && !opened; ++i)
    {
        bot.BeforeFrame();
        test.Frames(1);
    }
    EXPECT_TRUE(opened);
    EXPECT_GE(bot.GetCounters().Drags, 1);
    EXPECT_GT(rig.Owner().GetTransform().Position().z, rig.VerticalBorders().x);
}

TEST(BotTest, OpensItsLootBoxesAndWearsTheBestItemsScrollingTheListToThem)
{
    PlayShop shop;
    auto& equip = shop.Get<Core::Level::EquipManager>();
    const auto& catalogue = shop.Get<Data::EquipData>();
    // Twelve common hats fill the list's three rows in view; the crown (Epic) is on the fourth.
    for (int i = 0; i < 12; ++i)
        equip.AddToInventory(*catalogue.Get("Winter Hat"));
    equip.AddToInventory(*catalogue.Get("Crown"));
    equip.AddToInventory(*catalogue.Get("Bone"));
    shop.Get<Core::Level::LootBoxesManager>().SetLootBoxesCount(2);
    {
        // The crown's card starts below the list's view, where the mask keeps fingers from it.
        auto& popup = shop.Get<UI::EquipPopup>();
        shop.Get<UI::EquipButton>().Button()->OnClick.Raise();
        shop.Game.Frames(1);
        const Engine::GameObject& crown = popup.HatCards().at(12)->Owner();
        const auto* list = crown.GetComponentInParent<Engine::ScrollRect>();
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->Owner().GetComponent<Engine::RectTransform>()->ScreenRect().Contains(
            crown.GetComponent<Engine::RectTransform>()->ScreenRect().Center()));
        popup.CloseButton()->OnClick.Raise();
        shop.Game.Frames(1);
    }
    int opened = 0;
    const auto counted = shop.Get<Core::Level::ILootBoxesScreen>().Opened().SubscribeScoped([&] { ++opened; });
    // Every item popup the bot opens is one it came to wear: a drag of the list never taps a card.
    auto& info = shop.Get<UI::EquipInfoPopup>();
    int itemsOpened = 0, worn = 0;
    const auto closedInfo = info.Closed.SubscribeScoped([&] { ++itemsOpened; });
    const auto wore = info.WearClicked().SubscribeScoped([&](const Data::Equip&) { ++worn; });
    Sim::Bot bot(shop.Host(), *shop.Level, *shop.Scene);

    shop.Play(bot, 40.0);

    EXPECT_EQ(itemsOpened, worn);
    EXPECT_GE(worn, 1);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(shop.Get<Core::Level::LootBoxesManager>().LootBoxesCount(), 0);
    EXPECT_EQ(equip.Inventory().size(), 18u) << "two items a box";
    ASSERT_TRUE(equip.Hat().has_value());
    EXPECT_EQ(equip.Hat()->Name, "Crown") << "reached by dragging the list";
    ASSERT_TRUE(equip.Hand().has_value());
    EXPECT_FALSE(bot.Equipment().BetterFor(Data::EquipType::Hand)) << "the best hand item owned is worn";
    EXPECT_FALSE(shop.Get<UI::PopupsManager>().AnyActive()) << "the screens are closed again";
}
