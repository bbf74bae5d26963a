/*
 * Checks the way input takes from SDL events to the engine. InputTranslator turns an SDL event
 * into an engine event or drops it, and InputFeed passes that on to the Input, or returns the key
 * if it is one the program handles. Pointer state is read after BeginFrame, so the tests send
 * events, begin a frame and then look. The window is half as wide and high as the drawable, which
 * makes a forgotten scaling visible. The last test runs the same path through a whole GameHost up
 * to a button's click.
 */
#include "Engine/Backend/InputFeed.h"

#include "Engine/Backend/InputTranslator.h"
#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameHost.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using namespace Engine::Backend;

namespace
{
// SDL_Event is a union, so the position has to go into the member that belongs to the type. SDL
// marks mouse events it made from a touch with SDL_TOUCH_MOUSEID in which. Types other than motion
// are filled in as the left button.
SDL_Event Mouse(Uint32 type, int x, int y, bool fromTouch = false)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION)
    {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    }
    else
    {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    }
    return e;
}

// A finger at a normalised window position (0..1 from the top-left).
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, bool fromMouse = false)
{
    SDL_Event e{};
    e.type = type;
    // SDL_MOUSE_TOUCHID is SDL's mark for a finger it made from the mouse; 7 merely stands for
    // some real touch device.
    e.tfinger.touchId = fromMouse ? SDL_MOUSE_TOUCHID : 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat other than 0 marks a key press that comes from holding the key down.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// The window's path for input, without the window: SDL events through the translator and the
// feed into an engine input. The window is 540 x 960 points drawn at 1080 x 1920 pixels.
struct Feed
{
    Input Fingers;
    Screen Display{1080, 1920};
    InputTranslator Translator;
    // Built from the two members above, so it has to be declared after them: members are
    // initialised in the order of declaration.
    InputFeed Into{Fingers, Display};
    std::vector<InputKey> Keys;

    Feed() { Translator.SetSizes(540, 960, 1080, 1920); }

    void Send(const SDL_Event& event)
    {
        // Either step may come back empty: the translator for an event it drops, the feed for one
        // that holds no key for the program.
        if (const auto translated = Translator.Translate(event))
            if (const auto key = Into.Feed(*translated))
                Keys.push_back(*key);
    }
};
} // namespace

TEST(InputFeed, PointersArriveInDrawablePixelsFromTheBottomLeft)
{
    Feed feed;
    feed.Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    feed.Send(Finger(SDL_FINGERDOWN, 5, 0.25f, 0.75f));
    // Makes what was sent since the last frame readable as this frame's state.
    feed.Fingers.BeginFrame();
    EXPECT_TRUE(feed.Fingers.GetMouseButtonDown(MouseButton::Left));
    // The press moved the mouse there first, so it happened where the click was.
    EXPECT_NEAR(feed.Fingers.MousePosition().x, 21, 1e-3f);
    // The mouse counts from the middle of a window point: x is (10 + 0.5) * 2 = 21, and y is
    // turned over as 1920 - (20 + 0.5) * 2 = 1879.
    EXPECT_NEAR(feed.Fingers.MousePosition().y, 1879, 1e-3f);
    ASSERT_EQ(feed.Fingers.TouchCount(), 1);
    EXPECT_EQ(feed.Fingers.GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_NEAR(feed.Fingers.GetTouch(0).Position.x, 270, 1e-3f);
    // A finger is already a fraction of the window, so there is no half point to add: 0.25 * 1080
    // = 270, and (1 - 0.75) * 1920 = 480.
    EXPECT_NEAR(feed.Fingers.GetTouch(0).Position.y, 480, 1e-3f);

    feed.Send(Mouse(SDL_MOUSEMOTION, 100, 200));
    feed.Send(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));
    feed.Send(Mouse(SDL_MOUSEBUTTONUP, 100, 200));
    feed.Fingers.BeginFrame();
    EXPECT_TRUE(feed.Fingers.GetMouseButtonUp(MouseButton::Left));
    EXPECT_NEAR(feed.Fingers.MousePosition().x, 201, 1e-3f);
    EXPECT_NEAR(feed.Fingers.MousePosition().y, 1519, 1e-3f);
    EXPECT_EQ(feed.Fingers.GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_NEAR(feed.Fingers.GetTouch(0).Position.y, 960, 1e-3f);
}

TEST(InputFeed, WhatTheSystemMadeUpFromAnotherDeviceIsDropped)
{
    struct Case
    {
        const char* Name;
        std::vector<SDL_Event> Events;
        int Touches;
        bool MousePressed;
    };
    const Case cases[] = {
        {"a touch screen tap comes as a finger and as a made-up click",
         {Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Mouse(SDL_MOUSEMOTION, 270, 480, true),
          Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, true)},
         1,
         false},
        {"a mouse click made into a finger as well",
         {Mouse(SDL_MOUSEBUTTONDOWN, 270, 480), Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, true)},
         0,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Feed feed;
        for (const SDL_Event& e : c.Events)
            feed.Send(e);
        feed.Fingers.BeginFrame();
        EXPECT_EQ(feed.Fingers.TouchCount(), c.Touches);
        EXPECT_EQ(feed.Fingers.GetMouseButtonDown(MouseButton::Left), c.MousePressed);
        // Even the made-up motion must not make a mouse appear, so on a touch screen alone no
        // mouse is present.
        EXPECT_EQ(feed.Fingers.MousePresent(), c.MousePressed);
    }
}

TEST(InputFeed, FingersTakeTheSmallestFreeIdsAndCancelWhenLost)
{
    Feed feed;
    // The system's finger ids are large and arbitrary.
    feed.Send(Finger(SDL_FINGERDOWN, 9001, 0.1f, 0.1f));
    feed.Send(Finger(SDL_FINGERDOWN, 42, 0.2f, 0.2f));
    feed.Fingers.BeginFrame();
    ASSERT_EQ(feed.Fingers.TouchCount(), 2);
    // Ids are handed out from 0 in order of arrival: 9001 becomes 0 and 42 becomes 1.
    EXPECT_EQ(feed.Fingers.GetTouch(0).FingerId, 0);
    EXPECT_EQ(feed.Fingers.GetTouch(1).FingerId, 1);

    feed.Send(Finger(SDL_FINGERUP, 9001, 0.1f, 0.1f));
    // A finger that went down before the window had it is ignored to the end.
    feed.Send(Finger(SDL_FINGERMOTION, 77, 0.3f, 0.3f));
    feed.Send(Finger(SDL_FINGERUP, 77, 0.3f, 0.3f));
    feed.Fingers.BeginFrame();
    EXPECT_EQ(feed.Fingers.GetTouch(0).Phase, TouchPhase::Ended);
    // Only 42 is still down. Finger 77 never had a down event here, so its motion and up neither
    // add nor remove anything.
    EXPECT_EQ(feed.Into.FingersDown(), 1);

    feed.Send(Finger(SDL_FINGERDOWN, 5, 0.4f, 0.4f));
    feed.Fingers.BeginFrame();
    ASSERT_EQ(feed.Fingers.TouchCount(), 2);
    // The index is not the id: finger 42 now stands first in the list with id 1, and the new
    // finger comes second with the freed id 0.
    EXPECT_EQ(feed.Fingers.GetTouch(1).FingerId, 0) << "the lifted finger's id is free again";

    // Cancelling ends the fingers without an up event from the system, and their ids are forgotten
    // with them.
    feed.Into.CancelFingers();
    feed.Fingers.BeginFrame();
    for (const TouchPoint& touch : feed.Fingers.Touches())
        EXPECT_EQ(touch.Phase, TouchPhase::Canceled);
    EXPECT_EQ(feed.Into.FingersDown(), 0);
    // Their ups after the focus came back find nothing to lift.
    feed.Send(Finger(SDL_FINGERUP, 42, 0.2f, 0.2f));
    feed.Fingers.BeginFrame();
    EXPECT_EQ(feed.Fingers.TouchCount(), 0);
}

TEST(InputFeed, OnlyKeyPressesReachTheProgram)
{
    Feed feed;
    feed.Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    feed.Send(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    feed.Send(Key(SDL_KEYUP, SDLK_ESCAPE));
    feed.Send(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    feed.Send(Key(SDL_KEYDOWN, SDLK_F11));
    feed.Send(Key(SDL_KEYDOWN, SDLK_a));
    // Six events leave three keys: the first Escape, the back key, which counts as Escape, and
    // F11. The repeat, the key up and the letter give nothing.
    EXPECT_EQ(feed.Keys, (std::vector<InputKey>{InputKey::Escape, InputKey::Escape, InputKey::F11}));
}

TEST(InputFeed, TheDrawableSizeReachesTheScreenAndEveryActiveCamera)
{
    Feed feed;
    Scene scene("Cameras");
    Camera& shown = scene.CreateGameObject("Shown").AddComponent<Camera>();
    GameObject& hiddenObject = scene.CreateGameObject("Hidden");
    Camera& hidden = hiddenObject.AddComponent<Camera>();
    // Switched off before the first size is sent, so the width of 1080 checked below is the one it
    // started with.
    hiddenObject.SetActive(false);
    // Smaller than the full screen on purpose, so that a reset to the whole drawable can be told
    // from an area that was kept.
    feed.Display.SetSafeArea({0, 0, 1080, 1800});

    feed.Into.SetDrawableSize(1080, 1920);
    EXPECT_EQ(feed.Display.SafeArea(), Rect(0, 0, 1080, 1800)) << "an unchanged size keeps the safe area";
    // A real change of size makes the old safe area meaningless, so it becomes the whole new
    // drawable.
    feed.Into.SetDrawableSize(720, 1280);
    EXPECT_EQ(feed.Display.Width(), 720);
    EXPECT_EQ(feed.Display.Height(), 1280);
    EXPECT_EQ(feed.Display.SafeArea(), Rect(0, 0, 720, 1280));
    EXPECT_EQ(shown.PixelWidth(), 720);
    EXPECT_EQ(shown.PixelHeight(), 1280);
    EXPECT_EQ(hidden.PixelWidth(), 1080) << "an inactive camera keeps its size";

    // A camera made later hears the size on the next frame's call, though the size is the same.
    Camera& later = scene.CreateGameObject("Later").AddComponent<Camera>();
    feed.Into.SetDrawableSize(720, 1280);
    EXPECT_EQ(later.PixelWidth(), 720);
}

TEST(InputFeed, AClickOrATapFromTheWindowClicksAButtonOnce)
{
    struct Case
    {
        const char* Name;
        std::vector<SDL_Event> Down;
        std::vector<SDL_Event> Up;
    };
    // The button covers the window points 100..300 x 700..800 (y from the top).
    const Case cases[] = {
        {"a mouse click",
         {Mouse(SDL_MOUSEMOTION, 200, 750), Mouse(SDL_MOUSEBUTTONDOWN, 200, 750)},
         {Mouse(SDL_MOUSEBUTTONUP, 200, 750)}},
        {"a tap, also made into a click by the system",
         {Finger(SDL_FINGERDOWN, 11, 200.0f / 540, 750.0f / 960), Mouse(SDL_MOUSEMOTION, 200, 750, true),
          Mouse(SDL_MOUSEBUTTONDOWN, 200, 750, true)},
         {Finger(SDL_FINGERUP, 11, 200.0f / 540, 750.0f / 960), Mouse(SDL_MOUSEBUTTONUP, 200, 750, true)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ComponentRegistry registry;
        GameHost host({.AssetsFolder = ".", .ScreenWidth = 1080, .ScreenHeight = 1920}, registry);
        Scene& scene = host.Scenes().CreateScene("Hud");
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& object = canvas.CreateChild("Button");
        auto& rect = object.AddComponent<RectTransform>();
        // With both anchors and the pivot at the bottom-left corner, the anchored position is the
        // button's own bottom-left corner and the size delta its full size.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        // Pixels 200..600 x 320..520 from the bottom-left of the 1080 x 1920 drawable.
        rect.SetAnchoredPosition({200, 320});
        rect.SetSizeDelta({400, 200});
        // Written with its namespace, because Engine::Backend has an Image too and both namespaces
        // are opened above.
        object.AddComponent<Engine::Image>();
        int clicks = 0;
        // The handler holds a reference to the counter, which therefore has to live until the last
        // Step.
        object.AddComponent<Button>().OnClick.Subscribe([&] { ++clicks; });

        InputTranslator translator;
        translator.SetSizes(540, 960, 1080, 1920);
        InputFeed feed(host.GetInput(), host.GetScreen());
        feed.SetDrawableSize(1080, 1920);
        // The returned key is ignored, since these cases hold pointer events only. No frame is
        // begun here either: the tests' host does its work in Step.
        const auto send = [&](const std::vector<SDL_Event>& events)
        {
            for (const SDL_Event& e : events)
                if (const auto translated = translator.Translate(e))
                    feed.Feed(*translated);
        };
        send(c.Down);
        host.Step(1.0 / 60);
        // The press alone must not click; the click comes with the release.
        EXPECT_EQ(clicks, 0);
        send(c.Up);
        host.Step(1.0 / 60);
        // One more frame after the release, so that a second click arriving late, such as from the
        // made-up mouse events, would be counted.
        host.Step(1.0 / 60);
        EXPECT_EQ(clicks, 1);
    }
}
