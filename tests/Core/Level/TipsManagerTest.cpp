/*
 * Checks tips from the moment a customer may leave one to the moment the player taps the pile. The
 * tests restore machines to fix the shop's income, call TryLeaveTips for a seat's point, then look
 * at the pile there, the soft currency and the two events. Forcing a tip takes chance out of the
 * amount tests, while one test leaves chance in and checks a range.
 */
#include "Core/Level/TipsManager.h"
#include "Common/HeadlessHaptics.h"
#include "Core/Level/ITipsPermission.h"
#include "Core/Level/Seat.h"
#include "Core/Level/SeatsManager.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/ShopFloor.h"

#include <gtest/gtest.h>

#include <vector>

using Core::Level::TipsManager;
using Data::BigDecimal;
using TestSupport::Shop;

namespace
{
struct TipsShop : Shop
{
    TipsManager& Tips = Get<TipsManager>();
    // The place of the first seat serves as the key under which a pile is left and looked up.
    Engine::Transform& Point = Get<Core::Level::SeatsManager>().Seats()[0]->TipsPoint();
    int Left = 0;
    int Clicked = 0;
    // The subscriptions come after the counters they write to. Members are destroyed in reverse
    // order, so both handlers are gone before the counters are.
    Engine::Subscription LeftWatch = Tips.TipsLeft.SubscribeScoped([this](Engine::Transform&) { ++Left; });
    Engine::Subscription ClickWatch = Tips.TipsClicked.SubscribeScoped([this] { ++Clicked; });
};
} // namespace

TEST(TipsManagerTest, TipsAreFifteenHundredthsOfTheTotalIncomeAndPileUpOnTheSameSeat)
{
    // Level 1 cats earn 10 and dogs 20; level 10 cats 40.
    struct Case
    {
        std::vector<std::int32_t> Levels;
        BigDecimal Tip;
    };
    // The tips are whole: 0.15 x (10 + 20) = 4.5 gives 5, 0.15 x 40 = 6 stays 6, and 0.15 x 10 =
    // 1.5 gives 2.
    for (const Case& c : std::vector<Case>{{{1, 1}, BigDecimal(5)}, {{10}, BigDecimal(6)}, {{1}, BigDecimal(2)}})
    {
        TipsShop shop;
        shop.RestoreMachines(c.Levels);
        shop.Tips.ForceTipsFromTutorial = true;
        shop.Tips.TryLeaveTips(shop.Point);
        shop.Tips.TryLeaveTips(shop.Point);
        ASSERT_NE(shop.Tips.PileAt(shop.Point), nullptr);
        EXPECT_EQ(shop.Tips.PileAt(shop.Point)->Amount(), c.Tip + c.Tip);
        // Two tips but one event: the second joined the pile already there, and TipsLeft is raised
        // for a new pile only.
        EXPECT_EQ(shop.Left, 1);
    }
}

TEST(TipsManagerTest, AboutOneCustomerInTenTipsUnlessForced)
{
    TipsShop shop;
    shop.RestoreMachines({1});
    std::vector<Engine::Transform*> points;
    for (const auto& seat : shop.Get<Core::Level::SeatsManager>().Seats())
        points.push_back(&seat->TipsPoint());
    int tipped = 0;
    for (int i = 0; i < 400; ++i)
    {
        shop.Tips.TryLeaveTips(*points[0]);
        if (Core::Level::TipsView* pile = shop.Tips.PileAt(*points[0]))
        {
            ++tipped;
            // Emptying the seat makes PileAt null again, so the next round counts a new tip and
            // not the old pile.
            pile->Click();
        }
    }
    // One in ten of 400 tries is 40 on average with a deviation of about 6, so the limits 20 and
    // 70 leave wide room for chance.
    EXPECT_GT(tipped, 20);
    EXPECT_LT(tipped, 70);
    EXPECT_EQ(shop.Clicked, tipped);
}

TEST(TipsManagerTest, ATappedPilePaysOnceAndLeavesTheSeat)
{
    TipsShop shop;
    shop.RestoreMachines({10});
    const Engine::Camera& camera = shop.AddCamera();
    shop.Tips.ForceTipsFromTutorial = true;
    shop.Tips.TryLeaveTips(shop.Point);
    shop.Tap(camera, shop.Point.Position());
    EXPECT_EQ(shop.Get<Data::Currency>().Soft(), BigDecimal(6));
    EXPECT_EQ(shop.Tips.PileAt(shop.Point), nullptr);
    EXPECT_EQ(shop.Clicked, 1);
    EXPECT_EQ(shop.Get<Common::HeadlessHaptics>().Taps(), 1);
    // The seat is empty now, so a second tap at the same spot must neither pay nor count.
    shop.Tap(camera, shop.Point.Position());
    EXPECT_EQ(shop.Get<Data::Currency>().Soft(), BigDecimal(6));
    EXPECT_EQ(shop.Clicked, 1);
}

namespace
{
class NoTipsYet : public Core::Level::ITipsPermission
{
public:
    bool TipsAllowed() const override { return false; }
};
} // namespace

TEST(TipsManagerTest, WhileTipsAreNotAllowedEvenAForcedTipIsRefused)
{
    TipsShop shop;
    shop.RestoreMachines({1});
    NoTipsYet permission;
    // A child of the level's container with its own permission and its own manager: the new
    // manager gets the refusing permission, and the rest still comes from the shop.
    Engine::Container container(*shop.Level);
    container.BindInstance(permission).As<Core::Level::ITipsPermission>();
    container.Bind<TipsManager>();
    container.Build();
    auto& tips = container.Resolve<TipsManager>();
    tips.ForceTipsFromTutorial = true;
    tips.TryLeaveTips(shop.Point);
    EXPECT_EQ(tips.PileAt(shop.Point), nullptr);
}
