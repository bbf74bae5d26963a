/*
 * Builds SDL events by hand, passes them to a translator's Translate and checks the engine event
 * that comes back in an optional, which is empty when the game has no use for the input. SetSizes
 * has to run first, because positions are scaled from window points to drawable pixels and then
 * flipped so that y grows upwards. The events are plain data, so no window or SDL start-up is
 * involved.
 */
#include "Engine/Backend/InputTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Backend;

namespace
{
// With which left at 0 the click counts as coming from a real mouse; passing SDL_TOUCH_MOUSEID
// makes one that SDL derived from a finger.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// The window size goes first and the drawable size second; swapped, a high-DPI case would halve
// positions instead of doubling them. No play area is given, so positions count from the corner of
// the whole drawable.
InputTranslator Translator(int ww, int wh, int dw, int dh)
{
    InputTranslator t;
    t.SetSizes(ww, wh, dw, dh);
    return t;
}
} // namespace

TEST(InputTranslator, PointerPositionsFlipToTheBottomLeftInDrawablePixels)
{
    struct Case
    {
        int windowW, windowH, drawableW, drawableH;
        int x, y;
        Vector2 screen;
    };
    const Case cases[] = {
        // The top-left pixel's centre is near the top of the screen space, the bottom-right's near 0.
        {540, 960, 540, 960, 0, 0, {0.5f, 959.5f}},
        {540, 960, 540, 960, 539, 959, {539.5f, 0.5f}},
        {540, 960, 540, 960, 270, 100, {270.5f, 859.5f}},
        // A high-DPI screen has two drawable pixels per window point.
        {540, 960, 1080, 1920, 0, 0, {1, 1919}},
        {540, 960, 1080, 1920, 10, 20, {21, 1879}},
    };
    // Positions aim at the middle of a window point, hence the added half. At a scale of 2, point
    // (10, 20) gives x = 10.5 * 2 = 21 and y = 1920 - 20.5 * 2 = 1879.
    for (const Case& c : cases)
    {
        const InputTranslator t = Translator(c.windowW, c.windowH, c.drawableW, c.drawableH);
        const auto event = t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y, SDL_BUTTON_LEFT));
        ASSERT_TRUE(event);
        EXPECT_EQ(event->Type, InputEventType::MouseDown);
        EXPECT_NEAR(event->Position.x, c.screen.x, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(event->Position.y, c.screen.y, 1e-3f) << c.x << "," << c.y;
    }
}

TEST(InputTranslator, MouseButtonsMovesAndWheel)
{
    const InputTranslator t = Translator(540, 960, 1080, 1920);
    struct ButtonCase
    {
        Uint8 sdl;
        int button;
    };
    // SDL numbers the buttons left 1, middle 2, right 3, while the engine wants left 0, right 1,
    // middle 2, so merely subtracting one would swap right and middle.
    for (const ButtonCase& c :
         {ButtonCase{SDL_BUTTON_LEFT, 0}, ButtonCase{SDL_BUTTON_RIGHT, 1}, ButtonCase{SDL_BUTTON_MIDDLE, 2}})
    {
        const auto up = t.Translate(MouseButton(SDL_MOUSEBUTTONUP, 5, 5, c.sdl));
        ASSERT_TRUE(up);
        EXPECT_EQ(up->Type, InputEventType::MouseUp);
        EXPECT_EQ(up->Button, c.button);
    }
    // The extra side button has no engine number, so the whole event is dropped.
    EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_X1)));
    // A tap that SDL also reports as a mouse click says so, so the game can count it once.
    EXPECT_TRUE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID))->FromTouch);
    EXPECT_FALSE(t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT))->FromTouch);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 200;
    motion.motion.xrel = 3;
    motion.motion.yrel = 4; // down the window
    const auto move = t.Translate(motion);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->Type, InputEventType::MouseMove);
    // At a scale of 2, x = 100.5 * 2 = 201 and y = 1920 - 200.5 * 2 = 1519. The delta is scaled
    // and flipped but gets no half point, so (3, 4) becomes (6, -8).
    EXPECT_NEAR(move->Position.x, 201, 1e-3f);
    EXPECT_NEAR(move->Position.y, 1519, 1e-3f);
    EXPECT_FLOAT_EQ(move->Delta.x, 6);
    EXPECT_FLOAT_EQ(move->Delta.y, -8);

    for (Uint32 direction : {Uint32{SDL_MOUSEWHEEL_NORMAL}, Uint32{SDL_MOUSEWHEEL_FLIPPED}})
    {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.preciseY = 1.5f;
        wheel.wheel.direction = direction;
        wheel.wheel.mouseX = 0;
        wheel.wheel.mouseY = 0;
        const auto scrolled = t.Translate(wheel);
        ASSERT_TRUE(scrolled);
        EXPECT_EQ(scrolled->Type, InputEventType::MouseWheel);
        // Away from the user is up, whichever way the system turns the wheel's numbers.
        EXPECT_FLOAT_EQ(scrolled->Delta.y, direction == SDL_MOUSEWHEEL_NORMAL ? 1.5f : -1.5f);
        EXPECT_NEAR(scrolled->Position.y, 1919, 1e-3f);
    }
}

TEST(InputTranslator, FingersUseTheirNormalisedPositionAndKeepTheirId)
{
    const InputTranslator t = Translator(540, 960, 1080, 1920);
    struct Case
    {
        Uint32 type;
        InputEventType expected;
    };
    for (const Case& c :
         {Case{SDL_FINGERDOWN, InputEventType::FingerDown}, Case{SDL_FINGERMOTION, InputEventType::FingerMove},
          Case{SDL_FINGERUP, InputEventType::FingerUp}})
    {
        SDL_Event e{};
        e.type = c.type;
        e.tfinger.fingerId = 42;
        e.tfinger.x = 0.25f;
        e.tfinger.y = 0.75f;
        e.tfinger.dx = 0.1f;
        e.tfinger.dy = -0.05f;
        const auto finger = t.Translate(e);
        ASSERT_TRUE(finger);
        EXPECT_EQ(finger->Type, c.expected);
        EXPECT_EQ(finger->FingerId, 42);
        // Finger positions are shares of the window, so no half point is added: 0.25 * 1080 = 270
        // and (1 - 0.75) * 1920 = 480. The deltas follow suit, 0.1 * 1080 = 108 and 0.05 * 1920 =
        // 96 upwards.
        EXPECT_NEAR(finger->Position.x, 270, 1e-3f);
        EXPECT_NEAR(finger->Position.y, 480, 1e-3f);
        EXPECT_NEAR(finger->Delta.x, 108, 1e-3f);
        EXPECT_NEAR(finger->Delta.y, 96, 1e-3f);
        EXPECT_FALSE(finger->FromMouse);
        // With mouse-to-touch turned on, SDL makes fingers of the mouse too; they say so.
        e.tfinger.touchId = SDL_MOUSE_TOUCHID;
        EXPECT_TRUE(t.Translate(e)->FromMouse);
    }
}

TEST(InputTranslator, OnlyTheGamesKeysComeThrough)
{
    const InputTranslator t = Translator(540, 960, 540, 960);
    struct Case
    {
        SDL_Keycode key;
        InputKey expected;
    };
    // Escape and the Back key both arrive as InputKey::Escape, so the game needs only one case for
    // them.
    for (const Case& c : {Case{SDLK_ESCAPE, InputKey::Escape}, Case{SDLK_AC_BACK, InputKey::Escape},
                          Case{SDLK_F11, InputKey::F11}, Case{SDLK_F3, InputKey::F3}})
    {
        const auto down = t.Translate(Key(SDL_KEYDOWN, c.key));
        ASSERT_TRUE(down);
        EXPECT_EQ(down->Type, InputEventType::KeyDown);
        EXPECT_EQ(down->Key, c.expected);
        EXPECT_FALSE(down->Repeat);
        const auto up = t.Translate(Key(SDL_KEYUP, c.key));
        ASSERT_TRUE(up);
        EXPECT_EQ(up->Type, InputEventType::KeyUp);
    }
    EXPECT_TRUE(t.Translate(Key(SDL_KEYDOWN, SDLK_F11, 1))->Repeat);
    EXPECT_FALSE(t.Translate(Key(SDL_KEYDOWN, SDLK_a)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(t.Translate(quit));
}

TEST(InputTranslator, AMinimisedWindowStillGivesFinitePositions)
{
    // Scaling by drawable over window would be 0 / 0 here, and the resulting NaN would spread
    // through later arithmetic. The test asks only for finite numbers, not for a particular
    // position.
    const InputTranslator t = Translator(0, 0, 0, 0);
    const auto event = t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_LEFT));
    ASSERT_TRUE(event);
    EXPECT_TRUE(std::isfinite(event->Position.x));
    EXPECT_TRUE(std::isfinite(event->Position.y));
}

TEST(InputTranslator, PointsAreCountedFromThePlayAreasCorner)
{
    // A 1280 x 720 window at twice the pixels keeps its play area in the middle.
    InputTranslator t;
    t.SetSizes(1280, 720, 2560, 1440, ScreenRect{875.0f, 0.0f, 810.0f, 1440.0f});
    const auto event = t.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_BUTTON_LEFT));
    ASSERT_TRUE(event);
    // The point is scaled first and then shifted by the area's corner: 640.5 * 2 = 1281, less 875,
    // is 406. The area starts at y = 0, so y is just 1440 - 360.5 * 2 = 719.
    EXPECT_FLOAT_EQ(event->Position.x, 1281.0f - 875.0f);
    EXPECT_FLOAT_EQ(event->Position.y, 1439.0f - 720.0f);
    // Left of the area a point is negative, so nothing there is hit.
    EXPECT_LT(t.WindowToScreen(10, 10).x, 0.0f);
}
