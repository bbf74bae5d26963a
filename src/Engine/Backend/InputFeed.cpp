/*
 * Passes window events on to the engine's Input and keeps the table that gives each system finger
 * a small engine id. Feed first drops an event made up from the other device, then routes the rest
 * by type. A finger takes a slot when it goes down, is looked up there while it moves, and gives
 * the slot back when it is lifted or canceled. Keys do not reach Input: a fresh press is returned
 * to the caller. The frame size travels separately, to the screen and the active cameras.
 */
#include "Engine/Backend/InputFeed.h"

#include "Engine/Camera.h"
#include "Engine/Input/Input.h"
#include "Engine/Screen.h"

namespace Engine::Backend
{
namespace
{
std::optional<MouseButton> EngineButton(int button)
{
    switch (button)
    {
    case 0:
        return MouseButton::Left;
    case 1:
        return MouseButton::Right;
    case 2:
        return MouseButton::Middle;
    // For another button Feed drops the whole event, before it moves the pointer.
    default:
        return std::nullopt;
    }
}
} // namespace

InputFeed::InputFeed(Input& input, Screen& screen) : _input(input), _screen(screen) {}

void InputFeed::SetDrawableSize(int width, int height)
{
    if (width != _screen.Width() || height != _screen.Height())
        _screen.SetSize(width, height);
    Camera::GetActiveCameras(_cameras);
    for (Camera* camera : _cameras)
        camera->SetPixelSize(width, height);
}

std::optional<InputKey> InputFeed::Feed(const InputEvent& event)
{
    const bool mouse = event.Type == InputEventType::MouseDown || event.Type == InputEventType::MouseUp ||
                       event.Type == InputEventType::MouseMove || event.Type == InputEventType::MouseWheel;
    // Keys count as not mouse here too; they pass because InputTranslator sets FromMouse on finger
    // events only.
    if ((mouse && event.FromTouch) || (!mouse && event.FromMouse))
        return std::nullopt;
    switch (event.Type)
    {
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
    {
        const std::optional<MouseButton> button = EngineButton(event.Button);
        if (!button)
            return std::nullopt;
        // A click without a motion before it (a synthetic one, a window that just appeared) still
        // presses where it happened.
        _input.MouseMove(event.Position);
        if (event.Type == InputEventType::MouseDown)
            _input.MouseButtonDown(*button);
        else
            _input.MouseButtonUp(*button);
        return std::nullopt;
    }
    case InputEventType::MouseMove:
        _input.MouseMove(event.Position);
        return std::nullopt;
    case InputEventType::MouseWheel:
        _input.MouseWheel(event.Delta);
        return std::nullopt;
    case InputEventType::FingerDown:
    {
        // A second down for an id still in the table reuses its slot, so one finger never holds
        // two engine ids.
        const int known = FingerFor(event.FingerId);
        _input.FingerDown(known >= 0 ? known : AddFinger(event.FingerId), event.Position);
        return std::nullopt;
    }
    case InputEventType::FingerMove:
        // A finger that went down before the window had it is not the game's.
        if (const int finger = FingerFor(event.FingerId); finger >= 0)
            _input.FingerMove(finger, event.Position);
        return std::nullopt;
    case InputEventType::FingerUp:
        if (const int finger = FingerFor(event.FingerId); finger >= 0)
        {
            // Input hears of the lift before the slot is freed for the next finger.
            _input.FingerUp(finger, event.Position);
            _fingers[static_cast<std::size_t>(finger)].reset();
        }
        return std::nullopt;
    case InputEventType::KeyDown:
        if (event.Repeat)
            return std::nullopt;
        return event.Key;
    case InputEventType::KeyUp:
        return std::nullopt;
    }
    return std::nullopt;
}

void InputFeed::CancelFingers()
{
    // Slots are emptied, not erased: a finger's index is its engine id, so the others must not
    // shift.
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i])
        {
            _input.FingerCancel(static_cast<int>(i));
            _fingers[i].reset();
        }
}

int InputFeed::FingersDown() const
{
    int count = 0;
    for (const auto& finger : _fingers)
        count += finger ? 1 : 0;
    return count;
}

int InputFeed::FingerFor(std::int64_t systemId) const
{
    // An empty slot matches no id, not even 0, because an empty optional never equals a value.
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i] == systemId)
            return static_cast<int>(i);
    return -1;
}

int InputFeed::AddFinger(std::int64_t systemId)
{
    // With slots 0, 1 and 2 taken, lifting finger 1 lets the next one down become 1 again; one
    // more after that gets 3.
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (!_fingers[i])
        {
            _fingers[i] = systemId;
            return static_cast<int>(i);
        }
    _fingers.emplace_back(systemId);
    return static_cast<int>(_fingers.size() - 1);
}
} // namespace Engine::Backend
