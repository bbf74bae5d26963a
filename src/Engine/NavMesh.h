#pragma once

#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"

#include <memory>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace Engine
{
// A navigation mesh over a flat floor on y = 0 with box obstacles standing on it, and the path
// queries walkers use. Built once per level; the built mesh keeps no link to its inputs.
class NavMesh
{
public:
    // A box to walk around; it blocks the floor where it is lower than the agent is tall.
    struct Obstacle
    {
        Vector3 Center{};
        Vector3 Size = Vector3::One();
        Quaternion Rotation{};
    };

    // The agent and the voxel grid the mesh is sampled on.
    struct Settings
    {
        float AgentRadius = 0.5f;   // the mesh keeps this far from walls and floor edges
        float AgentHeight = 2.0f;   // a box starting higher than this does not block
        float AgentMaxClimb = 0.4f; // a box no taller than this is a step, not an obstacle
        float CellSize = 0.125f;    // finer cells follow walls more closely but build slower
        float CellHeight = 0.1f;
    };

    // The floor is a simple polygon (either winding, convex or not) given by its corners' x and z.
    // Throws std::invalid_argument for a floor or settings that cannot make a mesh, and
    // std::runtime_error when nothing walkable is left (a floor narrower than the agent).
    static NavMesh Build(const std::vector<Vector3>& floor, const std::vector<Obstacle>& obstacles,
                         const Settings& settings);
    // The corners of an axis-aligned floor rectangle.
    static std::vector<Vector3> Rectangle(float minX, float minZ, float maxX, float maxZ);

    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    ~NavMesh();

    // The corners to walk from start to end, the first being the start itself. A point off the
    // mesh (outside the floor, inside an obstacle, too close to a wall) is first moved to the
    // nearest point on the mesh. When the end cannot be reached, the path leads to the reachable
    // point nearest to it; a start that cannot be placed on the mesh at all gives just {start}.
    // Corner heights are the mesh's, within a cell height or two of the floor.
    std::vector<Vector3> CalculatePath(Vector3 start, Vector3 end) const;

    int PolygonCount() const;

private:
    struct NavMeshDeleter
    {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter
    {
        void operator()(dtNavMeshQuery* query) const;
    };

    NavMesh() = default;

    std::unique_ptr<dtNavMesh, NavMeshDeleter> _mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    Vector3 _boundsMin{};
    Vector3 _boundsMax{};
    float _agentHeight = 0.0f;
};
} // namespace Engine
