/*
 * Turns the floor corners and obstacle boxes of a scene file into a navigation mesh while the
 * component is being read. Register's reader checks both lists through the two helpers and passes
 * them to Build, which stores the mesh that Mesh later hands out. Build may also be called
 * directly, and Mesh throws until one build has succeeded.
 */
#include "Core/Level/NavigationFloor.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/SceneFileError.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Core::Level
{
namespace
{
std::vector<Engine::Vector3> ReadFloor(Engine::ComponentParams& params)
{
    const nlohmann::json* corners = params.Raw("floor");
    // The tests run left to right, so the size is asked only of an existing array. The loop below
    // dereferences corners and so relies on Fail not returning.
    if (corners == nullptr || !corners->is_array() || corners->size() < 3)
        params.Fail("floor", "expected an array of three or more corners [x, z]");
    std::vector<Engine::Vector3> floor;
    for (std::size_t i = 0; i < corners->size(); ++i)
    {
        const nlohmann::json& corner = (*corners)[i];
        // Exactly two numbers are accepted, so [1, 2, 3] is refused. The error is thrown directly
        // because its path includes the corner's index, where Fail would name only "floor".
        if (!corner.is_array() || corner.size() != 2 || !corner[0].is_number() || !corner[1].is_number())
            throw Engine::SceneFileError(params.File(), Engine::JsonFields::Join(params.KeyPath("floor"), i),
                                         "expected a corner [x, z]");
        // The second number of a corner is z, not y: [3, 4] becomes (3, 0, 4), so the floor is
        // flat at height 0.
        floor.push_back({corner[0].get<float>(), 0.0f, corner[1].get<float>()});
    }
    return floor;
}

std::vector<Engine::NavMesh::Obstacle> ReadObstacles(Engine::ComponentParams& params)
{
    std::vector<Engine::NavMesh::Obstacle> obstacles;
    const nlohmann::json* boxes = params.Raw("obstacles");
    // Obstacles are optional: a missing key means an empty list, while a value that is not an
    // array is an error.
    if (boxes == nullptr)
        return obstacles;
    if (!boxes->is_array())
        params.Fail("obstacles", "expected an array of boxes");
    for (std::size_t i = 0; i < boxes->size(); ++i)
    {
        Engine::JsonFields box((*boxes)[i], params.File(), Engine::JsonFields::Join(params.KeyPath("obstacles"), i));
        Engine::NavMesh::Obstacle obstacle;
        obstacle.Center = box.Require<Engine::Vector3>("center");
        obstacle.Size = box.Require<Engine::Vector3>("size");
        // Written as a negated "greater than" so that NaN is refused too, since every comparison
        // with NaN is false.
        if (!(obstacle.Size.x > 0.0f && obstacle.Size.y > 0.0f && obstacle.Size.z > 0.0f))
            box.Fail("size", "expected three sizes above 0");
        obstacle.Rotation = Engine::Quaternion::Euler(box.Get<Engine::Vector3>("rotation", Engine::Vector3::Zero()));
        // Must follow the last read, the optional "rotation" included, or a key that is used would
        // count as unread.
        box.CheckAllRead();
        obstacles.push_back(obstacle);
    }
    return obstacles;
}
} // namespace

void NavigationFloor::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<NavigationFloor>("NavigationFloor",
                                       [](NavigationFloor& floor, Engine::ComponentParams& params)
                                       {
                                           Engine::NavMesh::Settings settings;
                                           settings.AgentRadius = params.GetFloat("agentRadius", 0.5f, 0.05f, 5.0f);
                                           // C++ does not fix the order in which the two readers
                                           // run, so when both lists are wrong either one may be
                                           // reported.
                                           floor.Build(ReadFloor(params), ReadObstacles(params), settings);
                                       });
}

void NavigationFloor::Build(const std::vector<Engine::Vector3>& floor,
                            const std::vector<Engine::NavMesh::Obstacle>& obstacles,
                            const Engine::NavMesh::Settings& settings)
{
    // The new mesh is complete before it is assigned, so a build that throws leaves the earlier
    // one in place. A successful build destroys the earlier mesh, and references obtained from
    // Mesh then dangle.
    _mesh = std::make_unique<Engine::NavMesh>(Engine::NavMesh::Build(floor, obstacles, settings));
}

const Engine::NavMesh& NavigationFloor::Mesh() const
{
    if (_mesh == nullptr)
        throw std::logic_error("NavigationFloor '" + Owner().Name() + "': the floor has no mesh yet");
    return *_mesh;
}
} // namespace Core::Level
