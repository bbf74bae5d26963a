/*
 * Plays finger and mouse input against one button on a canvas, then compares its look, the tint of
 * its face and its click count with what is expected. Input given to Fingers is handled when Frame
 * runs, so tests queue events, run a frame and read the result. Switching interactability or the
 * active flag works without a frame. OneButton supplies the scene and counts clicks, while
 * RecordingButton keeps a history of looks, which lets a test see the transitions made and not
 * just the current state.
 */
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace Engine;
using State = Selectable::SelectionState;

namespace
{
// Records every look it is asked for, as the game's own buttons override the hooks.
struct RecordingButton : Button
{
    // Oldest first, so back() is the latest look asked for and size() shows whether another one
    // came.
    std::vector<State> Looks;
    // Separate from Looks because clearing on deactivation goes through its own hook.
    int Clears = 0;

    // Passes the call on after recording it, because the base class does the tinting that the
    // tests read from the face.
    void DoStateTransition(SelectionState state, bool instant) override
    {
        Looks.push_back(state);
        Button::DoStateTransition(state, instant);
    }

    void InstantClearState() override
    {
        ++Clears;
        Button::InstantClearState();
    }
};

// One button, 200 x 100 around the middle of the screen, with its face as the tint target.
struct OneButton : UiTestScene
{
    // The initializers run in declaration order and use the members above them: the canvas object,
    // then its child, then the child's components, then the subscription. Reordering them would
    // read unbound references.
    GameObject& Root = AddCanvas("Canvas").Owner();
    // Spans x 440 to 640 and y 910 to 1010, so its centre is (540, 960), the INSIDE point.
    GameObject& Play = AddElement(Root, "Play", {440, 910, 200, 100});
    Image& Face = Play.AddComponent<Image>();
    RecordingButton& Control = Play.AddComponent<RecordingButton>();
    int Clicks = 0;
    // The lambda captures this, so a copied or moved OneButton would go on counting into the first
    // one.
    Subscription Counting = Control.OnClick.SubscribeScoped([this] { ++Clicks; });

    static constexpr Vector2 INSIDE{540, 960};
    static constexpr Vector2 OUTSIDE{100, 100};
};

// One finger event, the frame that handles it and the look expected afterwards.
struct Step
{
    enum
    {
        Down,
        Move,
        Up
    } Finger;
    // Needed for Up as well: the place of the release decides whether there is a click.
    Vector2 At;
    State Look; // the state after the frame
};
} // namespace

// A click needs both the press and the release over the button, and sliding off in between does
// not cancel it. A finger pressed elsewhere that slides onto the button gets Highlighted, not
// Pressed. After the finger lifts the look is Normal, since a lifted finger hovers over nothing.
TEST(Button, LooksPressedWhileHeldOverItAndClicksOnlyWhenReleasedOverIt)
{
    struct Case
    {
        const char* Name;
        std::vector<Step> Steps;
        int Clicks;
    };
    const Vector2 in = OneButton::INSIDE;
    const Vector2 out = OneButton::OUTSIDE;
    const Case cases[] = {
        {"a tap", {{Step::Down, in, State::Pressed}, {Step::Up, in, State::Normal}}, 1},
        {"pressed, slid off and released outside",
         {{Step::Down, in, State::Pressed}, {Step::Move, out, State::Normal}, {Step::Up, out, State::Normal}},
         0},
        {"pressed outside and released over it",
         {{Step::Down, out, State::Normal}, {Step::Move, in, State::Highlighted}, {Step::Up, in, State::Normal}},
         0},
        {"slid off and back before the release",
         {{Step::Down, in, State::Pressed},
          {Step::Move, out, State::Normal},
          {Step::Move, in, State::Pressed},
          {Step::Up, in, State::Normal}},
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A fresh scene for each case, so clicks and looks start from nothing.
        OneButton ui;
        EXPECT_EQ(ui.Control.Looks, (std::vector<State>{State::Normal})); // given when it was enabled
        for (const Step& step : c.Steps)
        {
            if (step.Finger == Step::Down)
                ui.Fingers.FingerDown(0, step.At);
            else if (step.Finger == Step::Move)
                ui.Fingers.FingerMove(0, step.At);
            else
                ui.Fingers.FingerUp(0, step.At);
            // One frame per step, so that the look between two events can be checked too.
            ui.Frame();
            EXPECT_EQ(ui.Control.CurrentSelectionState(), step.Look);
            // The state and the last look are compared separately: a state that changed without
            // calling the hook would pass the line above and fail here.
            EXPECT_EQ(ui.Control.Looks.back(), step.Look);
        }
        EXPECT_EQ(ui.Clicks, c.Clicks);
        // The default look is a tint on the face, back to white at the end.
        EXPECT_EQ(ui.Face.TintColor(), Color::White());
    }
}

TEST(Button, TintsItsFaceForEachState)
{
    OneButton ui;
    ui.Fingers.FingerDown(0, OneButton::INSIDE);
    ui.Frame();
    EXPECT_EQ(ui.Face.TintColor(), ui.Control.Colors().Pressed);
    // The finger is still down, so this also shows that Disabled wins over Pressed, and that the
    // tint changes without a frame.
    ui.Control.SetInteractable(false);
    EXPECT_EQ(ui.Face.TintColor(), ui.Control.Colors().Disabled);
    // Has to come before the button is made interactable again, as that call would otherwise tint
    // the face anew.
    ui.Control.SetTransition(Selectable::Transition::None);
    ui.Control.SetInteractable(true);
    EXPECT_EQ(ui.Face.TintColor(), ui.Control.Colors().Disabled); // no transition: the tint stays
}

TEST(Button, LooksDisabledAndNeverClicksWhileItOrAGroupAboveIsNotInteractable)
{
    struct Case
    {
        const char* Name;
        // Called twice on the same scene, first with false and then with true.
        std::function<void(OneButton&, bool)> SetInteractable;
    };
    const Case cases[] = {
        {"its own switch", [](OneButton& ui, bool on) { ui.Control.SetInteractable(on); }},
        {"a fade group on the canvas",
         [](OneButton& ui, bool on)
         {
             // The first call adds the group and the second finds it again, so the same group is
             // switched back on instead of a second one being added.
             CanvasGroup* group = ui.Root.GetComponent<CanvasGroup>();
             if (group == nullptr)
                 group = &ui.Root.AddComponent<CanvasGroup>();
             group->SetInteractable(on);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        OneButton ui;
        c.SetInteractable(ui, false);
        // In the group case the button's own switch is still on, so the answer has to take in the
        // groups above it.
        EXPECT_FALSE(ui.Control.IsInteractable());
        EXPECT_EQ(ui.Control.Looks.back(), State::Disabled);
        EXPECT_EQ(ui.Face.TintColor(), ui.Control.Colors().Disabled);

        // A whole tap at the middle of the button, one frame for each half: the press must not
        // change the look and the release must not click.
        ui.Fingers.FingerDown(0, OneButton::INSIDE);
        ui.Frame();
        EXPECT_EQ(ui.Control.Looks.back(), State::Disabled);
        ui.Fingers.FingerUp(0, OneButton::INSIDE);
        ui.Frame();
        EXPECT_EQ(ui.Clicks, 0);

        c.SetInteractable(ui, true);
        EXPECT_EQ(ui.Control.Looks.back(), State::Normal);
        EXPECT_EQ(ui.Face.TintColor(), Color::White());
    }
}

TEST(Button, AMouseHighlightsWhatItHoversAndClicksWithinOneFrame)
{
    OneButton ui;
    // Unlike a finger, the mouse hovers without being pressed, which gives Highlighted instead of
    // Normal.
    ui.Fingers.MouseMove(OneButton::INSIDE);
    ui.Frame();
    EXPECT_EQ(ui.Control.CurrentSelectionState(), State::Highlighted);
    EXPECT_TRUE(ui.Events.IsPointerOverGameObject());

    ui.Fingers.MouseButtonDown(MouseButton::Left);
    ui.Frame();
    EXPECT_EQ(ui.Control.CurrentSelectionState(), State::Pressed);
    // The first release ends the press held since the last frame, and the next pair is a whole
    // click of its own, so one frame yields 2 clicks. Reading just the button's final state per
    // frame would lose the second.
    ui.Fingers.MouseButtonUp(MouseButton::Left);
    ui.Fingers.MouseButtonDown(MouseButton::Left);
    ui.Fingers.MouseButtonUp(MouseButton::Left);
    ui.Frame();
    EXPECT_EQ(ui.Clicks, 2);
    // The mouse is still over the button after the release, so the look goes back to Highlighted,
    // not Normal.
    EXPECT_EQ(ui.Control.CurrentSelectionState(), State::Highlighted);

    // A right click is not a press.
    ui.Fingers.MouseButtonDown(MouseButton::Right);
    ui.Fingers.MouseButtonUp(MouseButton::Right);
    ui.Frame();
    EXPECT_EQ(ui.Clicks, 2);

    ui.Fingers.MouseMove(OneButton::OUTSIDE);
    ui.Frame();
    EXPECT_EQ(ui.Control.CurrentSelectionState(), State::Normal);
    EXPECT_FALSE(ui.Events.IsPointerOverGameObject());
}

// The topmost element under the point is found first, then the search climbs its parents to a
// button. An element with no button above it swallows the press.
TEST(Button, APressGoesToTheFirstButtonAtOrAboveTheTopElement)
{
    struct Case
    {
        const char* Name;
        std::function<void(OneButton&)> Add;
        int Clicks;
    };
    const Case cases[] = {
        {"its own label passes the press up",
         [](OneButton& ui) {
             // Placed relative to the button: 440 + 50 and 910 + 25 put it at (490, 935), and its
             // 100 x 50 size covers INSIDE.
             UiTestScene::AddElement(ui.Play, "Label", {50, 25, 100, 50}).AddComponent<Text>();
         },
         1},
        {"a picture drawn over it takes the press",
         [](OneButton& ui) {
             // Added to the canvas after the button, so it is drawn later and lies on top. Its
             // parent is the canvas, which has no button to pass the press to.
             UiTestScene::AddElement(ui.Root, "Cover", {0, 0, 1080, 1920}).AddComponent<Image>();
         },
         0},
        {"a picture over it that ignores ray casts does not",
         [](OneButton& ui) {
             UiTestScene::AddElement(ui.Root, "Cover", {0, 0, 1080, 1920})
                 .AddComponent<Image>()
                 .SetRaycastTarget(false);
         },
         1},
        {"a picture under it does not",
         [](OneButton& ui)
         {
             GameObject& back = UiTestScene::AddElement(ui.Root, "Back", {0, 0, 1080, 1920});
             back.AddComponent<Image>();
             // Being added last would put it on top, so it is moved to the front of the sibling
             // list to be drawn first.
             back.GetTransform().SetAsFirstSibling();
         },
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        OneButton ui;
        c.Add(ui);
        ui.Fingers.FingerDown(0, OneButton::INSIDE);
        ui.Fingers.FingerUp(0, OneButton::INSIDE);
        ui.Frame();
        // A second frame runs before the count is read, so a tap whose press and release are
        // handled in separate frames is counted too.
        ui.Frame();
        EXPECT_EQ(ui.Clicks, c.Clicks);
    }
}

TEST(Button, DisabledOrDestroyedWhileHeldItHearsNothingMore)
{
    {
        OneButton ui;
        ui.Fingers.FingerDown(0, OneButton::INSIDE);
        ui.Frame();
        ui.Play.SetActive(false);
        EXPECT_EQ(ui.Control.Clears, 1);
        EXPECT_FALSE(ui.Control.IsPointerDown());
        // Taken after the deactivation, so that looks asked for up to then do not count against
        // the release.
        const std::size_t looks = ui.Control.Looks.size();
        ui.Fingers.FingerUp(0, OneButton::INSIDE);
        ui.Frame();
        EXPECT_EQ(ui.Clicks, 0);
        EXPECT_EQ(ui.Control.Looks.size(), looks);
        ui.Play.SetActive(true);
        // The press is forgotten: coming back gives Normal although the button was held when it
        // was switched off.
        EXPECT_EQ(ui.Control.Looks.back(), State::Normal);
    }
    {
        OneButton ui;
        ui.Fingers.FingerDown(0, OneButton::INSIDE);
        ui.Frame();
        // From here on the references to the button and its components must not be used, so the
        // test reads just the counter kept in the fixture.
        GameObject::Destroy(ui.Play);
        ui.Fingers.FingerUp(0, OneButton::INSIDE);
        ui.Frame();
        EXPECT_EQ(ui.Clicks, 0);
    }
    {
        // A click that closes its own screen.
        OneButton ui;
        // Destroys the button from inside its own click event, while that event is still being
        // handled.
        Subscription closing = ui.Control.OnClick.SubscribeScoped([&] { GameObject::Destroy(ui.Play); });
        ui.Fingers.MouseMove(OneButton::INSIDE);
        ui.Fingers.MouseButtonDown(MouseButton::Left);
        ui.Fingers.MouseButtonUp(MouseButton::Left);
        ui.Frame();
        EXPECT_EQ(ui.Root.Children().size(), 0u);
        // The mouse leaves a button that no longer exists. Nothing is compared afterwards: the
        // frame just has to get through without touching the destroyed object.
        ui.Fingers.MouseMove(OneButton::OUTSIDE);
        ui.Frame();
    }
}
