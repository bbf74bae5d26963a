#include "petshop/TapScript.h"

#include "Engine/Backend/InputFeed.h"
#include "Engine/Backend/InputTranslator.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTestScene.h"
#include "Utils/DesktopTouchMode.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Backend::InputEvent;
using Engine::Backend::InputEventType;
using Engine::Backend::InputTranslator;
using Petshop::TapScript;

namespace
{
struct Expected
{
    InputEventType Type;
    Engine::Vector2 Position;
};

void ExpectEvents(const std::vector<InputEvent>& events, const std::vector<Expected>& expected)
{
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].Type, expected[i].Type);
        EXPECT_NEAR(events[i].Position.x, expected[i].Position.x, 1e-3f);
        EXPECT_NEAR(events[i].Position.y, expected[i].Position.y, 1e-3f);
        EXPECT_FALSE(events[i].FromTouch);
    }
}
} // namespace

// A tap goes down in its frame and up in the next, at the centre of its window point in the
// engine's pixels from the bottom-left; a high-DPI window doubles them.
TEST(TapScript, PressesInItsFrameAndLiftsInTheNext)
{
    const TapScript script({{3, 10, 20}, {4, 100, 0}});
    InputTranslator plain;
    plain.SetSizes(540, 960, 540, 960);
    InputTranslator highDpi;
    highDpi.SetSizes(540, 960, 1080, 1920);

    ExpectEvents(script.EventsFor(2, plain), {});
    ExpectEvents(script.EventsFor(3, plain),
                 {{InputEventType::MouseMove, {10.5f, 939.5f}}, {InputEventType::MouseDown, {10.5f, 939.5f}}});
    // The first lifts before the second presses.
    ExpectEvents(script.EventsFor(4, plain), {{InputEventType::MouseUp, {10.5f, 939.5f}},
                                              {InputEventType::MouseMove, {100.5f, 959.5f}},
                                              {InputEventType::MouseDown, {100.5f, 959.5f}}});
    ExpectEvents(script.EventsFor(5, highDpi), {{InputEventType::MouseUp, {201.0f, 1919.0f}}});
    ExpectEvents(script.EventsFor(6, plain), {});

    // A wheel entry points and turns, and lifts nothing afterwards.
    const TapScript wheel({{2, 10, 20, -2}});
    const auto events = wheel.EventsFor(2, plain);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Type, InputEventType::MouseMove);
    EXPECT_EQ(events[1].Type, InputEventType::MouseWheel);
    EXPECT_EQ(events[1].Delta.y, -2.0f);
    ExpectEvents(wheel.EventsFor(3, plain), {});
}

// A scripted tap on a button goes the window's way into the game: the feed, the frame's input, the
// screen events. The game's finger reads it as a touch that begins and ends, and the button clicks
// once, on the lift.
TEST(TapScript, ClicksAButtonOnceThroughTheInputFeed)
{
    UiTestScene screen; // 1080 x 1920 pixels, as a 540 x 960 window on a high-DPI screen draws
    Engine::GameObject& root = screen.AddCanvas("Canvas").Owner();
    Engine::GameObject& play = UiTestScene::AddElement(root, "Play", {440, 910, 200, 100});
    play.AddComponent<Engine::Image>();
    int clicks = 0;
    play.AddComponent<Engine::Button>().OnClick.Subscribe([&clicks] { ++clicks; });
    Engine::Backend::InputFeed feed(screen.Fingers, screen.Display);
    InputTranslator translator;
    translator.SetSizes(540, 960, 1080, 1920);
    Utils::DesktopTouchMode finger(screen.Fingers, screen.Events);
    // The button's middle, 540,960 pixels from the bottom-left, is window point 270,480.
    const TapScript script({{2, 270, 480}});

    std::vector<Engine::TouchPhase> phases;
    std::vector<int> clicksByFrame;
    for (long frame = 1; frame <= 4; ++frame)
    {
        for (const InputEvent& event : script.EventsFor(frame, translator))
            feed.Feed(event);
        screen.Frame();
        phases.push_back(finger.HasInput() ? finger.Phase() : Engine::TouchPhase::Canceled);
        if (frame == 2)
        {
            EXPECT_TRUE(finger.IsHoverUI());
            EXPECT_NEAR(finger.Position().x, 541, 1e-3f);
            EXPECT_NEAR(finger.Position().y, 959, 1e-3f);
        }
        clicksByFrame.push_back(clicks);
    }
    EXPECT_EQ(phases, (std::vector<Engine::TouchPhase>{Engine::TouchPhase::Canceled, Engine::TouchPhase::Began,
                                                       Engine::TouchPhase::Ended, Engine::TouchPhase::Canceled}));
    EXPECT_EQ(clicksByFrame, (std::vector<int>{0, 0, 1, 1}));
}
