/*
 * Drives the static Touch facade with scripted finger and mouse events and compares what it
 * reports after a frame. A TouchScreen makes its own input and event system current, then RunSteps
 * plays a table against it: it feeds in a step's events, advances one frame and hands the expected
 * values to ExpectReading. The steps of a table share one screen, so their order matters: phases
 * such as Stationary and Ended depend on the frames before. The mouse test reads through the same
 * calls after swapping in another mode with a ModeScope.
 */
#include "Utils/Touch.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTestScene.h"
#include "Utils/EditorTouchMode.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Engine;
using Utils::Touch;

namespace
{
// A screen with one button in the middle; everywhere else is the store. The facade reads the
// scene's input and event system through the current ones, as the game does.
struct TouchScreen : UiTestScene
{
    GameObject& Root = AddCanvas("Canvas").Owner();
    // The button covers x 440 to 640 and y 910 to 1010, so ON_BUTTON is its centre, SLID and ASIDE
    // are still on it, and ON_STORE is well outside.
    GameObject& Play = AddElement(Root, "Play", {440, 910, 200, 100});
    Image& Face = Play.AddComponent<Image>();
    Button& Control = Play.AddComponent<Button>();
    // Fingers and Events come from the base class, which is constructed before these members, so
    // both exist by the time they are made current.
    Input::CurrentScope CurrentInput{Fingers};
    EventSystem* PreviousEvents = EventSystem::SetCurrent(&Events);
    Touch::ModeScope DefaultMode{nullptr};

    // The destructor body runs before members and base are destroyed, so the previous event system
    // is current again before Events goes away.
    ~TouchScreen() { EventSystem::SetCurrent(PreviousEvents); }

    static constexpr Vector2 ON_BUTTON{540, 960};
    static constexpr Vector2 ON_STORE{100, 300};
    static constexpr Vector2 SLID{560, 950};
    static constexpr Vector2 ASIDE{600, 960};
};

struct Reading
{
    bool HasInput;
    TouchPhase Phase;
    Vector3 Position;
    bool IsHoverUI;
};

void ExpectReading(const Reading& expected, const char* step)
{
    SCOPED_TRACE(step);
    EXPECT_EQ(Touch::HasInput(), expected.HasInput);
    EXPECT_EQ(Touch::Phase(), expected.Phase);
    EXPECT_EQ(Touch::Position(), expected.Position);
    EXPECT_EQ(Touch::IsHoverUI(), expected.IsHoverUI);
}

struct Step
{
    const char* Name;
    std::function<void(Input&)> Events;
    Reading Expected;
};

void RunSteps(TouchScreen& screen, const std::vector<Step>& steps)
{
    for (const Step& step : steps)
    {
        // Events go in before the frame advances, so the reading afterwards is the one for the
        // frame in which they take effect.
        step.Events(screen.Fingers);
        screen.Frame();
        ExpectReading(step.Expected, step.Name);
    }
}
} // namespace

TEST(Touch, WithoutAnyInputNothingIsDown)
{
    Touch::ModeScope fresh{nullptr};
    // The reading below means something only if no input is current, so a leftover one stops the
    // test here.
    ASSERT_EQ(Input::Current(), nullptr);
    ExpectReading({false, TouchPhase::Canceled, {}, false}, "no input at all");
}

TEST(Touch, TheFirstFingerIsOverTheScreenOnlyInTheFrameItLands)
{
    TouchScreen screen;
    const Vector3 onButton{540, 960, 0};
    const Vector3 moved{560, 950, 0};
    const Vector3 onStore{100, 300, 0};
    // Hover is expected in the Began frame alone: SLID is still on the button, yet the moved and
    // resting readings are false. A lifted finger is reported for one more frame as Ended, and
    // after that the position falls back to zero.
    RunSteps(
        screen,
        {
            {"no finger", [](Input&) {}, {false, TouchPhase::Canceled, {}, false}},
            {"lands on the button",
             [](Input& in) { in.FingerDown(1, TouchScreen::ON_BUTTON); },
             {true, TouchPhase::Began, onButton, true}},
            {"moves over the button",
             [](Input& in) { in.FingerMove(1, TouchScreen::SLID); },
             {true, TouchPhase::Moved, moved, false}},
            {"rests on the button", [](Input&) {}, {true, TouchPhase::Stationary, moved, false}},
            {"lifts", [](Input& in) { in.FingerUp(1, TouchScreen::SLID); }, {true, TouchPhase::Ended, moved, false}},
            {"gone", [](Input&) {}, {false, TouchPhase::Canceled, {}, false}},
            {"lands on the store",
             [](Input& in) { in.FingerDown(2, TouchScreen::ON_STORE); },
             {true, TouchPhase::Began, onStore, false}},
        });
}

TEST(Touch, OnlyTheFirstOfTwoFingersIsRead)
{
    TouchScreen screen;
    const Vector3 onStore{100, 300, 0};
    // Finger 7 lands before finger 3, so "first" means the order of landing and not the lowest id.
    // What finger 3 does leaves the phase Stationary.
    RunSteps(screen,
             {
                 {"first finger on the store",
                  [](Input& in) { in.FingerDown(7, TouchScreen::ON_STORE); },
                  {true, TouchPhase::Began, onStore, false}},
                 {"a second finger lands on the button",
                  [](Input& in) { in.FingerDown(3, TouchScreen::ON_BUTTON); },
                  {true, TouchPhase::Stationary, onStore, false}},
                 {"the second finger moves",
                  [](Input& in) { in.FingerMove(3, TouchScreen::ASIDE); },
                  {true, TouchPhase::Stationary, onStore, false}},
             });
    // When the first finger lifts, the one still down becomes the first.
    screen.Fingers.FingerUp(7, TouchScreen::ON_STORE);
    // In this frame the lifted finger still counts as the first one, and finger 3 takes over in
    // the next.
    screen.Frame();
    ExpectReading({true, TouchPhase::Ended, onStore, false}, "first finger lifts");
    screen.Frame();
    // The position is ASIDE, on the button, but hover stays false because this finger landed in an
    // earlier frame.
    ExpectReading({true, TouchPhase::Stationary, {600, 960, 0}, false}, "the other finger is first now");
}

TEST(Touch, TheMouseModeFollowsTheLeftButtonAndTheMouseAxes)
{
    TouchScreen screen;
    Touch::ModeScope mouse{std::make_unique<Utils::EditorTouchMode>()};
    const Vector3 onButton{540, 960, 0};
    const Vector3 dragged{800, 1200, 0};
    // Without the left button there is no input and the position reads zero, yet the phase still
    // tells whether the mouse moved. Unlike a finger, a held button keeps reporting hover while
    // the pointer rests on the UI.
    RunSteps(screen,
             {
                 {"resting without a button",
                  [](Input& in) { in.MouseMove(TouchScreen::ON_STORE); },
                  // The first report moves the pointer from the origin.
                  {false, TouchPhase::Moved, {}, false}},
                 {"still", [](Input&) {}, {false, TouchPhase::Stationary, {}, false}},
                 {"moving without a button reads Moved",
                  [](Input& in) { in.MouseMove(TouchScreen::ON_BUTTON); },
                  {false, TouchPhase::Moved, {}, false}},
                 {"pressed over the button",
                  [](Input& in) { in.MouseButtonDown(MouseButton::Left); },
                  {true, TouchPhase::Began, onButton, true}},
                 {"held still", [](Input&) {}, {true, TouchPhase::Stationary, onButton, true}},
                 {"dragged off the button",
                  [](Input& in) {
                      // This point is right of the button's edge at 640 and past its 1010 limit in
                      // y, so hover ends although the press began on the button.
                      in.MouseMove({800, 1200});
                  },
                  {true, TouchPhase::Moved, dragged, false}},
                 {"released",
                  [](Input& in) { in.MouseButtonUp(MouseButton::Left); },
                  {true, TouchPhase::Ended, dragged, false}},
                 {"the right button is no touch",
                  [](Input& in) { in.MouseButtonDown(MouseButton::Right); },
                  {false, TouchPhase::Stationary, {}, false}},
                 {"press and release in one frame",
                  [](Input& in)
                  {
                      // With both events in one frame, Began wins over Ended, so a quick click is
                      // not lost. The pointer is still where the drag left it, off the button.
                      in.MouseButtonDown(MouseButton::Left);
                      in.MouseButtonUp(MouseButton::Left);
                  },
                  {true, TouchPhase::Began, dragged, false}},
             });
}
