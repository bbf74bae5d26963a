/*
 * Walks a transform along navigation-mesh corners in coroutines that move it one step per frame.
 * The mesh is asked once; then each corner starts a turn and awaits a straight move, and a last
 * awaited turn closes the walk. Positions are written here while rotations run in the tween
 * manager, so both go on at the same time.
 */
#include "Utils/PathUtils.h"

#include "Engine/Clock.h"
#include "Engine/NavMesh.h"
#include "Engine/Quaternion.h"
#include "Engine/Transform.h"
#include "Engine/TweenManager.h"
#include "Engine/Wait.h"
#include "Utils/Vector3Extensions.h"

#include <algorithm>

namespace Utils
{
// Both transforms are held by reference across the suspensions, so they must outlive the walk. The
// corners are fixed at the start, but the final turn reads the target again.
Engine::Task<> PathUtils::MoveTo(Engine::Transform& transform, Engine::Transform& target, SpeedFunction speed)
{
    // Whatever the mesh answers is walked: a target off the mesh still gets the nearest approach.
    const std::vector<Engine::Vector3> corners = CalculatePath(transform, target);
    for (const Engine::Vector3& corner : corners)
    {
        RotateTo(transform, corner, ROTATION_DURATION);
        co_await MoveTo(transform, corner, speed);
    }
    co_await WaitForRotateTo(transform, target.Position() + target.Forward(), ROTATION_DURATION);
}

std::vector<Engine::Vector3> PathUtils::CalculatePath(const Engine::Transform& me,
                                                      const Engine::Transform& target) const
{
    return _mesh.CalculatePath(me.Position(), target.Position());
}

Engine::Task<> PathUtils::MoveTo(Engine::Transform& transform, Engine::Vector3 point, SpeedFunction speed)
{
    // Keeps the height at the start of the move, so corners at other heights neither lift nor sink
    // the walker.
    const Engine::Vector3 goal = Vector3Extensions::WithY(point, transform.Position().y);
    while (true)
    {
        const Engine::Vector3 position = transform.Position();
        // Tested before stepping, so a corner already in reach, like the path's first one at the
        // walker's own position, costs no frame.
        if (Vector3Extensions::ApproximatelyXZ(position, goal, ARRIVAL_THRESHOLD))
        {
            transform.SetPosition(goal);
            co_return;
        }
        // A speed below zero would walk away from the goal forever.
        const float step = std::max(0.0f, speed()) * _clock.Frame().DeltaTime;
        transform.SetPosition(Engine::Vector3::MoveTowards(position, goal, step));
        co_await Engine::NextFrame();
    }
}

void PathUtils::RotateTo(Engine::Transform& transform, Engine::Vector3 point, float duration)
{
    const Engine::Vector3 direction = Vector3Extensions::WithY(point - transform.Position(), 0.0f);
    if (direction.SqrMagnitude() < MIN_SQR_DIRECTION)
        return;
    _tweens.Rotate(transform, Engine::Quaternion::LookRotation(direction), duration);
}

Engine::Task<> PathUtils::WaitForRotateTo(Engine::Transform& transform, Engine::Vector3 point, float duration)
{
    RotateTo(transform, point, duration);
    // Waits the full duration even when RotateTo found no heading and started nothing.
    co_await Engine::Delay(duration);
}
} // namespace Utils
