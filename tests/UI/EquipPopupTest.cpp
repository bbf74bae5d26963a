/*
 * Plays through the equipment screens of a whole shop level: gaining and wearing items, opening
 * the popup, and reading back the preview figure, cards, tabs, bonuses and hints. The fixture
 * reaches the level's services through Get, so a test changes the same EquipManager that the popup
 * displays. Screens are opened and closed mostly by raising button clicks, followed by some frames
 * for the result to settle. Each test builds its own shop, so worn items and inventory don't carry
 * over between tests.
 */
#include "UI/EquipPopup.h"

#include "Core/Level/EquipManager.h"
#include "Data/EquipData.h"
#include "Engine/GameObject.h"
#include "Engine/LayerMask.h"
#include "Engine/MeshRenderer.h"
#include "Engine/Transform.h"
#include "Engine/TweenManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CameraView.h"
#include "Engine/UI/Text.h"
#include "Support/PlayShop.h"
#include "Support/Required.h"
#include "UI/EquipButton.h"
#include "UI/EquipCard.h"
#include "UI/EquipDummyData.h"
#include "UI/EquipInfoPopup.h"
#include "UI/EquipTabs.h"
#include "UI/PopupsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using Core::Level::EquipManager;

namespace
{
// The play level's shipped screens over the test catalogue.
struct EquipScreens : TestSupport::PlayShop
{
    EquipManager& Equip() { return Get<EquipManager>(); }
    UI::EquipPopup& Popup() { return Get<UI::EquipPopup>(); }
    UI::EquipInfoPopup& Info() { return Get<UI::EquipInfoPopup>(); }
    // The catalogue lookup is dereferenced unchecked, so the name must be one the test catalogue
    // holds. The returned item is what Wear takes.
    Data::Equip Gain(std::string_view name) { return Equip().AddToInventory(*Get<Data::EquipData>().Get(name)); }
    // Goes through the main screen's button rather than the popup itself, so whatever else hangs
    // on that click happens too, such as clearing the new-item mark. The frame afterwards lets the
    // opened screen update before a test reads it.
    void Open()
    {
        Get<UI::EquipButton>().Button()->OnClick.Raise();
        Game.Frames(1);
    }
    // The objects whose shapes the preview's camera draws, in scene order.
    std::vector<std::string> Preview()
    {
        std::vector<const Engine::MeshRenderer*> renderers;
        // Asks the camera view for its renderers instead of walking the figure, so a model that is
        // present but on another layer or hidden doesn't count as seen.
        Scene->FindComponent<Engine::CameraView>()->Renderers(renderers);
        std::vector<std::string> names;
        for (const Engine::MeshRenderer* renderer : renderers)
            names.push_back(renderer->Owner().Name());
        return names;
    }
    std::vector<std::string> Bonuses()
    {
        std::vector<std::string> lines;
        // Lines that are switched off, or that sit in a closed popup, are skipped; the result
        // holds just the texts a player could read, in the popup's own order.
        for (const Engine::Text* text : Popup().EquippedStat())
            if (text->Owner().ActiveInHierarchy())
                lines.push_back(text->GetText());
        return lines;
    }
};

bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

TEST(EquipPopupTest, ThePreviewWearsTheWornHatAndChangesWithIt)
{
    EquipScreens shop;
    const Data::Equip winterHat = shop.Gain("Winter Hat");
    shop.Gain("Top Hat");
    // Both hats are gained but the winter hat is worn before the popup opens, so the figure has to
    // pick up an existing choice on opening.
    shop.Equip().Wear(winterHat);
    shop.Open();
    ASSERT_TRUE(shop.Popup().Owner().ActiveInHierarchy());

    // The figure shows the worn hat on the preview's layer, the default hat hidden under it.
    Engine::GameObject* hat = shop.Popup().DummyHat();
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->Name(), "TestHatModel");
    EXPECT_EQ(hat->Layer(), Engine::LayerMask::NameToLayer("Equip"));
    const std::vector<std::string> withWinterHat = shop.Preview();
    EXPECT_TRUE(Has(withWinterHat, "TestHatModel"));
    EXPECT_FALSE(Has(withWinterHat, "Cap")) << "the default hat hides under a worn one";

    // The top hat's card opens its popup over the equipment, whose wear button puts it on.
    ASSERT_EQ(shop.Popup().HatCards().size(), 2u);
    // Cards are kept in the order the hats were gained, so index 1 is the top hat whichever hat is
    // worn.
    shop.Popup().HatCards()[1]->GetButton()->OnClick.Raise();
    ASSERT_TRUE(shop.Info().Owner().ActiveInHierarchy());
    EXPECT_TRUE(shop.Popup().Owner().ActiveInHierarchy()) << "the equipment stays beneath";
    // The top hat isn't worn yet, so its popup offers wearing and not removing.
    ASSERT_TRUE(shop.Info().WearButton()->Owner().ActiveSelf());
    EXPECT_FALSE(shop.Info().RemoveButton()->Owner().ActiveSelf());
    shop.Info().WearButton()->OnClick.Raise();
    // The info popup is checked as closed after these frames, not in the same instant as the
    // click.
    shop.Game.Frames(10);
    EXPECT_FALSE(shop.Info().Owner().ActiveInHierarchy());
    ASSERT_TRUE(shop.Equip().Hat().has_value());
    EXPECT_EQ(shop.Equip().Hat()->Name, "Top Hat");
    const std::vector<std::string> withTopHat = shop.Preview();
    EXPECT_TRUE(Has(withTopHat, "TestTopHatModel"));
    EXPECT_TRUE(Has(withTopHat, "Brim")) << "the model's children are on the layer too";
    EXPECT_FALSE(Has(withTopHat, "TestHatModel"));
    // Catches a preview that would draw the same list of shapes before and after the change.
    EXPECT_NE(withTopHat, withWinterHat);

    // The worn card comes first on screen; the first hat is still the first one gained.
    EXPECT_EQ(shop.Popup().HatCards()[1]->GetTransform().GetSiblingIndex(), 0u);
    // Wearing moves a card among its siblings on screen but leaves HatCards in gained order, so
    // index 0 is still the winter hat while index 1 is drawn first.
    EXPECT_EQ(shop.Popup().FirstHat(), shop.Popup().HatCards()[0]->GetButton());
}

TEST(EquipPopupTest, ShowingAgainWithTheSameHatKeepsItsModelAndClosingHidesTheFigure)
{
    EquipScreens shop;
    shop.Equip().Wear(shop.Gain("Crown"));
    shop.Open();
    // Kept to compare by address after reopening: the same pointer means the popup reused the
    // model.
    Engine::GameObject* hat = shop.Popup().DummyHat();
    ASSERT_NE(hat, nullptr);
    EXPECT_TRUE(shop.Popup().Dummy()->Root->ActiveSelf());
    shop.Popup().CloseButton()->OnClick.Raise();
    shop.Game.Frames(1);
    EXPECT_FALSE(shop.Popup().Dummy()->Root->ActiveSelf());
    // With the figure's root switched off, the preview's camera has nothing left to draw.
    EXPECT_TRUE(shop.Preview().empty());
    shop.Open();
    EXPECT_EQ(shop.Popup().DummyHat(), hat) << "not made again, nor punched again";
}

TEST(EquipPopupTest, TheBonusesMultiplyAStatThatBothWornItemsGive)
{
    EquipScreens shop;
    shop.Open();
    // Nothing is worn yet, so no bonus line may be active although the popup is open.
    EXPECT_TRUE(shop.Bonuses().empty());
    EXPECT_TRUE(Has(shop.Preview(), "Cap")) << "a bare head wears the default hat";
    // Crown: Epic 3.0, Speed 2.0, InstantProduce 1.1; Leash: Rare 1.5, InstantProduce 1.5.
    shop.Equip().Wear(shop.Gain("Crown"));
    // Both items are put on while the popup is open, so the bonus lines must refresh without
    // reopening.
    shop.Equip().Wear(shop.Gain("Leash"));
    // Profit is 3.0 * 1.5 = 4.5, shown as +350%; speed 2.0 gives +100%; instant production is 1.1
    // * 1.5 = 1.65, shown as +65%, where adding the two bonuses would give 60.
    EXPECT_EQ(shop.Bonuses(),
              (std::vector<std::string>{"+350% All Profit", "Walk +100% faster", "+65% chance to make pet instantly"}));
}

TEST(EquipPopupTest, TheTabsShowOneListAtATimeAndAFirstCopyMarksTheButton)
{
    EquipScreens shop;
    Engine::Transform* markAt = shop.Get<UI::EquipButton>().Owner().GetTransform().Find("New");
    ASSERT_NE(markAt, nullptr);
    Engine::GameObject* mark = &markAt->Owner();
    EXPECT_FALSE(mark->ActiveSelf());
    shop.Gain("Bone");
    // The gain alone switches the mark on; the popup hasn't been opened at this point.
    EXPECT_TRUE(mark->ActiveSelf());
    shop.Open();
    EXPECT_FALSE(mark->ActiveSelf()) << "the tap that opens the equipment takes the mark away";

    UI::EquipTabs& tabs = *shop.Popup().Tabs();
    EXPECT_TRUE(tabs.IsHats());
    tabs.Hands()->OnClick.Raise();
    // The tab's result is read after a few frames, leaving time for the switch between lists.
    shop.Game.Frames(7);
    EXPECT_FALSE(tabs.IsHats());
    ASSERT_EQ(shop.Popup().HandCards().size(), 1u);
    EXPECT_TRUE(shop.Popup().HandCards()[0]->Owner().ActiveInHierarchy());
    ASSERT_NE(shop.Popup().FirstHand(), nullptr);
}

// A list without a card says so, and where items come from, rather than showing a blank panel.
TEST(EquipPopupTest, AnEmptyListSaysWhereItemsComeFrom)
{
    EquipScreens shop;
    // Finds the hint by its path under the popup, such as Panel/Hats/Empty, and fails with the
    // list's name if the path doesn't resolve. Renaming one of those objects breaks this test.
    const auto hint = [&shop](const char* list) -> Engine::GameObject&
    {
        return TestSupport::Required(shop.Popup().Owner().GetTransform().Find(std::string("Panel/") + list + "/Empty"),
                                     std::string(list) + "'s empty hint")
            .Owner();
    };
    shop.Open();
    EXPECT_TRUE(hint("Hats").ActiveSelf());
    // ActiveSelf reads the hint's own switch. The hand items' list is hidden behind the hats tab,
    // so ActiveInHierarchy would be false here whatever the hint says.
    EXPECT_TRUE(hint("Hands").ActiveSelf());
    EXPECT_NE(hint("Hats").GetComponent<Engine::Text>()->GetText().find("Loot boxes"), std::string::npos);
    shop.Popup().Close();
    // Gained while the popup is closed, so reopening has to bring the lists up to date.
    shop.Gain("Bone");
    shop.Open();
    EXPECT_TRUE(hint("Hats").ActiveSelf());
    EXPECT_FALSE(hint("Hands").ActiveSelf()) << "the bone's card fills the hand items' list";
}

TEST(EquipPopupTest, AModelPutOnTheFigureIsPunchedAndComesBackToItsScale)
{
    // The hat swings by 0.075 of its size, the hand item by 0.3, each for a tenth of a second.
    struct Case
    {
        const char* Item;
        bool Hat;
        float Punch;
    };
    for (const Case c :
         {Case{"Crown", true, UI::EquipPopup::HAT_PUNCH}, Case{"Leash", false, UI::EquipPopup::HAND_PUNCH}})
    {
        SCOPED_TRACE(c.Item);
        EquipScreens shop;
        shop.Equip().Wear(shop.Gain(c.Item));
        shop.Open();
        // Taken after Open, which has already run one frame, so the punch is under way when the
        // sampling starts.
        Engine::GameObject* model = c.Hat ? shop.Popup().DummyHat() : shop.Popup().DummyHand();
        ASSERT_NE(model, nullptr);
        Engine::Transform& t = model->GetTransform();
        float widest = 0.0f;
        for (int frame = 0; frame < 12; ++frame)
        {
            // Measures the distance from scale 1 in either direction, since a punch swings both
            // above and below the resting size. Sampling comes before the frame runs, so the scale
            // left by Open is included.
            widest = std::max(widest, std::fabs(t.LocalScale().x - 1.0f));
            EXPECT_FLOAT_EQ(t.LocalScale().x, t.LocalScale().z) << "every axis alike";
            shop.Game.Frames(1);
        }
        // Sampling once a frame can miss the peak, so 0.3 of the punch is enough: 0.0225 for the
        // hat and 0.09 for the hand item.
        EXPECT_GT(widest, c.Punch * 0.3f) << "it swings";
        EXPECT_LE(widest, c.Punch + 1e-4f) << "never further than the punch";
        // Compared exactly: a leftover error would stay on the model and grow with later punches.
        EXPECT_EQ(t.LocalScale(), Engine::Vector3::One()) << "a punch ends where it began";
        EXPECT_FALSE(shop.Get<Engine::TweenManager>().IsTweening(&t));
    }
}
