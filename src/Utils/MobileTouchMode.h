#pragma once

#include "Engine/UI/RaycastResult.h"
#include "Utils/ITouchMode.h"

#include <vector>

namespace Engine
{
class EventSystem;
class Input;
} // namespace Engine

namespace Utils
{
// The touch screen: only the first finger counts, and it is over a screen element only in the
// frame it lands, so a drag that starts on the store stays on the store.
class MobileTouchMode final : public ITouchMode
{
public:
    // Reads Engine::Input::Current() and Engine::EventSystem::Current() at every query.
    MobileTouchMode() = default;
    // Reads the given ones; both must outlive the mode.
    MobileTouchMode(Engine::Input& input, Engine::EventSystem& events) : _input(&input), _events(&events) {}

    bool HasInput() override;
    Engine::Vector3 Position() override;
    bool IsHoverUI() override;
    Engine::TouchPhase Phase() override;

private:
    Engine::Input* GetInput() const;
    Engine::EventSystem* GetEvents() const;

    Engine::Input* _input = nullptr;
    Engine::EventSystem* _events = nullptr;
    // Reused by every query, so asking allocates nothing once it has grown.
    std::vector<Engine::RaycastResult> _raycastResults;
};
} // namespace Utils
