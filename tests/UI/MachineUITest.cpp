/*
 * Drives a machine's info panel through whole frames in a built scene and checks when it opens,
 * moves and closes, and what it displays. PanelScene builds the canvas, camera, two machines and
 * the panel with its views, then counts the hide and upgrade events the panel raises. A test calls
 * Open, moves time on with Step, Wait or Touch, and reads the result back from the panel or from
 * the views the scene kept. Each Step sets the finger, advances the clock, updates the behaviours
 * and then the tweens, so taps, following and banners all run on the same sixtieths of a second.
 */
#include "UI/MachineUI.h"

#include "Engine/Camera.h"
#include "Engine/Clock.h"
#include "Engine/TweenManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiTestScene.h"
#include "Utils/ITouchMode.h"
#include "Utils/Touch.h"

#include "Support/BigDecimalPrinter.h"

#include "Support/Required.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using Data::BigDecimal;
using UI::MachineUI;
using UI::MachineUIData;
using UI::MachineUIPosition;

namespace
{
// A finger the test moves by hand, one phase a frame.
struct ScriptedTouch : Utils::ITouchMode
{
    // Canceled doubles as "no finger": HasInput is false for it, and Step falls back to it
    // whenever a test names no phase.
    TouchPhase Current = TouchPhase::Canceled;
    Vector2 Where;

    bool HasInput() override { return Current != TouchPhase::Canceled; }
    Vector3 Position() override { return {Where.x, Where.y, 0.0f}; }
    // The finger never reports being over UI, so a tap on the panel or its button is told from one
    // outside by position, not by this answer.
    bool IsHoverUI() override { return false; }
    TouchPhase Phase() override { return Current; }
};

// Four colours that differ from each other and from white and black, so a colour check can tell
// which source a view was painted from.
const Color BLUE{0.2f, 0.4f, 1.0f, 1.0f};
const Color GRAY{0.5f, 0.5f, 0.5f, 1.0f};
const Color GREEN{0.1f, 0.9f, 0.2f, 1.0f};
const Color RED{1.0f, 0.1f, 0.1f, 1.0f};

// A 1080 x 1920 canvas with the panel (600 x 400, its pivot at the middle of its bottom edge) and
// a camera that maps one world unit to one pixel, the world origin at the middle of the screen.
// Time and the finger are stepped by hand.
struct PanelScene : UiTestScene
{
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr float WIDTH = 600.0f;
    static constexpr float HEIGHT = 400.0f;

    Clock Time;
    TweenManager Tweens;
    // Mode takes ownership of this object through its unique_ptr; the raw pointer is kept only so
    // that Step and Touch can move the finger. It has to be declared before Mode, because members
    // are initialised in declaration order and Mode's initialiser reads it.
    ScriptedTouch* Finger = new ScriptedTouch;
    Utils::Touch::ModeScope Mode{std::unique_ptr<Utils::ITouchMode>(Finger)};
    GameObject& CanvasObject = AddCanvas("Canvas").Owner();
    Camera& Cam = World.CreateGameObject("Camera").AddComponent<Camera>();
    Transform& MachineA = World.CreateGameObject("CatMachine").GetTransform();
    Transform& MachineB = World.CreateGameObject("DogMachine").GetTransform();
    GameObject* PanelObject = nullptr;
    MachineUI* Panel = nullptr;
    MachineUI::Views V;
    std::vector<Image*> Stars;
    int Hides = 0;
    int Clicks = 0;
    // Declared after the counters their callbacks write to. Members are destroyed in reverse
    // order, so both subscriptions go before Hides and Clicks do.
    Subscription HideCount;
    Subscription ClickCount;

    // inset: the panel's parent covers the canvas but that many units at its top and at its bottom (a safe area).
    explicit PanelScene(float inset = 0.0f)
    {
        Cam.SetPixelSize(1080, 1920);
        // Orthographic size is half the visible height, so 960 units cover half of the 1920 pixels
        // and one unit is one pixel. Changing either number breaks the pixel sums in the tests.
        Cam.SetOrthographicSize(960.0f);
        Cam.GetTransform().SetPosition({0, 0, -10});
        MachineA.SetPosition({0, -300, 0});
        MachineB.SetPosition({100, 200, 0});

        // The panel's views, clock, tween manager and subscriptions are all set between BeginBuild
        // and FinishBuild; keep new wiring inside that span.
        World.BeginBuild();
        GameObject* parent = &CanvasObject;
        if (inset > 0.0f)
        {
            parent = &CanvasObject.CreateChild("SafeArea");
            auto& area = parent->AddComponent<RectTransform>();
            area.SetAnchorMin({0, 0});
            area.SetAnchorMax({1, 1});
            // With the anchors stretched over the parent, a size delta is added to the parent's
            // size: an inset of 90 gives 1920 - 180 = 1740 units of height, 90 short at each end.
            area.SetSizeDelta({0, -2.0f * inset});
        }
        PanelObject = &parent->CreateChild("MachineUI");
        auto& rect = PanelObject->AddComponent<RectTransform>();
        // Both anchors sit in the parent's bottom left corner. Directly under the canvas the
        // anchored position is therefore a screen point in pixels, which several tests rely on
        // when they compare it with ScreenOf.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetSizeDelta({WIDTH, HEIGHT});
        V.Arrow = &PanelObject->CreateChild("Arrow").AddComponent<RectTransform>();
        // The button covers x 350 to 550 and y 20 to 120 within the panel. Its middle is (450,
        // 70), or (150, 70) from the middle of the bottom edge, the offset the button tap in the
        // tests uses.
        GameObject& upgrade = AddElement(*PanelObject, "Upgrade", {350, 20, 200, 100});
        upgrade.AddComponent<Image>();
        V.Upgrade = &upgrade.AddComponent<Button>();
        V.Level = &AddText("Level");
        V.MachineName = &AddText("Name");
        V.UpgradePrice = &AddText("Price");
        V.Income = &AddText("Income");
        V.ProduceTime = &AddText("ProduceTime");
        V.UnlockBody = &PanelObject->CreateChild("UnlockBody");
        V.UpgradeBody = &PanelObject->CreateChild("UpgradeBody");
        for (int i = 0; i < 5; ++i)
        {
            Image& star = V.UpgradeBody->CreateChild("Star" + std::to_string(i)).AddComponent<Image>();
            // The first star is blue and the last one gray. These are the only places where the
            // panel can find its two scheme colours, as the views carry just green and red
            // explicitly.
            star.SetColor(i == 4 ? GRAY : BLUE);
            V.Stars.push_back(&star);
        }
        Stars = V.Stars;
        V.BonusGraphics.push_back(&V.UpgradeBody->CreateChild("Ribbon").AddComponent<Image>());
        V.StarsProgress = &V.UpgradeBody->CreateChild("Progress").AddComponent<Image>();
        V.IsMax = &V.UpgradeBody->CreateChild("Max");
        V.GreenColor = GREEN;
        V.RedColor = RED;
        V.ProfitBonus = &AddBanner("ProfitBonus");
        V.MachineBonus = &AddBanner("MachineBonus");
        Panel = &PanelObject->AddComponent<MachineUI>();
        Panel->SetViews(V);
        Panel->SetClock(&Time);
        Panel->SetTweenManager(&Tweens);
        HideCount = Panel->Hided().SubscribeScoped([this] { ++Hides; });
        ClickCount = Panel->UpgradeClick().SubscribeScoped([this] { ++Clicks; });
        World.FinishBuild();
        // Drops any hide raised while the scene was being built, so tests count from zero.
        Hides = 0;
    }

    Text& AddText(const std::string& name) { return PanelObject->CreateChild(name).AddComponent<Text>(); }

    CanvasGroup& AddBanner(const std::string& name)
    {
        GameObject& banner = PanelObject->CreateChild(name);
        // Banners start switched off, so one that is active later must have been turned on by the
        // panel.
        banner.SetActive(false);
        return banner.AddComponent<CanvasGroup>();
    }

    RectTransform& Rect() const
    {
        return TestSupport::Required(PanelObject->GetComponent<RectTransform>(), "the panel's rectangle");
    }

    // Figures for an unlocked machine: 250 for the next upgrade and one of two stars filled. Level
    // 0 makes it a locked one, for which the unlock price of 100 applies instead.
    static MachineUIData Machine(const std::string& name, int level = 3)
    {
        MachineUIData data;
        data.MachineName = name;
        data.Level = level;
        data.UnlockPrice = BigDecimal(100);
        data.UpgradePrice = BigDecimal(250);
        data.Income = BigDecimal(12);
        data.ProduceTime = 2.5f;
        data.StarsCount = 2;
        data.FilledStarsCount = 1;
        data.StarsProgress = 0.5f;
        return data;
    }

    // Passes on the answer of Show: true when the panel opened, false when the call closed it
    // because it already showed this machine. The default balance of 1000 covers both prices, so
    // the upgrade button starts enabled unless a test gives less.
    bool Open(Transform& machine, const MachineUIData& data, MachineUIPosition position = MachineUIPosition::Center,
              const BigDecimal& money = BigDecimal(1000))
    {
        return Panel->Show(machine, position, data, money);
    }

    // Runs one frame. The phase is set first so the behaviours see it in this very frame, and
    // tweens run last, so one started by a behaviour can already move in the frame that started
    // it.
    void Step(TouchPhase phase = TouchPhase::Canceled)
    {
        Finger->Current = phase;
        const FrameTime& frame = Time.Advance(FRAME);
        World.UpdateBehaviours(frame);
        Tweens.Update(frame);
    }

    void Wait(float seconds)
    {
        // The small tolerance keeps rounding from adding a frame: for 0.5 s the sum after 30 steps
        // may land just under 0.5, and without it a 31st step would run.
        for (float t = 0; t < seconds - 1e-4f; t += FRAME)
            Step();
    }

    // A touch at a canvas point that ends after the given number of frames.
    void Touch(Vector2 at, int frames)
    {
        Finger->Where = at;
        Step(TouchPhase::Began);
        // Ended comes exactly the given number of frames after Began. With 3 frames the phases are
        // Began, Stationary, Stationary, Ended, which is 0.05 s; with 1 frame Ended follows Began
        // directly.
        for (int i = 1; i < frames; ++i)
            Step(TouchPhase::Stationary);
        Step(TouchPhase::Ended);
        Step();
    }

    // With the camera at x 0, y 0 this adds (540, 960) to a world position: MachineA at (0, -300)
    // is drawn at (540, 660), MachineB at (100, 200) at (640, 1160).
    Vector2 ScreenOf(const Transform& t) const
    {
        const Vector3 s = Cam.WorldToScreenPoint(t.Position());
        return {s.x, s.y};
    }
};
} // namespace

TEST(MachineUI, IsHiddenWhenCreatedAndTakesItsSchemeColoursFromTheStars)
{
    PanelScene s;
    EXPECT_FALSE(s.PanelObject->ActiveSelf());
    EXPECT_FALSE(s.Panel->IsShown());
    EXPECT_EQ(s.Panel->BlueColor(), BLUE);
    EXPECT_EQ(s.Panel->GrayColor(), GRAY);
    EXPECT_EQ(s.Panel->UpgradeButton(), s.V.Upgrade);
}

TEST(MachineUI, TheTapThatOpensThePanelDoesNotCloseItButALaterTapOutsideDoes)
{
    PanelScene s;
    const Vector2 onMachine = s.ScreenOf(s.MachineA);
    s.Finger->Where = onMachine;
    // The finger goes down before the panel opens and is lifted two frames after, as when a tap on
    // a machine opens its panel. The end of that same touch must not count as a tap outside.
    s.Step(TouchPhase::Began);
    ASSERT_TRUE(s.Open(s.MachineA, PanelScene::Machine("Cat")));
    s.Step(TouchPhase::Stationary);
    s.Step(TouchPhase::Ended);
    s.Step();
    EXPECT_TRUE(s.Panel->IsShown());
    EXPECT_EQ(s.Hides, 1); // the one every show starts with

    // Gets past the quarter second after opening in which touches are ignored. The machine lies
    // 175 pixels below the panel's bottom edge, so tapping it again is a tap outside.
    s.Wait(0.5f);
    s.Touch(onMachine, 3);
    EXPECT_FALSE(s.Panel->IsShown());
    EXPECT_FALSE(s.Panel->ShownMachineName().has_value());
    EXPECT_EQ(s.Hides, 2);
}

TEST(MachineUI, TheSameMachineClosesItAndAnotherMovesItWithOneHideBetween)
{
    PanelScene s;
    ASSERT_TRUE(s.Open(s.MachineA, PanelScene::Machine("Cat")));
    EXPECT_EQ(s.Hides, 1); // every show starts with a hide

    EXPECT_FALSE(s.Open(s.MachineA, PanelScene::Machine("Cat")));
    EXPECT_FALSE(s.Panel->IsShown());
    EXPECT_EQ(s.Hides, 2);

    ASSERT_TRUE(s.Open(s.MachineA, PanelScene::Machine("Cat")));
    EXPECT_EQ(s.Hides, 3);
    ASSERT_TRUE(s.Open(s.MachineB, PanelScene::Machine("Dog")));
    // Changing machines raises a single hide, the one that the new show begins with, and not a
    // second one for closing the old panel.
    EXPECT_EQ(s.Hides, 4);
    EXPECT_TRUE(s.Panel->IsShown());
    EXPECT_EQ(s.Panel->ShownMachineName(), "Dog");
    s.Step();
    const Vector2 dog = s.ScreenOf(s.MachineB);
    EXPECT_FLOAT_EQ(s.Rect().AnchoredPosition().x, dog.x);
    // The panel's bottom edge stands 175 pixels above the machine: 1160 + 175 = 1335 here.
    EXPECT_FLOAT_EQ(s.Rect().AnchoredPosition().y, dog.y + 175.0f);
}

TEST(MachineUI, OnlyShortTouchesOutsideTheRectangleCloseIt)
{
    // The panel stands over the machine in the middle: x from 240 (in) to 840 (out), y from its
    // anchored y (in) to that plus 400 (out).
    struct Case
    {
        const char* What;
        Vector2 Offset; // from the middle of the panel's bottom edge
        int Frames;     // from Began to Ended, at 60 per second
        bool Closes;
    };
    // MachineA is at (540, 660), so the panel covers y from 835 to 1235. The time limit includes
    // its end: 15 frames are 0.25 s and still close the panel, 16 are about 0.267 s and count as a
    // drag.
    const Case cases[] = {
        {"a tap below the panel", {0, -50}, 3, true},
        {"a tap beside it", {-400, 100}, 1, true},
        {"a touch ending just at 0.25 s", {0, -50}, 15, true},
        {"a drag held past 0.25 s", {0, -50}, 16, false},
        {"a long drag", {0, -50}, 60, false},
        {"a tap in the middle", {0, 200}, 3, false},
        {"a tap on the upgrade button", {150, 70}, 3, false},
        {"the left edge", {-300, 10}, 3, false},
        {"the right edge", {300, 10}, 3, true},
        {"the bottom edge", {0, 0}, 3, false},
        {"the top edge", {0, 400}, 3, true},
    };
    for (const Case& c : cases)
    {
        // A new scene for each case, since a case that closes the panel would leave nothing open
        // for the next one.
        PanelScene s;
        ASSERT_TRUE(s.Open(s.MachineA, PanelScene::Machine("Cat")));
        s.Wait(0.5f);
        s.Touch(s.Rect().AnchoredPosition() + c.Offset, c.Frames);
        EXPECT_EQ(!s.Panel->IsShown(), c.Closes) << c.What;
    }
}

TEST(MachineUI, TouchesThatEndWithinAQuarterSecondOfOpeningCountForNothing)
{
    PanelScene s;
    ASSERT_TRUE(s.Open(s.MachineA, PanelScene::Machine("Cat")));
    s.Wait(0.1f);
    // After the 6 frames waited, Began falls in frame 7 and Ended in frame 10, about 0.17 s after
    // opening. The place and length of the touch would otherwise close the panel.
    s.Touch(s.ScreenOf(s.MachineA), 3); // a whole tap outside, still inside the quarter second
    EXPECT_TRUE(s.Panel->IsShown());
}

TEST(MachineUI, SidePanelsKeepTheirXWhileFollowingTheMachineVertically)
{
    struct Case
    {
        MachineUIPosition Position;
        float X; // NaN: over the machine
        Vector2 Arrow;
    };
    const Case cases[] = {
        {MachineUIPosition::Left, 200.0f, {-100, 0}},
        {MachineUIPosition::Center, NAN, {0, 0}},
        {MachineUIPosition::Right, 880.0f, {100, 0}},
    };
    for (const Case& c : cases)
    {
        PanelScene s;
        // Puts the machine at screen x 290, which is neither side position nor the middle of the
        // screen, so an x taken from the wrong source fails the check.
        s.MachineA.SetPosition({-250, -300, 0});
        ASSERT_TRUE(s.Open(s.MachineA, PanelScene::Machine("Cat"), c.Position));
        for (float y : {-300.0f, -100.0f, 150.0f})
        {
            s.MachineA.SetPosition({-250, y, 0});
            s.Step();
            const Vector2 machine = s.ScreenOf(s.MachineA);
            const Vector2 at = s.Rect().AnchoredPosition();
            // NaN marks the case that follows the machine's x. It has to be asked for with isnan,
            // because NaN compares unequal even to itself.
            EXPECT_FLOAT_EQ(at.x, std::isnan(c.X) ? machine.x : c.X) << static_cast<int>(c.Position);
            EXPECT_FLOAT_EQ(at.y, machine.y + 175.0f) << static_cast<int>(c.Position);
            EXPECT_EQ(s.V.Arrow->AnchoredPosition(), c.Arrow);
        }
    }
}

// Under a parent that starts above the canvas's bottom edge the panel still stands over its machine on screen,
// and taps are still measured against where it is drawn.
TEST(MachineUI, UnderAnInsetParentThePanelStandsWhereItWouldOnTheCanvas)
{
    for (const float inset : {0.0f, 90.0f})
    {
        PanelScene s(inset);
        ASSERT_TRUE(s.Open(s.MachineA, PanelScene::Machine("Cat")));
        s.Step();
        const Vector2 machine = s.ScreenOf(s.MachineA);
        // Compares the drawn rectangle and not the anchored position, which is relative to the
        // parent. Under the inset of 90 the parent's bottom edge is at 90, so being drawn at 835
        // takes an anchored y of 745.
        const Engine::Rect drawn = s.Rect().ScreenRect();
        EXPECT_FLOAT_EQ(drawn.Center().x, machine.x) << inset;
        EXPECT_FLOAT_EQ(drawn.y, machine.y + 175.0f) << inset;

        s.Wait(0.5f);
        // One pixel on either side of the bottom edge. If taps were measured against the anchored
        // position, the inset of 90 would shift the border and one of the two would go wrong. The
        // inside tap comes first because it leaves the panel open for the second.
        s.Touch({machine.x, drawn.y + 1.0f}, 3);
        EXPECT_TRUE(s.Panel->IsShown()) << "a tap just inside its bottom edge, inset " << inset;
        s.Touch({machine.x, drawn.y - 1.0f}, 3);
        EXPECT_FALSE(s.Panel->IsShown()) << "a tap just below it, inset " << inset;
    }
}

TEST(MachineUI, ThePriceAndTheButtonFollowTheBalance)
{
    struct Case
    {
        const char* What;
        int Level;
        bool IsMax;
        int Money;
        bool Interactable;
        Color PriceColor;
        const char* PriceText;
    };
    // Having exactly the price is enough, one less is not. Level 0 is measured against the unlock
    // price of 100, other levels against 250. At the maximum there is no price to show, so its
    // text and colour stay as they were.
    const Case cases[] = {
        {"locked, exactly the unlock price", 0, false, 100, true, Color::White(), "100"},
        {"locked, one short", 0, false, 99, false, RED, "100"},
        {"exactly the upgrade price", 3, false, 250, true, Color::White(), "250"},
        {"one short of the upgrade", 3, false, 249, false, RED, "250"},
        {"at the maximum, however rich", 3, true, 1000000, false, Color::Black(), "untouched"},
    };
    for (const Case& c : cases)
    {
        PanelScene s;
        // Black and this text are values the panel does not write in the other cases, so finding
        // them afterwards proves the price was left alone.
        s.V.UpgradePrice->SetColor(Color::Black());
        s.V.UpgradePrice->SetText("untouched");
        MachineUIData data = PanelScene::Machine("Cat", c.Level);
        data.IsMax = c.IsMax;
        ASSERT_TRUE(s.Open(s.MachineA, data, MachineUIPosition::Center, BigDecimal(c.Money)));
        EXPECT_EQ(s.V.Upgrade->Interactable(), c.Interactable) << c.What;
        EXPECT_EQ(s.V.UpgradePrice->GetColor(), c.PriceColor) << c.What;
        EXPECT_EQ(s.V.UpgradePrice->GetText(), c.PriceText) << c.What;
        EXPECT_EQ(s.V.IsMax->ActiveSelf(), c.IsMax) << c.What;
    }
}

TEST(MachineUI, ABalanceChangeIsMeasuredAgainstTheStoredFigures)
{
    PanelScene s;
    ASSERT_TRUE(s.Open(s.MachineA, PanelScene::Machine("Cat"), MachineUIPosition::Center, BigDecimal(10)));
    EXPECT_FALSE(s.V.Upgrade->Interactable());
    // Only the balance is passed; the price of 250 it is compared with comes from the data given
    // to Show.
    s.Panel->UpdateMoney(BigDecimal(250));
    EXPECT_TRUE(s.V.Upgrade->Interactable());
    EXPECT_EQ(s.V.UpgradePrice->GetColor(), Color::White());
    s.Panel->Hide();
    s.Panel->UpdateMoney(BigDecimal(1)); // every machine calls it, shown or not
    EXPECT_FALSE(s.V.Upgrade->Interactable());
}

TEST(MachineUI, ALockedMachineShowsOnlyTheUnlockBody)
{
    PanelScene s;
    // Seeded to prove that opening a locked machine does not write the level text.
    s.V.Level->SetText("before");
    MachineUIData data = PanelScene::Machine("Cat", 0);
    ASSERT_TRUE(s.Open(s.MachineA, data));
    EXPECT_TRUE(s.V.UnlockBody->ActiveSelf());
    EXPECT_FALSE(s.V.UpgradeBody->ActiveSelf());
    EXPECT_FALSE(s.V.IsMax->ActiveSelf());
    EXPECT_EQ(s.V.UpgradePrice->GetText(), "100");
    EXPECT_EQ(s.V.Level->GetText(), "before");
}

TEST(MachineUI, AnUnlockedMachineShowsItsFigures)
{
    PanelScene s;
    MachineUIData data = PanelScene::Machine("Cat", 7);
    data.Income = BigDecimal(1500);
    data.ProduceTime = 2.25f;
    ASSERT_TRUE(s.Open(s.MachineA, data));
    EXPECT_FALSE(s.V.UnlockBody->ActiveSelf());
    EXPECT_TRUE(s.V.UpgradeBody->ActiveSelf());
    EXPECT_EQ(s.V.Level->GetText(), "Level 7");
    EXPECT_EQ(s.V.MachineName->GetText(), "Cat");
    EXPECT_EQ(s.V.Income->GetText(), "1.5k");
    // 2.25 is exact in binary, so one decimal is a true tie. The expected text takes the even
    // digit, 2.2; a formatter that rounds halves up would give 2.3 and fail.
    EXPECT_EQ(s.V.ProduceTime->GetText(), "2.2s");
    EXPECT_EQ(s.V.UpgradePrice->GetText(), "250");
}

TEST(MachineUI, StarsShowTheTierAndGrayTheUnearnedOnes)
{
    struct Case
    {
        int Count;
        int Filled;
        bool Green;
        bool IsMax;
        float Progress;
    };
    // The order matters: the first case paints all five stars green, including the two the scheme
    // colours were read from. The second then needs the original blue and gray, which works only
    // if the panel kept them.
    const Case cases[] = {{5, 5, true, false, 0.25f}, {3, 1, false, false, 0.5f}, {4, 4, true, true, 1.0f}};
    PanelScene s; // one panel for all: the scheme colours must survive the recolouring
    for (const Case& c : cases)
    {
        MachineUIData data = PanelScene::Machine("Cat");
        data.StarsCount = c.Count;
        data.FilledStarsCount = c.Filled;
        data.IsGreenStars = c.Green;
        data.IsMax = c.IsMax;
        // At the maximum the panel is handed 0.3 but must show a full bar, so the progress in the
        // data is overruled there.
        data.StarsProgress = c.IsMax ? 0.3f : c.Progress;
        s.Panel->UpdateView(data, BigDecimal(0), false);
        const Color scheme = c.Green ? GREEN : BLUE;
        EXPECT_FLOAT_EQ(s.V.StarsProgress->FillAmount(), c.Progress) << c.Count;
        EXPECT_EQ(s.V.StarsProgress->GetColor(), scheme);
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ(s.Stars[i]->Owner().ActiveSelf(), i < c.Count) << c.Count << " star " << i;
            if (i < c.Count)
            {
                EXPECT_EQ(s.Stars[i]->GetColor(), i < c.Filled ? scheme : GRAY) << c.Count << " star " << i;
            }
        }
    }
}

TEST(MachineUI, BonusBannersPlayOnlyAfterAnUpgradeAndHidingEndsThem)
{
    PanelScene s;
    MachineUIData data = PanelScene::Machine("Cat");
    data.IsProfitBonus = true;
    data.IsMachineBonus = true;
    data.IsGreenStars = true;
    ASSERT_TRUE(s.Open(s.MachineA, data));
    s.Step();
    EXPECT_FALSE(s.V.ProfitBonus->Owner().ActiveSelf()) << "no banners when the panel opens";

    // The last argument marks the refresh as following an upgrade. The same bonus flags played
    // nothing when the panel opened.
    s.Panel->UpdateView(data, BigDecimal(0), true);
    EXPECT_EQ(s.V.BonusGraphics[0]->GetColor(), GREEN);
    s.Wait(0.1f);
    EXPECT_TRUE(s.V.ProfitBonus->Owner().ActiveSelf());
    EXPECT_GT(s.V.ProfitBonus->Alpha(), 0.0f);
    EXPECT_LT(s.V.ProfitBonus->Alpha(), 1.0f);
    EXPECT_FALSE(s.V.MachineBonus->Owner().ActiveSelf()) << "the slot banner waits a quarter second";
    s.Wait(0.3f);
    EXPECT_TRUE(s.V.MachineBonus->Owner().ActiveSelf());
    // Both end at 1.6 s: 0.25 + 0.25 + 1 + 0.1 and 0.25 + 0.25 + 0.25 + 0.75 + 0.1.
    s.Wait(1.15f);
    EXPECT_TRUE(s.V.ProfitBonus->Owner().ActiveSelf());
    EXPECT_TRUE(s.V.MachineBonus->Owner().ActiveSelf());
    s.Wait(0.1f);
    EXPECT_FALSE(s.V.ProfitBonus->Owner().ActiveSelf());
    EXPECT_FALSE(s.V.MachineBonus->Owner().ActiveSelf());

    s.Panel->UpdateView(data, BigDecimal(0), true);
    s.Wait(0.3f); // the profit banner is in its punch
    ASSERT_TRUE(s.V.ProfitBonus->Owner().ActiveSelf());
    // Makes sure the scale really is off at this point; otherwise the check for a scale of one
    // after the hide would pass without proving anything.
    ASSERT_NE(s.V.ProfitBonus->Owner().GetTransform().LocalScale(), Vector3::One());
    // No frame is run after this call, so everything below must already be reset when Hide
    // returns.
    s.Panel->Hide();
    EXPECT_FALSE(s.V.ProfitBonus->Owner().ActiveSelf());
    EXPECT_FALSE(s.V.MachineBonus->Owner().ActiveSelf());
    EXPECT_EQ(s.V.ProfitBonus->Alpha(), 0.0f);
    EXPECT_EQ(s.V.ProfitBonus->Owner().GetTransform().LocalScale(), Vector3::One()) << "the punch ends where it began";
}

TEST(MachineUI, TheUpgradeButtonRaisesUpgradeClick)
{
    PanelScene s;
    ASSERT_TRUE(s.Open(s.MachineA, PanelScene::Machine("Cat")));
    s.V.Upgrade->OnPointerClick();
    EXPECT_EQ(s.Clicks, 1);
    // With no money the button is disabled, and a click on it must no longer reach the panel's
    // event, so the count stays at one.
    s.Panel->UpdateMoney(BigDecimal(0));
    s.V.Upgrade->OnPointerClick();
    EXPECT_EQ(s.Clicks, 1);
}

TEST(MachineUI, TheTapRulesRunOnRealTimeWhileTheGameClockStandsStill)
{
    PanelScene s;
    // Scaled time stays at zero from here on. If the panel measured with it, the quarter second
    // after opening would never pass and the tap below would be ignored.
    s.Time.SetTimeScale(0.0f);
    ASSERT_TRUE(s.Open(s.MachineA, PanelScene::Machine("Cat")));
    s.Wait(0.5f);
    s.Touch(s.ScreenOf(s.MachineA), 3);
    EXPECT_FALSE(s.Panel->IsShown());
}
