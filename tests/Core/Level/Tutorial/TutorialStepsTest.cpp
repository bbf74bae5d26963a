/*
 * Plays the real tutorial in the shipped game, with its scenes, popups and save file, by doing
 * what the pointer asks and checking where it points next. TutorialGame loads a scene over a data
 * folder, and its helpers click buttons, let frames pass and compare the pointer's place on
 * screen. Steps follow on from each other, so within a test each click prepares the checks after
 * it. Two games opened in turn on one folder stand for a restart.
 */
#include "Core/Level/Tutorial/TutorialManager.h"

#include "Core/Level/EquipManager.h"
#include "Core/Level/IEquipScreen.h"
#include "Core/Level/IMachinePanel.h"
#include "Core/Level/LoadLevelManager.h"
#include "Core/Level/LootBoxesManager.h"
#include "Core/Level/Machine.h"
#include "Core/Level/MachineUpgradeController.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/Seat.h"
#include "Core/Level/SeatsManager.h"
#include "Core/Level/TipsManager.h"
#include "Core/Level/TipsView.h"
#include "Data/Currency.h"
#include "Data/EquipData.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Support/TempFolder.h"
#include "Support/TestGame.h"
#include "UI/CashierBoostButton.h"
#include "UI/EquipButton.h"
#include "UI/EquipInfoPopup.h"
#include "UI/EquipPopup.h"
#include "UI/GlobalUpgradesButton.h"
#include "UI/GlobalUpgradesPopup.h"
#include "UI/LootBoxesButton.h"
#include "UI/MachineUI.h"
#include "UI/MachinesBoostButton.h"
#include "UI/PopupsManager.h"
#include "UI/RenovateButton.h"
#include "UI/RenovatePopup.h"
#include "UI/Tutorial/TutorialView.h"
#include "petshop-sim/SimRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

using Core::Level::Tutorial::TutorialManager;

namespace
{
// The shipped game over a data folder that outlives a run, so a restart continues the save; its screen is 540 x 960
// pixels, half the canvas.
class TutorialGame
{
public:
    // Offsets are given in canvas units but the checks are in pixels, so 50 units up become 25
    // pixels.
    static constexpr float PIXELS_PER_UNIT = 0.5f;

    explicit TutorialGame(const std::filesystem::path& data, const std::string& scene = "Level1",
                          std::int32_t levelIndex = 0)
        : _game({}, PETSHOP_ASSETS_DIR, data)
    {
        // The size is set before the scene loads; the pixel positions in the checks rest on it.
        _game.Game().Host().GetScreen().SetSize(540, 960);
        // The level index belongs to the project, not the scene, and is set before Load so the
        // level comes up knowing which shop it is.
        _game.Game().ProjectContainer().Resolve<Core::Level::LoadLevelManager>().SetCurrentLevelIndex(levelIndex);
        _scene = &_game.Load(scene);
        _level = &_game.LevelOf(*_scene);
        Sim::SimRunner::MatchCameras(_game.Game().Host().GetScreen());
    }
    // Quits as a player would. The restart tests count on the state at this point being there for
    // the next game opened on the same folder.
    ~TutorialGame() { _game.Game().GetApplication().NotifyQuit(); }

    template <typename T> T& Get() { return _level->Resolve<T>(); }
    void Frames(int count) { _game.Frames(count); }
    TutorialManager& Tutorial() { return Get<TutorialManager>(); }
    UI::TutorialView& Pointer() { return Get<UI::TutorialView>(); }
    Core::Level::Machine& FirstMachine() { return *Get<Core::Level::MachinesManager>().Machines().front(); }
    void Earn(double amount) { Get<Data::Currency>().Add(Data::BigDecimal(amount)); }

    // Pressed and released by a finger, as the event system clicks it (refused while off or not interactable).
    void Click(Engine::Button* button)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, but it does
        // prevent the null call below.
        ASSERT_NE(button, nullptr);
        button->OnPointerClick();
        // Gives the click's effects time to show: a popup to open, a waiting step to resume and
        // the pointer to move.
        Frames(2);
    }

    // The pointer shows over the button, its fingertip shifted by the offset (canvas units, y up).
    void ExpectPointsAt(Engine::Button* button, Engine::Vector2 offset, const std::string& what)
    {
        SCOPED_TRACE(what);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(Pointer().IsPointerShown());
        EXPECT_EQ(Pointer().PointedButton(), button);
        const Engine::Vector2 center = button->Owner().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
        const Engine::Rect tip = Pointer().Pointer()->ScreenRect();
        // With the offset {-60, 100} the fingertip belongs 30 pixels left of the button's center
        // and 50 above it; one pixel of tolerance covers rounding in the layout.
        EXPECT_NEAR(tip.x, center.x + offset.x * PIXELS_PER_UNIT, 1.0f);
        EXPECT_NEAR(tip.y, center.y + offset.y * PIXELS_PER_UNIT, 1.0f);
    }
    void ExpectFollows(const Engine::Transform& target, const std::string& what)
    {
        SCOPED_TRACE(what);
        EXPECT_TRUE(Pointer().IsPointerShown());
        // Compares addresses, so a different object at the same place does not pass.
        EXPECT_EQ(Pointer().FollowTarget(), &target);
    }
    // Reads the object's own switch, which is what hides a button until its step comes.
    bool Shown(const Engine::Component& part) { return part.Owner().ActiveSelf(); }

private:
    TestSupport::TestGame _game;
    Engine::Scene* _scene = nullptr;
    Engine::Container* _level = nullptr;
};
} // namespace

TEST(TutorialStepsTest, ANewGameOnTheFirstShopIsWalkedThroughTheFirstSixStepsByThePointer)
{
    TestSupport::TempFolder data;
    TutorialGame game(data.Path());
    TutorialManager& tutorial = game.Tutorial();
    // Step 0 is current, so the buttons that later steps introduce are still hidden.
    EXPECT_FALSE(game.Shown(game.Get<UI::GlobalUpgradesButton>()));
    EXPECT_FALSE(game.Shown(game.Get<UI::EquipButton>()));
    EXPECT_FALSE(game.Shown(game.Get<UI::CashierBoostButton>()));
    EXPECT_TRUE(game.Shown(game.Get<UI::RenovateButton>())) << "the renovate button is never kept back";

    // 0: the first machine, its panel, its unlock, its box, the money, the panel again and an upgrade. (The camera
    // settles first: the pointer follows a moving panel a frame late.)
    game.Frames(5);
    EXPECT_FALSE(game.Pointer().IsPointerShown()) << "not before a tenth of a second";
    game.Frames(120);
    Core::Level::Machine& machine = game.FirstMachine();
    // No panel is open yet, so the pointer follows the machine in the world instead of a button.
    game.ExpectFollows(machine.ViewTransform(), "the first machine");
    machine.View().Click();
    game.Frames(2);
    auto& panel = game.Get<UI::MachineUI>();
    game.ExpectPointsAt(panel.UpgradeButton(), {0, 50}, "the unlock");
    game.Click(panel.UpgradeButton());
    // The first press of the upgrade button unlocks the machine, taking it to level 1; everything
    // after needs this, hence ASSERT.
    ASSERT_EQ(machine.Upgrades().Level(), 1);
    auto* box = game.Pointer().FollowTarget();
    ASSERT_NE(box, nullptr) << "the box over the new machine";
    // The target is known only as a transform, so its BoxView proves that the pointer moved from
    // the machine to the box.
    ASSERT_NE(box->Owner().GetComponent<Core::Level::BoxView>(), nullptr);
    box->Owner().GetComponent<Core::Level::BoxView>()->Click();
    game.Frames(40);
    EXPECT_FALSE(game.Pointer().IsPointerShown()) << "waiting for the next upgrade's money";
    // Far more than the next upgrade costs, so the step stops waiting within the next frame.
    game.Earn(1e9);
    game.Frames(1);
    game.ExpectFollows(machine.ViewTransform(), "the first machine again");
    machine.View().Click();
    game.Frames(2);
    game.ExpectPointsAt(panel.UpgradeButton(), {0, 50}, "the upgrade");
    game.Click(panel.UpgradeButton());
    EXPECT_EQ(machine.Upgrades().Level(), 2);
    // The second upgrade, not the unlock, ends step 0.
    EXPECT_EQ(tutorial.CurrentStep(), 1);
    // The panel was left open by the upgrade and is closed before the next button is looked for.
    panel.Hide();

    // 1: the store-wide upgrades' button, then the first line.
    game.Frames(1);
    auto& upgrades = game.Get<UI::GlobalUpgradesButton>();
    EXPECT_TRUE(game.Shown(upgrades));
    // The button was hidden at the start and must be shown by now, or the player could not follow
    // the pointer.
    game.ExpectPointsAt(upgrades.Button(), {-60, 100}, "the upgrades button");
    game.Click(upgrades.Button());
    auto& popup = game.Get<UI::GlobalUpgradesPopup>();
    game.ExpectPointsAt(popup.FirstLineButton(), {-100, 0}, "the first line");
    {
        // 2: no advertisement can ever come here, so neither can the investor: the upgrade just bought counts.
        const Engine::LogCapture log;
        // The capture above starts before this click, so it holds the message written when step 2
        // is passed over.
        game.Click(popup.FirstLineButton());
        game.Frames(2);
        // Two steps are counted for one purchase: it ends step 1 and also satisfies step 2, so the
        // number goes from 1 to 3.
        EXPECT_EQ(tutorial.CurrentStep(), 3);
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_NE(log.Entries().back().Message.find("neither can the investor"), std::string::npos);
    }
    popup.Close();

    // 3: the boost buttons appear once the first machine reaches level 10, with nothing to tap.
    for (int i = 0; i < 7; ++i)
        machine.Upgrades().TryUpgrade();
    // Seven upgrades from level 2 give level 9, one short of the limit, so the step must still be
    // waiting.
    game.Frames(2);
    EXPECT_EQ(machine.Upgrades().Level(), 9);
    EXPECT_EQ(tutorial.CurrentStep(), 3);
    EXPECT_FALSE(tutorial.TipsAllowed());
    // The upgrade to level 10. One frame later the step is over, both boost buttons are shown and
    // tips are allowed.
    machine.Upgrades().TryUpgrade();
    game.Frames(1);
    EXPECT_EQ(tutorial.CurrentStep(), 4);
    EXPECT_TRUE(game.Shown(game.Get<UI::CashierBoostButton>()));
    EXPECT_TRUE(game.Shown(game.Get<UI::MachinesBoostButton>()));
    EXPECT_TRUE(tutorial.TipsAllowed());

    // 4: the next customer to leave must tip; the pointer goes to that pile, and collecting a pile ends the step.
    game.Frames(1);
    auto& tips = game.Get<Core::Level::TipsManager>();
    EXPECT_TRUE(tips.ForceTipsFromTutorial);
    Engine::Transform& point = game.Get<Core::Level::SeatsManager>().Seats()[0]->TipsPoint();
    // The forced tip makes the outcome certain; without the flag this customer would tip only by
    // chance.
    tips.TryLeaveTips(point);
    // The flag is used up by the one tip, so later customers are back to chance.
    EXPECT_FALSE(tips.ForceTipsFromTutorial);
    game.Frames(1);
    Core::Level::TipsView* pile = tips.PileAt(point);
    ASSERT_NE(pile, nullptr);
    game.ExpectFollows(pile->GetTransform(), "the tips");
    // Collecting the pile ends the step; the pointer goes away and step 5 finds its own condition
    // unmet.
    pile->Click();
    game.Frames(2);
    EXPECT_EQ(tutorial.CurrentStep(), 5);
    EXPECT_FALSE(game.Pointer().IsPointerShown());

    // 5: once every machine is at its maximum and the renovation affordable, the renovate button.
    Core::Level::MachinesManager::SaveData maxed;
    // Each machine has its own maximum, so the record is filled in the order of Machines, one
    // level per machine.
    for (const auto& each : game.Get<Core::Level::MachinesManager>().Machines())
        maxed.MachineLevels.push_back(each->Upgrades().MaxLevel());
    // Restoring a record sets all the levels at once, without buying hundreds of upgrades one by
    // one.
    game.Get<Core::Level::MachinesManager>().Deserialize(&maxed);
    // The second half of the condition: maximum levels alone are not enough while the renovation
    // cannot be paid.
    game.Earn(1e30);
    game.Frames(1);
    auto& renovate = game.Get<UI::RenovateButton>();
    game.ExpectPointsAt(renovate.Button(), {60, 100}, "the renovate button");
    game.Click(renovate.Button());
    // The click itself completes step 5; the renovation is not carried out, so the game stays in
    // the first shop.
    EXPECT_EQ(tutorial.CurrentStep(), 6);

    // 6 waits for the next shop, even with loot boxes in hand.
    game.Get<UI::RenovatePopup>().Close();
    game.Get<Core::Level::LootBoxesManager>().SetLootBoxesCount(2);
    // Step 6 has its loot boxes but the wrong shop, so half a second's worth of frames must change
    // nothing.
    game.Frames(30);
    EXPECT_EQ(tutorial.CurrentStep(), 6);
    EXPECT_FALSE(game.Pointer().IsPointerShown());
}

TEST(TutorialStepsTest, TheNextShopShowsTheLootBoxesThenTheEquipmentAndTheTutorialEnds)
{
    // A hand item the box gives is skipped when none is owned (a box opened without the tutorial's roll).
    for (const bool withHand : {true, false})
    {
        SCOPED_TRACE(withHand ? "the tutorial's box" : "a box without a hand item");
        TestSupport::TempFolder data;
        {
            // This game lives in an inner block so that it quits before the second one opens the
            // same folder.
            TutorialGame first(data.Path());
            TutorialManager::SaveData record;
            // Jumps straight to the loot box step, so the first six need not be played again.
            record.CurrentStep = 6;
            first.Tutorial().Deserialize(&record);
            first.Get<Core::Level::LootBoxesManager>().SetLootBoxesCount(2);
        }
        // Both the scene and the level index say second shop; step 6 waits for that.
        TutorialGame game(data.Path(), "Level2", 1);
        TutorialManager& tutorial = game.Tutorial();
        ASSERT_EQ(tutorial.CurrentStep(), 6);
        game.Frames(10);
        auto& lootBoxes = game.Get<UI::LootBoxesButton>();
        EXPECT_TRUE(game.Shown(lootBoxes));
        // The equipment button belongs to step 7 and stays hidden until the loot boxes have been
        // opened.
        EXPECT_FALSE(game.Shown(game.Get<UI::EquipButton>()));
        game.ExpectPointsAt(lootBoxes.Button(), {0, 30}, "the loot boxes");
        game.Click(lootBoxes.Button());
        // Pressing the button is enough to end step 6, before any box is rolled.
        EXPECT_EQ(tutorial.CurrentStep(), 7);
        EXPECT_TRUE(game.Shown(game.Get<UI::EquipButton>()));

        auto& boxes = game.Get<Core::Level::LootBoxesManager>();
        if (withHand)
        {
            // During the tutorial the roll is fixed: a hat and a hand item, so that both halves of
            // the equipment step have something to wear.
            const auto items = boxes.RollBox();
            // Both must exist before their names are read in the lines below.
            ASSERT_TRUE(items.first && items.second);
            EXPECT_EQ(items.first->Name, "Winter Hat");
            EXPECT_EQ(items.second->Name, "Bone");
        }
        else
            game.Get<Core::Level::EquipManager>().AddToInventory(*game.Get<Data::EquipData>().Get("Crown"));
        // Popups cover the equipment button, so they are closed from the last one back. The list
        // is asked for again each time because closing a popup changes it.
        while (game.Get<UI::PopupsManager>().AnyActive())
            game.Get<UI::PopupsManager>().ActivePopups().back()->Close();
        game.Frames(1);

        auto& equip = game.Get<UI::EquipButton>();
        // Step 7 points here only once the screen is clear and there is something to wear.
        game.ExpectPointsAt(equip.Button(), {60, 0}, "the equipment button");
        game.Click(equip.Button());
        auto& popup = game.Get<UI::EquipPopup>();
        auto& info = game.Get<UI::EquipInfoPopup>();
        // Both items the two cases hand out, Winter Hat and Crown, are hats, so this part is the
        // same for both.
        game.ExpectPointsAt(popup.FirstHat(), {0, 50}, "the first hat");
        game.Click(popup.FirstHat());
        game.ExpectPointsAt(info.WearButton(), {0, 50}, "wear the hat");
        game.Click(info.WearButton());
        // Kept as a reference, so the hand item put on further down is seen through it too.
        const auto& worn = game.Get<Core::Level::EquipManager>();
        ASSERT_TRUE(worn.Hat().has_value());
        EXPECT_EQ(worn.Hat()->Name, withHand ? "Winter Hat" : "Crown");
        // With only the Crown owned there is nothing for the hands, so the step goes from the hat
        // straight to its end.
        if (withHand)
        {
            game.ExpectPointsAt(popup.HandsTab(), {0, 50}, "the hands tab");
            game.Click(popup.HandsTab());
            game.ExpectPointsAt(popup.FirstHand(), {0, 50}, "the first hand item");
            game.Click(popup.FirstHand());
            game.ExpectPointsAt(info.WearButton(), {0, 50}, "wear the hand item");
            game.Click(info.WearButton());
            ASSERT_TRUE(worn.Hand().has_value());
            EXPECT_EQ(worn.Hand()->Name, "Bone");
        }
        game.Frames(1);
        // 8 is one past the last step, 7, and so means that the tutorial is finished.
        EXPECT_EQ(tutorial.CurrentStep(), 8);
        EXPECT_TRUE(tutorial.IsFinished());
        EXPECT_FALSE(game.Pointer().IsPointerShown());
    }
}

TEST(TutorialStepsTest, ARestartContinuesAtTheStoredStepFromItsStart)
{
    TestSupport::TempFolder data;
    {
        TutorialGame first(data.Path());
        // Just enough frames for step 0 to start before the machine is tapped.
        first.Frames(7);
        first.FirstMachine().View().Click();
        first.Frames(1);
        // Unlocks the machine, which brings up its box; the block then ends with the box unopened.
        first.Click(first.Get<UI::MachineUI>().UpgradeButton());
        ASSERT_EQ(first.FirstMachine().Upgrades().Level(), 1);
        // The player quits before opening the box: the machine comes back unlocked, without it.
    }
    TutorialGame game(data.Path());
    // Only finished steps are counted, so the half-played step 0 is stored as 0 and starts over.
    EXPECT_EQ(game.Tutorial().CurrentStep(), 0);
    EXPECT_FALSE(game.Shown(game.Get<UI::GlobalUpgradesButton>()));
    game.Frames(120);
    Core::Level::Machine& machine = game.FirstMachine();
    // The machine's level is saved apart from the tutorial, so the unlock survives although its
    // step does not.
    ASSERT_EQ(machine.Upgrades().Level(), 1);
    game.ExpectFollows(machine.ViewTransform(), "the first machine, from the step's start");
    // The money comes before the tap, so the first press can buy an upgrade instead of being
    // refused.
    game.Earn(1e9);
    machine.View().Click();
    game.Frames(1);
    game.Click(game.Get<UI::MachineUI>().UpgradeButton());
    // No box this time: the step goes on to the next upgrade instead of failing; the panel is still open for it.
    game.Frames(2);
    game.ExpectPointsAt(game.Get<UI::MachineUI>().UpgradeButton(), {0, 50}, "the next upgrade");
    game.Click(game.Get<UI::MachineUI>().UpgradeButton());
    // The restarted step asks for two presses again, but the machine was already unlocked: they
    // take it from 1 to 2 and from 2 to 3, where a new game would end at 2.
    EXPECT_EQ(machine.Upgrades().Level(), 3);
    EXPECT_EQ(game.Tutorial().CurrentStep(), 1);
}

TEST(TutorialStepsTest, AGameSavedBeforeTheTutorialExistedShowsNoStepAndHidesNothing)
{
    TestSupport::TempFolder data;
    // The save is put in place before the game is built, so it is there when the game first loads.
    std::filesystem::copy_file(std::filesystem::path(PETSHOP_TEST_DATA_DIR) / "saves" / "Level2.pet.store",
                               data / "pet.store");
    TutorialGame game(data.Path(), "Level2", 1);
    // A save without a tutorial record counts as finished, not as step 0; otherwise a player far
    // into the game would lose buttons and be led through the first steps.
    EXPECT_TRUE(game.Tutorial().IsFinished());
    EXPECT_TRUE(game.Tutorial().TipsAllowed());
    EXPECT_TRUE(game.Shown(game.Get<UI::GlobalUpgradesButton>()));
    EXPECT_TRUE(game.Shown(game.Get<UI::EquipButton>()));
    // Long enough for a step to have started, had the tutorial been running.
    game.Frames(30);
    EXPECT_FALSE(game.Pointer().IsPointerShown());
}
