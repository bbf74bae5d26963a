#pragma once

#include "Engine/Backend/InputEvent.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine
{
class Camera;
class Input;
class Screen;
} // namespace Engine

namespace Engine::Backend
{
// Hands the window's input to the engine's input model: pointers and fingers as they came, the
// frame's size to the screen and to every active camera, and the keys back to the program. A
// mouse event SDL made up from a finger (or a finger made up from the mouse) is dropped, so one
// tap never counts twice.
class InputFeed
{
public:
    InputFeed(Input& input, Screen& screen);

    // The frame's size in drawable pixels. The screen changes only when the size does (which makes
    // its safe area the whole screen again); every active camera is told on each call, so cameras
    // made since the last frame are told too.
    void SetDrawableSize(int width, int height);

    // Passes one event on. A key going down (not a held key's repeat) is returned for the program.
    std::optional<InputKey> Feed(const InputEvent& event);

    // Fingers that will never be lifted, because the window lost them, end as canceled.
    void CancelFingers();

    // Fingers down now; engine finger ids are the smallest ones free when a finger goes down.
    int FingersDown() const;

private:
    int FingerFor(std::int64_t systemId) const;
    int AddFinger(std::int64_t systemId);

    Input& _input;
    Screen& _screen;
    // Indexed by engine finger id: the system's id of the finger holding it.
    std::vector<std::optional<std::int64_t>> _fingers;
    std::vector<Camera*> _cameras;
};
} // namespace Engine::Backend
