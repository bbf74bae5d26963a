#pragma once

#include "Utils/EditorTouchMode.h"
#include "Utils/MobileTouchMode.h"

namespace Engine
{
class EventSystem;
class Input;
} // namespace Engine

namespace Utils
{
// A desktop, where the mouse stands in for the first finger but a touch screen may be there too:
// a finger down is read as the touch-screen mode reads it, otherwise the left mouse button is the
// finger. Both look at the same frame, so every query of a frame answers for the same pointer.
class DesktopTouchMode final : public ITouchMode
{
public:
    // Reads Engine::Input::Current() and Engine::EventSystem::Current() at every query.
    DesktopTouchMode() = default;
    // Reads the given ones; both must outlive the mode.
    DesktopTouchMode(Engine::Input& input, Engine::EventSystem& events) : _fingers(input, events), _mouse(input, events)
    {
    }

    bool HasInput() override { return Active().HasInput(); }
    Engine::Vector3 Position() override { return Active().Position(); }
    bool IsHoverUI() override { return Active().IsHoverUI(); }
    Engine::TouchPhase Phase() override { return Active().Phase(); }

private:
    ITouchMode& Active();

    MobileTouchMode _fingers;
    EditorTouchMode _mouse;
};
} // namespace Utils
