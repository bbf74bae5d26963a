#pragma once

#include "Utils/ITouchMode.h"

namespace Engine
{
class EventSystem;
class Input;
} // namespace Engine

namespace Utils
{
// A desktop mouse standing in for the finger: the left button is the touch. The phase follows the
// mouse even without a button, so a moving mouse reads Moved.
class EditorTouchMode final : public ITouchMode
{
public:
    // Reads Engine::Input::Current() and Engine::EventSystem::Current() at every query.
    EditorTouchMode() = default;
    // Reads the given ones; both must outlive the mode.
    EditorTouchMode(Engine::Input& input, Engine::EventSystem& events) : _input(&input), _events(&events) {}

    bool HasInput() override;
    Engine::Vector3 Position() override;
    bool IsHoverUI() override;
    Engine::TouchPhase Phase() override;

private:
    Engine::Input* GetInput() const;
    Engine::EventSystem* GetEvents() const;

    Engine::Input* _input = nullptr;
    Engine::EventSystem* _events = nullptr;
};
} // namespace Utils
