#pragma once

#include "Engine/Task.h"
#include "Engine/Vector3.h"

#include <functional>
#include <vector>

namespace Engine
{
class Clock;
class NavMesh;
class Transform;
class TweenManager;
} // namespace Engine

namespace Utils
{
// Walking on the level's navigation mesh: corner by corner at a speed read every frame, turning
// towards each corner with a rotation tween while the feet already move. Bound in the level's
// container, since it needs that level's mesh.
class PathUtils
{
public:
    // World units per second, asked again every frame so a boost takes effect mid-walk.
    using SpeedFunction = std::function<float()>;

    // The turn towards each corner and towards the target's facing at the end.
    static constexpr float ROTATION_DURATION = 0.3f;
    // How close on the floor plane counts as arrived; the last bit is snapped.
    static constexpr float ARRIVAL_THRESHOLD = 0.1f;
    // Below this squared length a direction has no heading to turn to.
    static constexpr float MIN_SQR_DIRECTION = 1e-10f;

    PathUtils(const Engine::NavMesh& mesh, Engine::TweenManager& tweens, const Engine::Clock& clock)
        : _mesh(mesh), _tweens(tweens), _clock(clock)
    {
    }

    // Walks every corner of the path to target, then turns to face the target's forward.
    Engine::Task<> MoveTo(Engine::Transform& transform, Engine::Transform& target, SpeedFunction speed);
    // The path's corners from me to target, beginning with me's position.
    std::vector<Engine::Vector3> CalculatePath(const Engine::Transform& me, const Engine::Transform& target) const;
    // A straight move to the point's x and z at the transform's own height, one step per frame.
    Engine::Task<> MoveTo(Engine::Transform& transform, Engine::Vector3 point, SpeedFunction speed);
    // Starts a turn towards the point on the floor plane, by the shortest way; nothing when the
    // point is straight above or below.
    void RotateTo(Engine::Transform& transform, Engine::Vector3 point, float duration);
    // The same turn, finished after duration seconds of game time.
    Engine::Task<> WaitForRotateTo(Engine::Transform& transform, Engine::Vector3 point, float duration);

private:
    const Engine::NavMesh& _mesh;
    Engine::TweenManager& _tweens;
    const Engine::Clock& _clock;
};
} // namespace Utils
