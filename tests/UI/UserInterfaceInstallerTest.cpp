/*
 * Loads levels through the real scene and container setup and checks what the installer binds from
 * the level screen. ShippedLevel loads the first shop from the shipped assets, and its tests
 * resolve pools, panels and popups from the level's container and use them. ProbedScreen instead
 * writes a changed copy of the screen template into assets of its own and registers probe
 * components for it. With those, the last two tests check the binding order and the errors for
 * screens that cannot be bound.
 */
#include "UI/UserInterfaceInstaller.h"

#include "Common/AudioManager.h"
#include "Data/Currency.h"
#include "Engine/AudioSource.h"
#include "Engine/LogCapture.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UI/ButtonSound.h"
#include "UI/CashierUI.h"
#include "UI/CurrencyPanel.h"
#include "UI/CustomerUI.h"
#include "UI/MachineUI.h"
#include "UI/PopupsManager.h"
#include "UI/PriceUI.h"
#include "UI/SettingsButton.h"
#include "UI/SettingsPopup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/SceneBuilder.h"
#include "Engine/SceneManager.h"
#include "UI/BasePopup.h"
#include "UI/UserInterfaceInstaller.h"

#include "Support/Required.h"
#include "Support/TestAssets.h"
#include "Support/TestGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

using namespace Engine;
using TestSupport::TestGame;

namespace
{
// The first shop as it ships, with its screens.
struct ShippedLevel
{
    // Declared before the game so that it already captures while the level loads; the first test
    // goes through all its entries at the end.
    LogCapture Log;
    TestGame Test{{}, PETSHOP_ASSETS_DIR};
    Scene& World = Test.Load("Level1");
    Container& Level = Test.LevelOf(World);

    // Where a label stands: its pool's group, the units root, the canvas.
    static std::string Ancestry(const Component& label)
    {
        std::string path;
        // Starts at the parent, so the label's own name is left out, and puts each further
        // ancestor in front: "CustomerUI", then "UnitsUIRoot/CustomerUI", up to the root "Screen".
        for (const GameObject* o = label.Owner().Parent(); o != nullptr; o = o->Parent())
            path = o->Name() + (path.empty() ? "" : "/") + path;
        return path;
    }
};
} // namespace

TEST(UserInterfaceInstaller, MakesFiveOfEachLabelUnderTheUnitsRoot)
{
    ShippedLevel s;
    auto& cashiers = s.Level.Resolve<UI::CashierUI::Pool>();
    auto& customers = s.Level.Resolve<UI::CustomerUI::Pool>();
    auto& prices = s.Level.Resolve<UI::PriceUI::Pool>();
    EXPECT_EQ(cashiers.Size(), 5u);
    EXPECT_EQ(customers.Size(), 5u);
    EXPECT_EQ(prices.Size(), 5u);

    // One unit is enough for all three labels, as each pool spawns its own label for it.
    Transform& unit = s.World.CreateGameObject("Unit").GetTransform();
    UI::CustomerUI& bubble = customers.Spawn(unit);
    UI::CashierUI& ring = cashiers.Spawn(unit);
    UI::PriceUI& tag = prices.Spawn(unit);
    EXPECT_EQ(ShippedLevel::Ancestry(bubble), "Screen/Canvas/UnitsUIRoot/CustomerUI");
    EXPECT_EQ(ShippedLevel::Ancestry(ring), "Screen/Canvas/UnitsUIRoot/CashierUI");
    EXPECT_EQ(ShippedLevel::Ancestry(tag), "Screen/Canvas/UnitsUIRoot/PriceUI");
    // A spawned bubble and ring stay hidden until they are given something to show, while a price
    // tag is active and fully opaque at once.
    EXPECT_FALSE(bubble.IsShown());
    EXPECT_FALSE(ring.IsShown());
    EXPECT_TRUE(tag.Owner().ActiveSelf());
    EXPECT_EQ(TestSupport::Required(tag.Owner().GetComponent<CanvasGroup>(), "the tag's fade group").Alpha(), 1.0f);

    // The bubble shows the kind's icon from the level's icon table.
    bubble.ShowOrder({Data::MachineType::Fox, 2});
    std::vector<Image*> images;
    bubble.Owner().GetComponentsInChildren(images, true);
    bool foxIcon = false;
    for (const Image* image : images)
        foxIcon = foxIcon || image->Sprite() == "icons/fox";
    EXPECT_TRUE(foxIcon);

    // The tag finds its own pool and sounds its collection through the level's sounds source; the
    // ring runs on the game's tweens.
    auto& sounds = TestSupport::Required(s.World.Find("Audio/Sounds"), "the sounds object");
    auto& source = TestSupport::Required(sounds.GetComponent<AudioSource>(), "the sounds source");
    // The count is taken first so that only the sound of this collection is measured, whatever the
    // source has recorded before.
    const std::uint64_t before = source.RecordCount();
    tag.Collect();
    // Stops here if nothing was recorded, because back() on an empty history is undefined.
    ASSERT_EQ(source.RecordCount(), before + 1);
    EXPECT_EQ(source.History().back().Clip, "Collect");
    ring.ShowProgress(0.5f);
    // These frames serve both labels: by their end the tag must have gone back to its pool by
    // itself and the ring must have hidden again.
    s.Test.Frames(61);
    EXPECT_EQ(prices.ActiveCount(), 0u);
    EXPECT_FALSE(ring.IsShown());
    // The headless build writes each game-start report as a line; anything else is a fault.
    for (const Engine::LogEntry& entry : s.Log.Entries())
        EXPECT_TRUE(entry.Type == Engine::LogType::Log && entry.Message.starts_with("Game started")) << entry.Message;
}

TEST(UserInterfaceInstaller, BindsThePanelThePopupsAndTheMoneyPanelOfTheScene)
{
    ShippedLevel s;
    auto& panel = s.Level.Resolve<UI::MachineUI>();
    // The panel is bound although it is hidden, so resolving it does not depend on it being shown.
    EXPECT_FALSE(panel.IsShown());
    EXPECT_NE(panel.UpgradeButton(), nullptr);

    auto& popups = s.Level.Resolve<UI::PopupsManager>();
    UI::SettingsPopup& settings = popups.Show<UI::SettingsPopup>();
    // Compares addresses: the popup the manager shows must be the same object the container hands
    // out, not a second one.
    EXPECT_EQ(&settings, &s.Level.Resolve<UI::SettingsPopup>());
    EXPECT_TRUE(popups.AnyActive());
    EXPECT_NE(s.Level.TryResolve<UI::SettingsButton>(), nullptr);

    // From an empty wallet: a first start brings the start bonus.
    auto& wallet = s.Level.Resolve<Data::Currency>();
    // Spends the whole balance, so that the text at the end comes from the 1500 alone; with any of
    // the bonus left it would show another amount.
    ASSERT_TRUE(wallet.TryToSpend(Data::BigDecimal(wallet.Soft())));
    wallet.Add(Data::BigDecimal(1500));
    const GameObject& count =
        TestSupport::Required(s.Level.Resolve<UI::CurrencyPanel>().Owner().FindDescendant("Count"), "Count");
    // 1500 is 1.5 thousands, which the panel writes with the postfix "k".
    EXPECT_EQ(TestSupport::Required(count.GetComponent<Text>(), "the balance text").GetText(), "1.5k");
}

TEST(UserInterfaceInstaller, ButtonsClickThroughTheLevelsAudioUntilTheLevelIsGone)
{
    {
        // The inner block ends the level's life before the last check, which needs the click sound
        // to be cleared when the level is destroyed.
        ShippedLevel s;
        EXPECT_EQ(UI::ButtonSound::ClickSound(), &s.Level.Resolve<Common::AudioManager>());
        // The manager and the interface the buttons use must lead to the same object.
        EXPECT_EQ(UI::ButtonSound::ClickSound(), &s.Level.Resolve<Common::IButtonClickSound>());
    }
    EXPECT_EQ(UI::ButtonSound::ClickSound(), nullptr) << "no button plays through a level that is gone";
}

TEST(UserInterfaceInstaller, TheRulesSeeTheOpenPopupsThroughTheirOwnInterface)
{
    ShippedLevel s;
    auto& popups = s.Level.Resolve<UI::PopupsManager>();
    auto& state = s.Level.Resolve<Core::Level::IPopupsState>();
    // The cast gives the manager's address as seen through the interface, which is what the
    // container has to hand out for both to share one state.
    EXPECT_EQ(&state, static_cast<Core::Level::IPopupsState*>(&popups));
    // Checked before and after a popup is shown through the manager, so the interface is seen to
    // follow the manager's state and not a fixed answer.
    EXPECT_FALSE(state.AnyActive());
    popups.Show<UI::SettingsPopup>();
    EXPECT_TRUE(state.AnyActive());
}

namespace
{
// The probes are empty types, since the tests need only their type names in the registry and their
// identity in the container.
struct ProbePopupA : UI::BasePopup
{
};
struct ProbePopupB : UI::BasePopup
{
};
// A plain component rather than a popup, bound with the heads-up parts.
struct ProbeHudPart : Component
{
};

// The shipped level screen with extra objects, each put under the object at its path, on the test floor.
struct ProbedScreen
{
    // Filled by the binding callbacks in the order the installer runs them.
    std::vector<std::string> Bound;
    TestSupport::TestAssets Assets;

    ProbedScreen(const std::vector<std::pair<std::string, std::string>>& additions)
    {
        nlohmann::json screen = SceneBuilder::ReadJsonFile(PETSHOP_ASSETS_DIR "/templates/LevelScreen.json");
        // The additions are applied in order, so a later one can go under an object an earlier one
        // added, as the part under "B" does.
        for (const auto& [path, node] : additions)
        {
            // Starts from the root for each addition, because a push_back may move the objects in
            // a children array and leave older pointers to them dangling.
            nlohmann::json* at = &screen;
            std::size_t start = 0;
            while (start < path.size())
            {
                // With no slash left, find gives npos and min turns it into the path's length.
                // "Canvas/SafeArea/Popups" is cut at 6, 15 and 22, and then start is 23 and the
                // loop ends. Each name on the path has to exist in the screen for the node to land
                // there.
                const std::size_t slash = std::min(path.find('/', start), path.size());
                const std::string name = path.substr(start, slash - start);
                start = slash + 1;
                // The range is fixed when the loop begins, so moving at inside it does not disturb
                // the iteration. An object without children gets a null entry here, which loops
                // zero times and becomes an array at the push_back below.
                for (nlohmann::json& child : (*at)["children"])
                    if (child.value("name", "") == name)
                        at = &child;
            }
            (*at)["children"].push_back(nlohmann::json::parse(node));
        }
        // Saved under the shipped template's name, so that the scene below refers to it as a level
        // would.
        Assets.WriteTemplate("LevelScreen", screen.dump());
        Assets.WriteScene("ALevel", R"({ "objects": [ { "template": "TestFloor" }, { "template": "LevelScreen" } ] })");
    }

    // Bound in the order B, A, then the heads-up part: registration order, whatever the scene's.
    std::function<void(ComponentRegistry&)> Register()
    {
        // The callbacks keep a pointer to this object and write to Bound, so it must outlive the
        // game they are registered with; the tests declare it first for that reason.
        return [this](ComponentRegistry& registry)
        {
            // The name given here is the "type" the added JSON nodes use. The probes have no
            // parameters, so the reader does nothing.
            registry.Register<ProbePopupB>("ProbePopupB", [](ProbePopupB&, ComponentParams&) {});
            registry.RegisterBinding<ProbePopupB>(UI::UserInterfaceInstaller::POPUPS,
                                                  [this](ProbePopupB& popup, Container& container)
                                                  {
                                                      Bound.push_back("B");
                                                      container.BindInstance(popup);
                                                  });
            registry.Register<ProbePopupA>("ProbePopupA", [](ProbePopupA&, ComponentParams&) {});
            registry.RegisterBinding<ProbePopupA>(UI::UserInterfaceInstaller::POPUPS,
                                                  [this](ProbePopupA& popup, Container& container)
                                                  {
                                                      Bound.push_back("A");
                                                      container.BindInstance(popup);
                                                  });
            registry.Register<ProbeHudPart>("ProbeHudPart", [](ProbeHudPart&, ComponentParams&) {});
            registry.RegisterBinding<ProbeHudPart>(UI::UserInterfaceInstaller::HUD,
                                                   [this](ProbeHudPart& part, Container& container)
                                                   {
                                                       // Records the object's name instead of a fixed
                                                       // letter, so the test can tell the part on the
                                                       // screen from the one inside a popup.
                                                       Bound.push_back(part.Owner().Name());
                                                       container.BindInstance(part);
                                                   });
        };
    }
};

const char* const POPUPS = "Canvas/SafeArea/Popups";
// The probe popups start inactive, and have to be bound all the same.
const char* const POPUP_A = R"({ "name": "A", "active": false, "components": [ { "type": "ProbePopupA" } ] })";
const char* const POPUP_B = R"({ "name": "B", "active": false, "components": [ { "type": "ProbePopupB" } ] })";
} // namespace

TEST(UserInterfaceInstaller, BindsEveryRegisteredPartOfTheScreenInRegistrationOrder)
{
    // A before B in the file; a heads-up part on the screen and one inside a popup, which is the popup's.
    ProbedScreen s(
        {{POPUPS, POPUP_A},
         {POPUPS, POPUP_B},
         {"Canvas/SafeArea", R"({ "name": "Hud", "components": [ { "type": "ProbeHudPart" } ] })"},
         {std::string(POPUPS) + "/B", R"({ "name": "InPopup", "components": [ { "type": "ProbeHudPart" } ] })"}});
    // The game reads the assets the probed screen wrote, so that screen must be complete before
    // this line.
    TestGame test(s.Register(), s.Assets.Root());
    Container& level = test.LevelOf(test.Load("ALevel"));
    // B comes before A although the file has them the other way round, and "InPopup" is missing
    // because a part inside a popup is not bound as the screen's own.
    EXPECT_EQ(s.Bound, (std::vector<std::string>{"B", "A", "Hud"}));
    // The shipped parts are bound beside them, and the popups manager finds the probes.
    EXPECT_NE(level.TryResolve<UI::SettingsPopup>(), nullptr);
    EXPECT_NE(level.TryResolve<UI::CurrencyPanel>(), nullptr);
    auto& popups = level.Resolve<UI::PopupsManager>();
    // The manager is asked by type and must return the very probe that its callback bound in the
    // container.
    EXPECT_EQ(&popups.Show<ProbePopupA>(), &level.Resolve<ProbePopupA>());
}

TEST(UserInterfaceInstaller, RefusesAScreenWhosePartsCouldNotAllBeBound)
{
    const struct
    {
        // Names the case in the trace when a check fails.
        const char* What;
        std::vector<std::pair<std::string, std::string>> Additions;
        // Parts that must all occur in the error. Matching pieces leaves free what stands between
        // them, such as how the probe's type name is qualified.
        std::vector<const char*> Fragments;
    } cases[] = {
        {"a popup outside the popups root",
         {{"Canvas", POPUP_A}},
         {"LevelScreen.json", "ProbePopupA on 'Canvas/A' is outside the popups root 'Canvas/SafeArea/Popups'"}},
        {"two popups of a class",
         {{POPUPS, POPUP_B}, {POPUPS, R"({ "name": "B2", "components": [ { "type": "ProbePopupB" } ] })"}},
         {"'Canvas/SafeArea/Popups/B' and 'Canvas/SafeArea/Popups/B2' both carry a ", "ProbePopupB; a screen has one"}},
        {"a second settings button",
         {{"Canvas", R"({ "name": "Settings2", "components": [ { "type": "SettingsButton" } ] })"}},
         {"'Canvas/SafeArea/SettingsButton' and 'Canvas/Settings2' both carry a UI::SettingsButton"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        ProbedScreen s(c.Additions);
        TestGame test(s.Register(), s.Assets.Root());
        // Checks the scene without loading it, and returns the error as text, or nothing when the
        // scene is in order.
        const std::optional<std::string> error = test.Scenes().CheckScene("ALevel");
        // Ends the test when there is no error, because the loop below reads the text and an empty
        // optional has none.
        ASSERT_TRUE(error.has_value());
        for (const char* fragment : c.Fragments)
            EXPECT_NE(error->find(fragment), std::string::npos) << *error;
    }
}
