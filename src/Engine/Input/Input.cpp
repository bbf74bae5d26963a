/*
 * Turns queued raw finger and mouse events into the state of one frame. The reporting methods only
 * append to the queue; BeginFrame clears what belonged to the last frame, then replays the queue
 * in order. Mouse events apply at once, while a finger event that would hide a phase from the game
 * is put back for the next frame, along with that finger's later events.
 */
#include "Engine/Input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine
{
Input::~Input() { ForgetIfCurrent(this); }

void Input::FingerDown(int fingerId, Vector2 position)
{
    _queue.push_back({EventKind::FingerDown, fingerId, position});
}

void Input::FingerMove(int fingerId, Vector2 position)
{
    _queue.push_back({EventKind::FingerMove, fingerId, position});
}

void Input::FingerUp(int fingerId, Vector2 position) { _queue.push_back({EventKind::FingerUp, fingerId, position}); }

void Input::FingerCancel(int fingerId) { _queue.push_back({EventKind::FingerCancel, fingerId, {}}); }

void Input::MouseMove(Vector2 position) { _queue.push_back({EventKind::MouseMove, 0, position}); }

void Input::MouseButtonDown(MouseButton button) { _queue.push_back({EventKind::MouseButtonDown, 0, {}, button}); }

void Input::MouseButtonUp(MouseButton button) { _queue.push_back({EventKind::MouseButtonUp, 0, {}, button}); }

void Input::MouseWheel(Vector2 delta) { _queue.push_back({EventKind::MouseWheel, 0, delta}); }

void Input::BeginFrame()
{
    // Finished touches go before the replay, so a deferred down with the same finger id finds no
    // old touch and can begin a new one.
    std::erase_if(_touches,
                  [](const TouchPoint& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
    for (TouchPoint& t : _touches)
    {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = Vector2::Zero();
    }
    _mouseDelta = Vector2::Zero();
    _scrollDelta = Vector2::Zero();
    // Only the edges are cleared; Held carries over until a button-up event arrives.
    for (ButtonState& b : _buttons)
        b.Pressed = b.Released = false;

    // Once one of a finger's events has to wait, all its later events wait behind it, in order.
    _deferred.clear();
    _deferredFingers.clear();
    for (const RawEvent& event : _queue)
    {
        // Relies on the order of EventKind: every finger kind must be declared before MouseMove,
        // and every mouse kind from it onwards.
        if (event.Kind >= EventKind::MouseMove)
        {
            ApplyMouseEvent(event);
            continue;
        }
        const bool waiting =
            std::find(_deferredFingers.begin(), _deferredFingers.end(), event.FingerId) != _deferredFingers.end();
        if (waiting || !ApplyFingerEvent(event))
        {
            if (!waiting)
                _deferredFingers.push_back(event.FingerId);
            _deferred.push_back(event);
        }
    }
    // The deferred events become the head of the next queue, so they are replayed before anything
    // reported later.
    _queue.swap(_deferred);
}

TouchPoint* Input::FindTouch(int fingerId)
{
    for (TouchPoint& t : _touches)
        if (t.FingerId == fingerId)
            return &t;
    return nullptr;
}

bool Input::ApplyFingerEvent(const RawEvent& event)
{
    TouchPoint* touch = FindTouch(event.FingerId);
    const bool ended = touch != nullptr && (touch->Phase == TouchPhase::Ended || touch->Phase == TouchPhase::Canceled);
    const bool began = touch != nullptr && touch->Phase == TouchPhase::Began;
    // A finger that just went down has no previous frame to have moved from.
    auto moveTo = [](TouchPoint& t, Vector2 p)
    {
        if (p == t.Position)
            return;
        // Several moves in one frame add up: 10 to 15 to 12 leaves a delta of 2. A finger in Began
        // keeps that phase and a zero delta, and only its position follows. An unchanged position
        // leaves the phase Stationary.
        if (t.Phase != TouchPhase::Began)
        {
            t.DeltaPosition += p - t.Position;
            t.Phase = TouchPhase::Moved;
        }
        t.Position = p;
    };

    switch (event.Kind)
    {
    case EventKind::FingerDown:
        if (touch == nullptr)
        {
            _touches.push_back({event.FingerId, event.Value, Vector2::Zero(), TouchPhase::Began});
            return true;
        }
        // Take down, up, down queued together. Frame 1 applies the first down and defers the rest,
        // as the up finds Began. Frame 2 applies the up and stops here on the second down. Frame 3
        // has dropped the ended touch, so that down begins a new one.
        if (ended)
            return false; // the same finger again: a new touch, next frame
        // A second down without an up in between (a lost event): keep the touch, follow the finger.
        moveTo(*touch, event.Value);
        return true;
    case EventKind::FingerMove:
        if (touch != nullptr && !ended)
            moveTo(*touch, event.Value);
        return true;
    case EventKind::FingerUp:
    case EventKind::FingerCancel:
        // True here means consumed: an up or cancel with no live touch is dropped rather than
        // queued again.
        if (touch == nullptr || ended)
            return true;
        if (began)
            return false; // let the game see Began first
        if (event.Kind == EventKind::FingerUp)
        {
            // The move comes first because it may set Moved, which Ended must overwrite; the last
            // stretch of travel stays in the delta. A cancel carries no position, so it moves
            // nothing.
            moveTo(*touch, event.Value);
            touch->Phase = TouchPhase::Ended;
        }
        else
        {
            touch->Phase = TouchPhase::Canceled;
        }
        return true;
    default:
        return true;
    }
}

void Input::ApplyMouseEvent(const RawEvent& event)
{
    _mousePresent = true;
    switch (event.Kind)
    {
    case EventKind::MouseMove:
        // Measured from the latest position, so the deltas of several moves sum to the frame's
        // whole travel.
        _mouseDelta += event.Value - _mousePosition;
        _mousePosition = event.Value;
        break;
    case EventKind::MouseButtonDown:
    {
        ButtonState& b = _buttons[static_cast<std::size_t>(event.Button)];
        // A repeated down while held gives no second press. A down and up in the same frame leave
        // Pressed and Released both true and Held false, so a quick click shows only in the edges.
        if (!b.Held)
            b.Pressed = true;
        b.Held = true;
        break;
    }
    case EventKind::MouseButtonUp:
    {
        ButtonState& b = _buttons[static_cast<std::size_t>(event.Button)];
        if (b.Held)
            b.Released = true;
        b.Held = false;
        break;
    }
    case EventKind::MouseWheel:
        _scrollDelta += event.Value;
        break;
    default:
        break;
    }
}

float Input::GetAxisRaw(std::string_view axis) const
{
    if (axis == "Mouse X")
        return _mouseDelta.x;
    if (axis == "Mouse Y")
        return _mouseDelta.y;
    // Just the vertical wheel movement is returned; MouseScrollDelta gives both components.
    if (axis == "Mouse ScrollWheel")
        return _scrollDelta.y;
    throw std::invalid_argument("Input::GetAxisRaw: unknown axis '" + std::string(axis) +
                                "' (known: \"Mouse X\", \"Mouse Y\", \"Mouse ScrollWheel\")");
}
} // namespace Engine
