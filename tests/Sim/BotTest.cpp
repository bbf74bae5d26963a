#include "petshop-sim/Bot.h"

#include "Core/Level/Box.h"
#include "Core/Level/IMachinePanel.h"
#include "Core/Level/MachineGrade.h"
#include "Engine/Behaviour.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/PlayShop.h"
#include "Utils/Touch.h"

#include <gtest/gtest.h>

#include <numeric>

using TestSupport::PlayShop;

namespace
{
// Drags the camera along z with the finger's vertical travel, as the level's camera rig does: a finger moving down
// the screen moves the view towards larger z.
class DragCamera final : public Engine::Behaviour
{
public:
    static constexpr float PIXELS_PER_UNIT = 24.0f;

    void Update(const Engine::FrameTime&) override
    {
        if (!Utils::Touch::HasInput() || Utils::Touch::IsHoverUI())
        {
            _dragging = false;
            return;
        }
        const Engine::Vector3 now = Utils::Touch::Position();
        if (_dragging)
        {
            Engine::Transform& rig = Owner().GetTransform();
            Engine::Vector3 position = rig.Position();
            position.z += (_previous.y - now.y) / PIXELS_PER_UNIT;
            rig.SetPosition(position);
        }
        else if (Utils::Touch::Phase() == Engine::TouchPhase::Began)
            _dragging = true;
        _previous = now;
    }

private:
    bool _dragging = false;
    Engine::Vector3 _previous;
};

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
    EXPECT_GE(levels[0], 5) << "the cats were bought with the start money and upgraded from what they earned";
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

TEST(BotTest, DragsAMachineOffTheScreenIntoViewBeforeTappingIt)
{
    PlayShop shop;
    Engine::Transform& camera = shop.Camera().Owner().GetTransform();
    camera.Owner().AddComponent<DragCamera>();
    // The cats stand at z 12; from z -30 the camera sees z -50 to -10.
    camera.SetPosition({0.0f, 50.0f, -30.0f});
    Sim::Bot bot(shop.Host(), *shop.Level, *shop.Scene);
    shop.Play(bot, 10.0);
    EXPECT_GE(bot.GetCounters().Drags, 1);
    EXPECT_GE(shop.MachineLevels()[0], 1);
    EXPECT_GT(camera.Position().z, -20.0f);
}

TEST(BotTest, LeavesATargetThatNoDragBringsCloserAloneForAWhile)
{
    PlayShop shop;
    // No rig: dragging moves nothing.
    shop.Camera().Owner().GetTransform().SetPosition({0.0f, 50.0f, -30.0f});
    Sim::Bot bot(shop.Host(), *shop.Level, *shop.Scene);
    shop.Play(bot, 20.0);
    EXPECT_EQ(shop.MachineLevels()[0], 0);
    // Two tries, then five seconds left alone, and again.
    EXPECT_GE(bot.GetCounters().Drags, 2);
    EXPECT_LE(bot.GetCounters().Drags, 2 * (20 / 5 + 1));
}
