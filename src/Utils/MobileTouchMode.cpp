/*
 * Answers every query from touch 0 of the current frame, using the input given at construction or
 * else the current one. HasInput guards each access to that touch.
 */
#include "Utils/MobileTouchMode.h"

#include "Engine/Input/Input.h"
#include "Engine/UI/EventSystem.h"

namespace Utils
{
Engine::Input* MobileTouchMode::GetInput() const { return _input != nullptr ? _input : Engine::Input::Current(); }

Engine::EventSystem* MobileTouchMode::GetEvents() const
{
    return _events != nullptr ? _events : Engine::EventSystem::Current();
}

bool MobileTouchMode::HasInput()
{
    const Engine::Input* input = GetInput();
    return input != nullptr && input->TouchCount() != 0;
}

Engine::Vector3 MobileTouchMode::Position()
{
    // With no touches there is no touch 0 to read.
    if (!HasInput())
        return {};
    const Engine::Vector2 p = GetInput()->GetTouch(0).Position;
    return {p.x, p.y, 0.0f};
}

Engine::TouchPhase MobileTouchMode::Phase()
{
    if (!HasInput())
        return Engine::TouchPhase::Canceled;
    return GetInput()->GetTouch(0).Phase;
}

bool MobileTouchMode::IsHoverUI()
{
    // After the landing frame the answer is false even while the finger rests on an element, so a
    // caller must ask during Began.
    if (!HasInput() || Phase() != Engine::TouchPhase::Began)
        return false;
    const Engine::EventSystem* events = GetEvents();
    if (events == nullptr)
        return false;
    const Engine::Vector2 p = GetInput()->GetTouch(0).Position;
    events->Raycast(p, _raycastResults);
    return !_raycastResults.empty();
}
} // namespace Utils
