/*
 * Feeds raw finger and mouse events to Input and checks what BeginFrame makes of them. Events sent
 * between two frames are collected, and BeginFrame turns them into the state that the getters
 * report until the next call. Touches go through scripts that pair the events before a frame with
 * the touch it should show. Other cases cover two fingers at once, mouse edges and axes, and which
 * Input is current.
 */
#include "Engine/Input/Input.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
struct FingerEvent
{
    enum Kind
    {
        Down,
        Move,
        Up,
        Cancel
    } Type;
    // Not used for Cancel, which is sent without a position.
    Vector2 Position;
};

// Expected state of a touch in one frame. Delta is the movement since the frame before, not since
// the finger went down.
struct Seen
{
    TouchPhase Phase;
    Vector2 Position;
    Vector2 Delta;
};

// The two lists are matched by index: the events at index i are sent just before the BeginFrame
// whose result is Expected[i].
struct Script
{
    const char* Name;
    // What finger 0 reports before each frame.
    std::vector<std::vector<FingerEvent>> EventsBeforeFrame;
    // What the frame shows of finger 0 (nothing: no touch).
    std::vector<std::optional<Seen>> Expected;
};

// Replays one scripted event as finger 0, so a script describes a single finger.
void Send(Input& input, const FingerEvent& e)
{
    switch (e.Type)
    {
    case FingerEvent::Down:
        input.FingerDown(0, e.Position);
        break;
    case FingerEvent::Move:
        input.FingerMove(0, e.Position);
        break;
    case FingerEvent::Up:
        input.FingerUp(0, e.Position);
        break;
    case FingerEvent::Cancel:
        input.FingerCancel(0);
        break;
    }
}

// Going from A to B is a movement of (30, -40); the deltas in the scripts come from this pair.
const Vector2 A{100, 200};
const Vector2 B{130, 160};
} // namespace

TEST(Input, AFingerShowsOnePhasePerFrameAndNothingIsLostBetweenFrames)
{
    using E = FingerEvent;
    // A touch shows one phase per frame, so events that would need a second phase wait for the
    // next one. Down at A and up at B between two frames give Began at A, then Ended at B with
    // delta (30, -40). With a move to B in between, Began is already at B and Ended has no delta.
    // Two taps need four frames in the same way.
    const std::vector<Script> scripts = {
        {"held still, then lifted",
         {{{E::Down, A}}, {}, {{E::Up, A}}, {}},
         {Seen{TouchPhase::Began, A, {}}, Seen{TouchPhase::Stationary, A, {}}, Seen{TouchPhase::Ended, A, {}},
          std::nullopt}},
        {"dragged: the delta is this frame's movement only",
         {{{E::Down, A}}, {{E::Move, {110, 200}}, {E::Move, B}}, {{E::Move, B}}, {{E::Up, A}}},
         {Seen{TouchPhase::Began, A, {}}, Seen{TouchPhase::Moved, B, {30, -40}}, Seen{TouchPhase::Stationary, B, {}},
          Seen{TouchPhase::Ended, A, {-30, 40}}}},
        {"down and up between two frames: Began, then Ended",
         {{{E::Down, A}, {E::Up, B}}, {}, {}},
         {Seen{TouchPhase::Began, A, {}}, Seen{TouchPhase::Ended, B, {30, -40}}, std::nullopt}},
        {"down, moved and up between two frames: Began where it moved to",
         {{{E::Down, A}, {E::Move, B}, {E::Up, B}}, {}},
         {Seen{TouchPhase::Began, B, {}}, Seen{TouchPhase::Ended, B, {}}}},
        {"two taps of the same finger between two frames: four frames",
         {{{E::Down, A}, {E::Up, A}, {E::Down, B}, {E::Up, B}}, {}, {}, {}, {}},
         {Seen{TouchPhase::Began, A, {}}, Seen{TouchPhase::Ended, A, {}}, Seen{TouchPhase::Began, B, {}},
          Seen{TouchPhase::Ended, B, {}}, std::nullopt}},
        {"canceled by the system",
         {{{E::Down, A}, {E::Cancel, {}}}, {}, {}},
         {Seen{TouchPhase::Began, A, {}}, Seen{TouchPhase::Canceled, A, {}}, std::nullopt}},
        {"moves and ups of a finger that never went down are ignored",
         {{{E::Move, A}, {E::Up, A}}, {}},
         {std::nullopt, std::nullopt}},
    };

    for (const Script& script : scripts)
    {
        SCOPED_TRACE(script.Name);
        // A fresh Input per script keeps waiting events and touches of one script out of the next.
        Input input;
        // The loop follows Expected; a script with fewer event lists than frames would run its
        // last frames without events.
        for (std::size_t frame = 0; frame < script.Expected.size(); ++frame)
        {
            SCOPED_TRACE("frame " + std::to_string(frame));
            if (frame < script.EventsBeforeFrame.size())
                for (const FingerEvent& e : script.EventsBeforeFrame[frame])
                    Send(input, e);
            input.BeginFrame();
            const std::optional<Seen>& expected = script.Expected[frame];
            if (!expected)
            {
                // No touch is expected, so there is nothing to index and the frame ends here.
                EXPECT_EQ(input.TouchCount(), 0);
                continue;
            }
            // ASSERT rather than EXPECT, because GetTouch(0) below needs a touch to be there.
            ASSERT_EQ(input.TouchCount(), 1);
            const TouchPoint& t = input.GetTouch(0);
            EXPECT_EQ(t.Phase, expected->Phase);
            EXPECT_EQ(t.Position, expected->Position);
            EXPECT_EQ(t.DeltaPosition, expected->Delta);
        }
    }
}

TEST(Input, TwoFingersKeepTheOrderTheyWentDownIn)
{
    Input input;
    input.FingerDown(7, {10, 10});
    input.BeginFrame();
    // Finger 3 has the lower id but went down later, so it must be listed second: the order does
    // not follow the ids.
    input.FingerDown(3, {500, 500});
    input.FingerMove(7, {20, 10});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).FingerId, 7);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).FingerId, 3);
    EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Began);

    // The first finger lifts: it is still listed first for its Ended frame, then the other one leads.
    input.FingerUp(7, {20, 10});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Stationary);
    // An ended touch is dropped one frame later, and finger 3 moves up to index 0.
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).FingerId, 3);

    // A finger going down and up between frames does not hold back the other finger's events.
    input.FingerDown(7, {1, 1});
    input.FingerUp(7, {1, 1});
    // Finger 7 is new again and now comes after finger 3. Its own lift waits for the next frame,
    // while finger 3 shows Ended in this one.
    input.FingerUp(3, {500, 500});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Began);
}

TEST(Input, MouseButtonEdgesAxesAndWheelLastOneFrame)
{
    Input input;
    // The mouse counts as absent until it has sent something. The first move also sets the
    // starting point (10, 0) for the deltas below.
    EXPECT_FALSE(input.MousePresent());
    input.MouseMove({10, 0});
    input.BeginFrame();
    EXPECT_TRUE(input.MousePresent());

    // Both moves fall in one frame, so the axes report their sum: x goes from 10 to 15 and y from
    // 0 to 5, which gives 5 on each.
    input.MouseMove({13, 4});
    input.MouseMove({15, 5});
    input.MouseButtonDown(MouseButton::Left);
    input.MouseButtonUp(MouseButton::Left);
    input.MouseButtonDown(MouseButton::Right);
    input.MouseWheel({0, 2});
    input.BeginFrame();
    // A click inside one frame keeps both edges.
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
    EXPECT_EQ(input.MousePosition(), Vector2(15, 5));
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 5.0f);
    EXPECT_EQ(input.GetAxisRaw("Mouse Y"), 5.0f);
    EXPECT_EQ(input.GetAxisRaw("Mouse ScrollWheel"), 2.0f);

    // A frame without events clears the edges, the axes and the wheel, but a held button and the
    // position carry over.
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_EQ(input.GetAxisRaw("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(input.MousePosition(), Vector2(15, 5));
    // An axis name that Input does not know throws rather than reading as zero.
    EXPECT_THROW(input.GetAxisRaw("Horizontal"), std::invalid_argument);
}

TEST(Input, CurrentIsInstalledForAScopeAndNeverDangles)
{
    Input outer;
    Input::CurrentScope outerScope(outer);
    {
        Input inner;
        // Declared after inner, so the scope ends first and puts outer back while inner still
        // exists.
        Input::CurrentScope innerScope(inner);
        EXPECT_EQ(Input::Current(), &inner);
    }
    EXPECT_EQ(Input::Current(), &outer);
    {
        Input dying;
        // Installed without a scope, so nothing restores the earlier Input. The destructor has to
        // clear the pointer, which leaves null and not outer.
        Input::SetCurrent(&dying);
    }
    EXPECT_EQ(Input::Current(), nullptr);
    Input::SetCurrent(&outer);
}
