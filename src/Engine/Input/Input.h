#pragma once

#include "Engine/CurrentInstance.h"
#include "Engine/Input/MouseButton.h"
#include "Engine/Input/TouchPoint.h"
#include "Engine/Vector2.h"

#include <array>
#include <string_view>
#include <vector>

namespace Engine
{
// The fingers and the mouse as the game reads them during one frame.
// The backend (or a test) reports raw events at any time; BeginFrame turns everything reported
// since the previous frame into this frame's state. A finger changes phase at most once per
// frame, so a finger that goes down and up between two frames is seen as Began in one frame and
// Ended in the next; the mouse buttons keep both edges in the same frame instead.
class Input : public CurrentInstance<Input>
{
public:
    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    // Raw events, kept until the next BeginFrame. Positions in pixels, origin bottom-left.
    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId, Vector2 position);
    void FingerCancel(int fingerId);
    void MouseMove(Vector2 position);
    void MouseButtonDown(MouseButton button);
    void MouseButtonUp(MouseButton button);
    void MouseWheel(Vector2 delta);

    // Builds this frame's state from the queued events.
    void BeginFrame();

    // Fingers in the order they went down; an ended or canceled finger stays for the frame of
    // that phase and is gone the frame after.
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const TouchPoint& GetTouch(int index) const { return _touches.at(static_cast<std::size_t>(index)); }
    const std::vector<TouchPoint>& Touches() const { return _touches; }

    // True once any mouse event has arrived: touch-only devices have no pointer to hover with.
    bool MousePresent() const { return _mousePresent; }
    Vector2 MousePosition() const { return _mousePosition; }
    Vector2 MouseDelta() const { return _mouseDelta; }
    Vector2 MouseScrollDelta() const { return _scrollDelta; }
    bool GetMouseButton(MouseButton button) const { return Button(button).Held; }
    bool GetMouseButtonDown(MouseButton button) const { return Button(button).Pressed; }
    bool GetMouseButtonUp(MouseButton button) const { return Button(button).Released; }

    // "Mouse X" and "Mouse Y" (pixels moved this frame), "Mouse ScrollWheel" (wheel steps this
    // frame); any other name throws std::invalid_argument.
    float GetAxisRaw(std::string_view axis) const;

private:
    enum class EventKind
    {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        MouseMove,
        MouseButtonDown,
        MouseButtonUp,
        MouseWheel
    };

    struct RawEvent
    {
        EventKind Kind;
        int FingerId = 0;
        Vector2 Value;
        MouseButton Button = MouseButton::Left;
    };

    struct ButtonState
    {
        bool Held = false;
        bool Pressed = false;
        bool Released = false;
    };

    const ButtonState& Button(MouseButton button) const { return _buttons[static_cast<std::size_t>(button)]; }
    // False when the event must wait for the next frame.
    bool ApplyFingerEvent(const RawEvent& event);
    void ApplyMouseEvent(const RawEvent& event);
    TouchPoint* FindTouch(int fingerId);

    std::vector<RawEvent> _queue;
    std::vector<RawEvent> _deferred;
    std::vector<int> _deferredFingers;
    std::vector<TouchPoint> _touches;
    bool _mousePresent = false;
    Vector2 _mousePosition;
    Vector2 _mouseDelta;
    Vector2 _scrollDelta;
    std::array<ButtonState, 3> _buttons{};
};
} // namespace Engine
