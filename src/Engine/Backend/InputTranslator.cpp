/*
 * Turns an SDL event into an InputEvent, chosen by its type, with positions, movements, buttons
 * and keys converted on the way. SetSizes has to be called whenever the window, drawable or play
 * area changes, since the conversions read what it stored; Translate itself changes nothing. A
 * mouse position becomes a share of the window and then takes the same path as a finger's, while
 * movements are only scaled and flipped. Events SDL made up from the other device are marked here
 * and dropped later by InputFeed.
 */
#include "Engine/Backend/InputTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace Engine::Backend
{
namespace
{
std::optional<int> MouseButton(Uint8 sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return std::nullopt;
    }
}

std::optional<InputKey> Key(SDL_Keycode code)
{
    switch (code)
    {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return InputKey::Escape;
    case SDLK_F11:
        return InputKey::F11;
    case SDLK_F3:
        return InputKey::F3;
    default:
        return std::nullopt;
    }
}
} // namespace

void InputTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                               std::optional<ScreenRect> playArea)
{
    // A minimised window reports zero; one keeps the scale finite.
    _windowWidth = std::max(windowWidth, 1);
    _windowHeight = std::max(windowHeight, 1);
    _drawableWidth = std::max(drawableWidth, 1);
    _drawableHeight = std::max(drawableHeight, 1);
    // Without a play area the corner goes back to 0, or an earlier area would keep shifting
    // positions.
    _playLeft = playArea ? playArea->X : 0.0f;
    _playBottom = playArea ? playArea->Y : 0.0f;
}

Vector2 InputTranslator::WindowToScreen(int x, int y) const
{
    // With a window 400 wide and a drawable 800 wide, x = 100 gives 100.5 / 400 * 800 = 201, the
    // middle of the two pixels that point covers.
    return NormalizedToScreen((static_cast<float>(x) + 0.5f) / static_cast<float>(_windowWidth),
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(_windowHeight));
}

Vector2 InputTranslator::NormalizedToScreen(float x, float y) const
{
    // The flip comes before the subtraction because the play area's corner is measured from the
    // bottom. Nothing is clamped: a point left of the play area gets a negative x.
    return {x * static_cast<float>(_drawableWidth) - _playLeft,
            (1.0f - y) * static_cast<float>(_drawableHeight) - _playBottom};
}

Vector2 InputTranslator::ScaleDelta(float dx, float dy) const
{
    // A movement has no place, so neither the play area's corner nor the half point enters; only
    // the scale and the direction of y do.
    return {dx * static_cast<float>(_drawableWidth) / static_cast<float>(_windowWidth),
            -dy * static_cast<float>(_drawableHeight) / static_cast<float>(_windowHeight)};
}

std::optional<InputEvent> InputTranslator::Translate(const SDL_Event& event) const
{
    InputEvent out;
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const std::optional<int> button = MouseButton(event.button.button);
        if (!button)
            return std::nullopt;
        out.Type = event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
        out.Position = WindowToScreen(event.button.x, event.button.y);
        out.Button = *button;
        out.FromTouch = event.button.which == SDL_TOUCH_MOUSEID;
        return out;
    }
    case SDL_MOUSEMOTION:
        out.Type = InputEventType::MouseMove;
        out.Position = WindowToScreen(event.motion.x, event.motion.y);
        out.Delta = ScaleDelta(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
        out.FromTouch = event.motion.which == SDL_TOUCH_MOUSEID;
        return out;
    case SDL_MOUSEWHEEL:
    {
        out.Type = InputEventType::MouseWheel;
        out.Position = WindowToScreen(event.wheel.mouseX, event.wheel.mouseY);
        // With flipped scrolling SDL reports the steps with opposite signs; this turns them back.
        // The y sign needs no other change, as SDL's positive y already points away from the user.
        const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        out.Delta = {event.wheel.preciseX * sign, event.wheel.preciseY * sign};
        out.FromTouch = event.wheel.which == SDL_TOUCH_MOUSEID;
        return out;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out.Type = event.type == SDL_FINGERDOWN ? InputEventType::FingerDown
                   : event.type == SDL_FINGERUP ? InputEventType::FingerUp
                                                : InputEventType::FingerMove;
        out.Position = NormalizedToScreen(event.tfinger.x, event.tfinger.y);
        // SDL gives a finger's movement as a share of the window, so it is scaled by the drawable
        // alone, without ScaleDelta's division.
        out.Delta = {event.tfinger.dx * static_cast<float>(_drawableWidth),
                     -event.tfinger.dy * static_cast<float>(_drawableHeight)};
        out.FingerId = event.tfinger.fingerId;
        out.FromMouse = event.tfinger.touchId == SDL_MOUSE_TOUCHID;
        return out;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const std::optional<InputKey> key = Key(event.key.keysym.sym);
        if (!key)
            return std::nullopt;
        out.Type = event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        out.Key = *key;
        out.Repeat = event.key.repeat != 0;
        return out;
    }
    default:
        return std::nullopt;
    }
}
} // namespace Engine::Backend
