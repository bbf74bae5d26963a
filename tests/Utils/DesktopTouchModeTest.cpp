/*
 * Feeds mouse and finger events to a test screen and checks what the desktop touch mode reports
 * after each frame: whether there is input, its phase, its position and whether it is over the
 * screen's elements. DesktopScreen holds the mode beside one button, and the test plays a single
 * list of steps on it. The mouse and the finger overlap in the middle of the list, which shows
 * which of them is read.
 */
#include "Utils/DesktopTouchMode.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Engine;

namespace
{
// One button in the middle of the screen; everywhere else is the store.
struct DesktopScreen : UiTestScene
{
    GameObject& Root = AddCanvas("Canvas").Owner();
    GameObject& Play = AddElement(Root, "Play", {440, 910, 200, 100});
    Image& Face = Play.AddComponent<Image>();
    Button& Control = Play.AddComponent<Button>();
    // Reads the input and event system of the scene it belongs to, so the events and frames the
    // test gives that scene are what it sees.
    Utils::DesktopTouchMode Mode{Fingers, Events};

    // The centre of the button, which covers x from 440 to 640 and y from 910 to 1010; the other
    // two points lie outside it.
    static constexpr Vector2 ON_BUTTON{540, 960};
    static constexpr Vector2 ON_STORE{100, 300};
    static constexpr Vector2 ELSEWHERE{700, 400};
};

struct Step
{
    const char* Name;
    // Queues the step's input before its frame; an empty function means a frame with nothing new.
    std::function<void(Input&)> Events;
    bool HasInput;
    TouchPhase Phase;
    Vector2 Position;
    bool IsHoverUI;
};
} // namespace

// The mouse is the finger until a real finger comes down; while one is down it is read as a
// touch screen reads it (over the screen only in the frame it lands), and the mouse again after.
TEST(DesktopTouchMode, ReadsAFingerWhileOneIsDownAndTheMouseOtherwise)
{
    DesktopScreen screen;
    // One continuous story on one screen, so steps cannot be moved or dropped alone. The left
    // button goes down in the second step and is released only after the finger has come and gone,
    // so the mouse is held throughout the finger's steps.
    const std::vector<Step> steps{
        {"nothing yet", [](Input&) {}, false, TouchPhase::Stationary, {}, false},
        {"the mouse presses the button",
         [](Input& in)
         {
             in.MouseMove(DesktopScreen::ON_BUTTON);
             in.MouseButtonDown(MouseButton::Left);
         },
         true, TouchPhase::Began, DesktopScreen::ON_BUTTON, true},
        {"the mouse holds it", [](Input&) {}, true, TouchPhase::Stationary, DesktopScreen::ON_BUTTON, true},
        {"a finger lands on the button while the mouse is held",
         [](Input& in) { in.FingerDown(4, DesktopScreen::ON_BUTTON); }, true, TouchPhase::Began,
         DesktopScreen::ON_BUTTON, true},
        {"the finger slides onto the store", [](Input& in) { in.FingerMove(4, DesktopScreen::ON_STORE); }, true,
         TouchPhase::Moved, DesktopScreen::ON_STORE, false},
        {"the finger lifts", [](Input& in) { in.FingerUp(4, DesktopScreen::ON_STORE); }, true, TouchPhase::Ended,
         DesktopScreen::ON_STORE, false},
        {"the mouse is read again", [](Input&) {}, true, TouchPhase::Stationary, DesktopScreen::ON_BUTTON, true},
        {"the mouse lets go", [](Input& in) { in.MouseButtonUp(MouseButton::Left); }, true, TouchPhase::Ended,
         DesktopScreen::ON_BUTTON, true},
        {"a finger alone, on the store", [](Input& in) { in.FingerDown(9, DesktopScreen::ELSEWHERE); }, true,
         TouchPhase::Began, DesktopScreen::ELSEWHERE, false},
        {"it goes", [](Input& in) { in.FingerUp(9, DesktopScreen::ELSEWHERE); }, true, TouchPhase::Ended,
         DesktopScreen::ELSEWHERE, false},
        {"nothing down", [](Input&) {}, false, TouchPhase::Stationary, {}, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.Name);
        step.Events(screen.Fingers);
        // Each step is exactly one frame, which is why Began and Ended are each seen in one step
        // only.
        screen.Frame();
        EXPECT_EQ(screen.Mode.HasInput(), step.HasInput);
        EXPECT_EQ(screen.Mode.Phase(), step.Phase);
        // The position is a Vector3 with z at 0, and is all zero when there is no input.
        EXPECT_EQ(screen.Mode.Position(), Vector3(step.Position.x, step.Position.y, 0));
        EXPECT_EQ(screen.Mode.IsHoverUI(), step.IsHoverUI);
    }
}
