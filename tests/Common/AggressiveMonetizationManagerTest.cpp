/*
 * Checks when the manager asks for an interstitial and how it lifts a level's buttons above the
 * banner. The first two tests drive it through Pacing, which scripts the finger, moves the clock
 * by hand, counts requests and loads scenes written by the test. The last test loads the shipped
 * Level1 through a whole TestGame instead.
 */
#include "Common/AggressiveMonetizationManager.h"

#include "Engine/Clock.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/LogCapture.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiComponents.h"
#include "Support/AssetFolder.h"
#include "Support/TestGame.h"
#include "UI/EquipButton.h"
#include "UI/GlobalUpgradesButton.h"
#include "UI/IncomeBoostButton.h"
#include "UI/RenovateButton.h"
#include "Utils/Touch.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using Common::AggressiveMonetizationManager;

namespace
{
// A finger the test puts down and lifts by hand, over the screens or over the floor.
struct ScriptedFinger : Utils::ITouchMode
{
    bool Down = false;
    bool OverUI = false;
    // Frame treats Canceled as no touch, so the finger starts lifted.
    Engine::TouchPhase Current = Engine::TouchPhase::Canceled;

    bool HasInput() override { return Down; }
    // No test here sets a position; the phase and what lies under the finger are what they vary.
    Engine::Vector3 Position() override { return {}; }
    bool IsHoverUI() override { return OverUI; }
    Engine::TouchPhase Phase() override { return Current; }
};

// The manager with everything it depends on. Fields are built in declaration order, so Assets and
// Registry must stay above Scenes, and Clock and Scenes above Manager. The request callback
// captures this, so a Pacing must not be copied or moved.
struct Pacing
{
    Pacing()
    {
        // Registered before any test loads a scene, since the scene files name component types
        // such as RectTransform.
        Engine::UiComponents::Register(Registry);
        auto finger = std::make_unique<ScriptedFinger>();
        // The raw pointer is taken before ownership moves into the scope; it stays usable for as
        // long as that finger is installed.
        Finger = finger.get();
        Scope.emplace(std::move(finger));
        Manager.Initialize();
    }

    // One frame: the finger's phase, then the tick.
    void Frame(Engine::TouchPhase phase, bool overUI)
    {
        Finger->Down = phase != Engine::TouchPhase::Canceled;
        Finger->Current = phase;
        Finger->OverUI = overUI;
        Manager.Tick();
    }
    // Advances only the clock and never ticks the manager, so a later Frame is the first to see
    // the new time.
    void Wait(double seconds)
    {
        Finger->Down = false;
        // Adding 0.5 rounds to the nearest step count, so a product that lands just under a whole
        // number loses no step: 299 s makes 17,940 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            Clock.Advance(1.0 / 60.0);
    }

    // Finds a button by its path in the scene and gives null when it is not there. The lambda
    // keeps only the pointer to the name, so the name must outlive the manager; the tests pass
    // string literals.
    static AggressiveMonetizationManager::LiftedButton ByName(const char* name)
    {
        return {name,
                [name](Engine::Scene& scene) -> Engine::RectTransform*
                {
                    Engine::GameObject* object = scene.Find(name);
                    return object != nullptr ? object->GetComponent<Engine::RectTransform>() : nullptr;
                }};
    }

    TestSupport::AssetFolder Assets;
    Engine::ComponentRegistry Registry;
    Engine::SceneManager Scenes{Assets.Root(), Registry};
    Engine::Clock Clock;
    int Requests = 0;
    AggressiveMonetizationManager Manager{
        Clock, Scenes, {ByName("Screen/Renovate"), ByName("Screen/Boost"), ByName("Screen/Upgrades")}, [this] {
            ++Requests;
        }};
    ScriptedFinger* Finger = nullptr;
    // Declared last and so destroyed first: the previous touch mode is back before the manager and
    // its services go.
    std::optional<Utils::Touch::ModeScope> Scope;
};
} // namespace

// One timeline with the edges on either side of both limits: a tap at 299 s is refused and one at
// 300 s asks; then 419 s is too early and 420 s asks again.
TEST(AggressiveMonetizationManager, InterfaceTapsAskForAnInterstitialFrom300SecondsOnAtMostEvery120)
{
    Pacing pacing;
    pacing.Wait(299);
    pacing.Frame(Engine::TouchPhase::Began, true);
    EXPECT_EQ(pacing.Requests, 0) << "before 300 s of game clock";
    pacing.Wait(1);
    pacing.Frame(Engine::TouchPhase::Began, false);
    EXPECT_EQ(pacing.Requests, 0) << "a tap on the floor never asks";
    // At 300 s the time limit no longer stands in the way, so only the phase can hold this request
    // back.
    pacing.Frame(Engine::TouchPhase::Stationary, true);
    EXPECT_EQ(pacing.Requests, 0) << "only the first frame of a touch counts";
    pacing.Frame(Engine::TouchPhase::Began, true);
    EXPECT_EQ(pacing.Requests, 1);
    pacing.Frame(Engine::TouchPhase::Stationary, true);
    pacing.Wait(119);
    pacing.Frame(Engine::TouchPhase::Began, true);
    EXPECT_EQ(pacing.Requests, 1) << "taps in between are ignored, not queued";
    pacing.Wait(1);
    EXPECT_EQ(pacing.Requests, 1);
    pacing.Frame(Engine::TouchPhase::Began, true);
    EXPECT_EQ(pacing.Requests, 2);
}

// The banner's lift is 175 units here: 20 becomes 195 and -40 becomes 135. Level7 leaves out Boost
// on purpose, and the other two buttons must still be lifted.
TEST(AggressiveMonetizationManager, ALevelScenesButtonsStandHigherByTheBannerAndAMissingOneIsLogged)
{
    Pacing pacing;
    pacing.Assets.WriteScene("Level7", R"({"objects": [{"name": "Screen", "components": [{"type": "RectTransform"}],
        "children": [{"name": "Renovate", "components": [{"type": "RectTransform", "anchoredPosition": [10, 20]}]},
                     {"name": "Upgrades", "components": [{"type": "RectTransform", "anchoredPosition": [30, -40]}]}]}]})");
    pacing.Assets.WriteScene("Menu", R"({"objects": [{"name": "Screen", "components": [{"type": "RectTransform"}],
        "children": [{"name": "Renovate", "components": [{"type": "RectTransform", "anchoredPosition": [10, 20]}]}]}]})");
    // Listens before the scenes load, because the warning is logged while Level7 loads.
    Engine::LogCapture log;
    Engine::Scene& menu = pacing.Scenes.LoadScene("Menu");
    // The same button in a scene that is not a level keeps its 20.
    EXPECT_EQ(menu.Find("Screen/Renovate")->GetComponent<Engine::RectTransform>()->AnchoredPosition().y, 20.0f);
    Engine::Scene& level = pacing.Scenes.LoadScene("Level7");
    EXPECT_EQ(level.Find("Screen/Renovate")->GetComponent<Engine::RectTransform>()->AnchoredPosition().y, 195.0f);
    EXPECT_EQ(level.Find("Screen/Upgrades")->GetComponent<Engine::RectTransform>()->AnchoredPosition().y, 135.0f);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "'Level7' has no Screen/Boost"));
}

TEST(AggressiveMonetizationManager, TheShippedScreensButtonsStandAboveTheBannerOnceTheLevelHasLoaded)
{
    TestSupport::TestGame game({}, PETSHOP_ASSETS_DIR);
    Engine::Container& level = game.LevelOf(game.Load("Level1"));
    // Reads the height from the RectTransform on the component's own object.
    const auto y = [&](const Engine::Component& part)
    { return part.Owner().GetComponent<Engine::RectTransform>()->AnchoredPosition().y; };
    // The template puts the three at the bottom edge; loading lifts them by the banner's height.
    EXPECT_EQ(y(level.Resolve<UI::RenovateButton>()), 20.0f + AggressiveMonetizationManager::BANNER_OFFSET);
    EXPECT_EQ(y(level.Resolve<UI::GlobalUpgradesButton>()), 20.0f + AggressiveMonetizationManager::BANNER_OFFSET);
    EXPECT_EQ(y(level.Resolve<UI::IncomeBoostButton>()), 20.0f + AggressiveMonetizationManager::BANNER_OFFSET);
    // The others stand above it already.
    EXPECT_GE(y(level.Resolve<UI::EquipButton>()), AggressiveMonetizationManager::BANNER_OFFSET);
    // The boost button's height was checked above while it is hidden, so lifting does not wait for
    // a button to be shown.
    EXPECT_FALSE(level.Resolve<UI::IncomeBoostButton>().Shown()) << "hidden until a boost manager shows it";
}
