/*
 * Walks a unit to a target along the level's paths, playing the walk animation on the way and the
 * idle one after it. Inject and SetSpeed must both come before MoveTo, which throws otherwise.
 */
#include "Core/Level/UnitView.h"

#include "Engine/Animator.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Utils/AnimatorExtensions.h"

#include <stdexcept>

namespace Core::Level
{
void UnitView::Awake() { _animator = Owner().GetComponentInChildren<Engine::Animator>(true); }

void UnitView::Inject(Engine::Container& container) { _paths = &container.Resolve<Utils::PathUtils>(); }

Engine::Task<> UnitView::MoveTo(Engine::Transform& target)
{
    if (_paths == nullptr || !_speed)
        throw std::logic_error("UnitView '" + Owner().Name() + "': a walk needs the level's paths and a speed");
    // The animator is optional: without one the unit still moves, just with no animation change.
    if (_animator != nullptr)
        Utils::AnimatorExtensions::Walk(*_animator);
    // Through the view, so a speed given mid-walk applies at once too.
    co_await _paths->MoveTo(GetTransform(), target, [this] { return _speed(); });
    if (_animator != nullptr)
        Utils::AnimatorExtensions::Idle(*_animator);
}
} // namespace Core::Level
