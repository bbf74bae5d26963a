#include "UI/LootBoxesPopup.h"

#include "Core/Level/EquipManager.h"
#include "Core/Level/LootBoxesManager.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Support/PlayShop.h"
#include "Support/Required.h"
#include "UI/PopupsManager.h"

#include <gtest/gtest.h>

namespace
{
// The play level's shipped loot-box popup over the test catalogue.
struct BoxScreens : TestSupport::PlayShop
{
    UI::LootBoxesPopup& Popup() { return Get<UI::LootBoxesPopup>(); }
    Core::Level::LootBoxesManager& Boxes() { return Get<Core::Level::LootBoxesManager>(); }
    std::size_t Owned() { return Get<Core::Level::EquipManager>().Inventory().size(); }
    std::string TextAt(const char* path)
    {
        Engine::Transform& at = TestSupport::Required(Popup().GetTransform().Find(path), path);
        return TestSupport::Required(at.Owner().GetComponent<Engine::Text>(), path).GetText();
    }
    // The count with the words under it.
    std::string Count() { return TextAt("Panel/Count") + " " + TextAt("Panel/Left"); }
    void Tap() { Popup().OpenButton()->OnClick.Raise(); }
    void Seconds(double seconds) { Game.Frames(static_cast<int>(seconds * 60 + 0.5)); }
};
} // namespace

TEST(LootBoxesPopupTest, OneTapOpensOneBoxAndEachItemWaitsASecondAndATap)
{
    BoxScreens shop;
    shop.Boxes().SetLootBoxesCount(2);
    // Shown, hidden and shown again: still one box a tap.
    shop.Popup().Show();
    shop.Popup().Close();
    shop.Popup().Show();
    shop.Game.Frames(1);
    EXPECT_EQ(shop.Count(), "2 items in this box");
    EXPECT_EQ(shop.TextAt("Panel/Hint"), "Tap to open, tap again for the next item");
    shop.Tap();
    EXPECT_EQ(shop.TextAt("Panel/Hint"), "Tap for the next item");
    EXPECT_EQ(shop.Boxes().LootBoxesCount(), 1);
    EXPECT_EQ(shop.Owned(), 2u);
    EXPECT_EQ(shop.Count(), "1 item left in this box");
    // The first item revealed is named over its card.
    EXPECT_EQ(shop.TextAt("Panel/Back/Name"), shop.Get<Core::Level::EquipManager>().Inventory().front().Name);

    // A tap during the first second counts once that second is over.
    shop.Seconds(0.5);
    shop.Tap();
    EXPECT_EQ(shop.Boxes().LootBoxesCount(), 1) << "a tap while revealing opens nothing";
    shop.Seconds(0.6);
    EXPECT_EQ(shop.Count(), "0 items left in this box");
    EXPECT_EQ(shop.TextAt("Panel/Hint"), "Tap to go on") << "the last item says the tap moves on";

    // Taps during the second item's second do not count.
    shop.Tap();
    shop.Seconds(1.2);
    EXPECT_TRUE(shop.Popup().Owner().ActiveSelf()) << "still on the second item";
    EXPECT_EQ(shop.Count(), "0 items left in this box");
    shop.Tap();
    shop.Game.Frames(2);
    // Closed, and opened again for the box that is left.
    EXPECT_TRUE(shop.Popup().Owner().ActiveSelf());
    EXPECT_FALSE(shop.Popup().IsRevealing());
    EXPECT_EQ(shop.Count(), "2 items in this box");
    EXPECT_EQ(shop.TextAt("Panel/Hint"), "Tap to open, tap again for the next item");
    shop.Tap();
    EXPECT_EQ(shop.Boxes().LootBoxesCount(), 0);
    EXPECT_EQ(shop.Owned(), 4u);
    shop.Seconds(1.1);
    shop.Tap();
    shop.Seconds(1.1);
    shop.Tap();
    shop.Game.Frames(2);
    EXPECT_FALSE(shop.Popup().Owner().ActiveSelf()) << "no box left: it stays closed";
}

TEST(LootBoxesPopupTest, WithoutABoxATapDoesNothing)
{
    BoxScreens shop;
    shop.Popup().Show();
    shop.Game.Frames(1);
    shop.Tap();
    EXPECT_FALSE(shop.Popup().IsRevealing());
    EXPECT_EQ(shop.Owned(), 0u);
    EXPECT_EQ(shop.Count(), "2 items in this box");
}
