/*
 * Reads the left mouse button as a finger. Each query fetches the input anew, either the one given
 * at construction or the current one, so no pointer state is kept between calls. Position and
 * IsHoverUI depend on HasInput, while Phase looks at the mouse directly.
 */
#include "Utils/EditorTouchMode.h"

#include "Engine/Input/Input.h"
#include "Engine/UI/EventSystem.h"

namespace Utils
{
using Engine::MouseButton;

Engine::Input* EditorTouchMode::GetInput() const { return _input != nullptr ? _input : Engine::Input::Current(); }

Engine::EventSystem* EditorTouchMode::GetEvents() const
{
    return _events != nullptr ? _events : Engine::EventSystem::Current();
}

bool EditorTouchMode::HasInput()
{
    // The release frame counts as input too, so Position still answers while Phase reads Ended.
    const Engine::Input* input = GetInput();
    return input != nullptr &&
           (input->GetMouseButton(MouseButton::Left) || input->GetMouseButtonUp(MouseButton::Left) ||
            input->GetMouseButtonDown(MouseButton::Left));
}

Engine::Vector3 EditorTouchMode::Position()
{
    // This also rules out a null input for the call below.
    if (!HasInput())
        return {};
    const Engine::Vector2 p = GetInput()->MousePosition();
    return {p.x, p.y, 0.0f};
}

bool EditorTouchMode::IsHoverUI()
{
    if (!HasInput())
        return false;
    const Engine::EventSystem* events = GetEvents();
    return events != nullptr && events->IsPointerOverGameObject(Engine::EventSystem::MOUSE_POINTER_ID);
}

Engine::TouchPhase EditorTouchMode::Phase()
{
    const Engine::Input* input = GetInput();
    // Without any input there is no pointer at all.
    if (input == nullptr)
        return Engine::TouchPhase::Canceled;
    // The press is tested first, so a press and release within one frame reads Began. Both come
    // before movement, which would otherwise hide them.
    if (input->GetMouseButtonDown(MouseButton::Left))
        return Engine::TouchPhase::Began;
    if (input->GetMouseButtonUp(MouseButton::Left))
        return Engine::TouchPhase::Ended;
    const float x = input->GetAxisRaw("Mouse X");
    const float y = input->GetAxisRaw("Mouse Y");
    if (x == 0.0f && y == 0.0f)
        return Engine::TouchPhase::Stationary;
    if (x != 0.0f || y != 0.0f)
        return Engine::TouchPhase::Moved;
    return Engine::TouchPhase::Canceled;
}
} // namespace Utils
