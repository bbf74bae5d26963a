/*
 * Builds navigation meshes from a floor outline, boxes and agent settings, asks them for paths and
 * measures the result with its own plane geometry. Exact corners are mostly not compared. Instead
 * the helpers sample a path densely and check its distance from a box, its length or whether it
 * stays inside an outline, so another valid route still passes. The cases cover detours, heights
 * that do or do not block, points off the mesh, unreachable goals, concave floors and refused
 * input.
 */
#include "Engine/NavMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

using namespace Engine;

namespace
{
using Obstacle = NavMesh::Obstacle;
// Used both to build the meshes and to set the expected clearances, so the two stay in step.
constexpr float RADIUS = 0.5f;

NavMesh::Settings Agent()
{
    NavMesh::Settings settings;
    settings.AgentRadius = RADIUS;
    return settings;
}

// The shop floor: 20 wide (x) and 30 deep (z), centred on the origin.
std::vector<Vector3> ShopFloor() { return NavMesh::Rectangle(-10, -15, 10, 15); }

// Leaves y out, because a path's corners may lie slightly above or below the floor.
float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Distance on the floor plane from a point to the footprint of a box turned about y.
float DistanceToFootprint(Vector3 p, const Obstacle& box)
{
    // Undoing the rotation leaves a test against an axis-aligned rectangle. Each axis then counts
    // only what lies beyond the half size, so a point inside gives 0. For a 12 by 1 box, local (7,
    // 0, 0.2) is 7 - 6 = 1 away.
    const Vector3 local = Quaternion::Inverse(box.Rotation) * (p - box.Center);
    const float dx = std::max(std::fabs(local.x) - box.Size.x * 0.5f, 0.0f);
    const float dz = std::max(std::fabs(local.z) - box.Size.z * 0.5f, 0.0f);
    return std::hypot(dx, dz);
}

// Points every 2 cm along the path, so a segment that cuts a corner is caught between corners.
std::vector<Vector3> Sample(const std::vector<Vector3>& path)
{
    std::vector<Vector3> points;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
    {
        // At least one step, so two equal corners do not lead to a division by zero. The count is
        // rounded down, so steps can be a little longer than 0.02: a length of 0.05 gives 2 steps
        // of 0.025.
        const int steps = std::max(1, static_cast<int>(FlatDistance(path[i], path[i + 1]) / 0.02f));
        for (int s = 0; s <= steps; ++s)
            points.push_back(Vector3::Lerp(path[i], path[i + 1], static_cast<float>(s) / static_cast<float>(steps)));
    }
    // A path of one corner has no segments, but its point must still be measured.
    if (path.size() == 1)
        points.push_back(path[0]);
    return points;
}

// Takes the smallest distance over the samples. An empty path leaves 1e9, which satisfies a lower
// bound, so a clearance check alone does not show that a path exists.
float Clearance(const std::vector<Vector3>& path, const Obstacle& box)
{
    float nearest = 1e9f;
    for (const Vector3& p : Sample(path))
        nearest = std::min(nearest, DistanceToFootprint(p, box));
    return nearest;
}

float Length(const std::vector<Vector3>& path)
{
    float length = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        length += FlatDistance(path[i], path[i + 1]);
    return length;
}

// Counts the edges that a ray from p towards +x crosses; an odd count means inside, whichever way
// the corners run. Comparing z with > on both ends counts a shared corner once and skips edges of
// constant z, which would divide by zero. In the L-shaped floor below, (2, 8) crosses only the
// edge at x = 4 and is inside, while (8, 8) crosses none.
bool InsidePolygon(Vector3 p, const std::vector<Vector3>& polygon)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    {
        const Vector3 a = polygon[i];
        const Vector3 b = polygon[j];
        if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x)
            inside = !inside;
    }
    return inside;
}

void ExpectFlatNear(Vector3 actual, Vector3 expected, float tolerance)
{
    EXPECT_LE(FlatDistance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.z << ") vs (" << expected.x << ", " << expected.z << ")";
}
} // namespace

TEST(NavMesh, APathGoesAroundABoxFromTheStartToTheGoal)
{
    struct Case
    {
        const char* name;
        Obstacle box;
    };
    const Case cases[] = {
        {"a wall across the way", {{0, 1, 0}, {12, 2, 1}, {}}},
        {"the wall turned 30 degrees", {{0, 1, 0}, {12, 2, 1}, Quaternion::Euler(0, 30, 0)}},
        {"a tall block wider than it is deep", {{0, 2, 0}, {8, 4, 6}, Quaternion::Euler(0, -20, 0)}},
    };
    const Vector3 start{0.5f, 0, -8};
    const Vector3 goal{-1, 0, 8};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const NavMesh mesh = NavMesh::Build(ShopFloor(), {c.box}, Agent());
        const std::vector<Vector3> path = mesh.CalculatePath(start, goal);
        // A straight walk has two corners, so three mean at least one turn. It is an ASSERT
        // because front() and back() need a path that is not empty.
        ASSERT_GE(path.size(), 3u);
        ExpectFlatNear(path.front(), start, 1e-3f);
        ExpectFlatNear(path.back(), goal, 1e-3f);
        // Asks for 0.3 instead of the full 0.5, which leaves slack for a mesh built from cells.
        EXPECT_GE(Clearance(path, c.box), 0.6f * RADIUS);
        // Around the box, not around the shop.
        EXPECT_LT(Length(path), FlatDistance(start, goal) + 16.0f);
        for (const Vector3& corner : path)
            EXPECT_NEAR(corner.y, 0.0f, 0.3f);
    }
}

TEST(NavMesh, OnlyBoxesTheAgentCannotStepOverOrWalkUnderBlockTheWay)
{
    struct Case
    {
        const char* name;
        Obstacle box;
        bool blocks;
        float halfDepth; // of the box's shadow on the floor
    };
    // Height decides these cases: the shelf spans y from 1 to 2, the beam from 3 to 4, and the
    // step ends at 0.2. The expectations therefore rely on the default agent height and climb,
    // which Agent() leaves as they are.
    const Case cases[] = {
        {"a box on the floor", {{0, 0.5f, 0}, {10, 1, 1}, {}}, true, 0.5f},
        {"a shelf lower than the agent", {{0, 1.5f, 0}, {10, 1, 1}, {}}, true, 0.5f},
        {"a beam above the agent", {{0, 3.5f, 0}, {10, 1, 1}, {}}, false, 0.5f},
        {"a step within the climb", {{0, 0.1f, 0}, {10, 0.2f, 1}, {}}, false, 0.5f},
        // Standing on an edge, the box's widest part is above the floor and shades sqrt(0.5) each way.
        {"a box tilted onto its edge", {{0, 0.71f, 0}, {10, 1, 1}, Quaternion::Euler(45, 0, 0)}, true, 0.7071f},
    };
    const Vector3 start{0, 0, -5};
    const Vector3 goal{0, 0, 5};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const NavMesh mesh = NavMesh::Build(ShopFloor(), {c.box}, Agent());
        const std::vector<Vector3> path = mesh.CalculatePath(start, goal);
        ExpectFlatNear(path.back(), goal, 1e-3f);
        if (c.blocks)
        {
            EXPECT_GE(path.size(), 3u);
            // DistanceToFootprint takes the half sizes of the box itself, which do not fit one
            // tilted about x. An unturned box with the shadow's depth replaces it; for the tilted
            // case that is 2 * 0.7071 = 1.414.
            const Obstacle shadow{c.box.Center, {c.box.Size.x, 0, 2 * c.halfDepth}, {}};
            EXPECT_GE(Clearance(path, shadow), 0.6f * RADIUS);
        }
        else
        {
            // Just start and goal: the line runs straight over or under the box.
            EXPECT_EQ(path.size(), 2u);
        }
    }
}

TEST(NavMesh, PointsOffTheMeshMoveToTheNearestPointOnIt)
{
    // Taller than the agent reaches, so only a solid block (not its faces) keeps the goal out.
    const Obstacle block{{0, 2, 0}, {4, 4, 4}, {}};
    const NavMesh mesh = NavMesh::Build(ShopFloor(), {block}, Agent());
    struct Case
    {
        const char* name;
        Vector3 start;
        Vector3 goal;
        Vector3 snappedStart; // where the walk begins, within the tolerance below
        // The expected points lie 0.1 beyond the agent radius: -10 + 0.5 + 0.1 = -9.4 at the left
        // edge, 15 - 0.6 = 14.4 at the far one, and 2 + 0.6 = 2.6 at the block's face nearest the
        // goal.
        Vector3 snappedGoal;
    };
    // The mesh keeps the agent radius (and up to two cells) from the floor's edge and the block.
    const Case cases[] = {
        {"start beyond the left edge", {-14, 0, 3}, {5, 0, 3}, {-9.4f, 0, 3}, {5, 0, 3}},
        {"goal beyond the far edge", {5, 0, 3}, {5, 0, 20}, {5, 0, 3}, {5, 0, 14.4f}},
        {"goal inside the block", {-6, 0, 0.5f}, {0, 0, 1.2f}, {-6, 0, 0.5f}, {0, 0, 2.6f}},
        {"start high above the floor", {6, 5, 6}, {-6, 0, -6}, {6, 0, 6}, {-6, 0, -6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<Vector3> path = mesh.CalculatePath(c.start, c.goal);
        ASSERT_FALSE(path.empty());
        ExpectFlatNear(path.front(), c.snappedStart, 0.2f);
        ExpectFlatNear(path.back(), c.snappedGoal, 0.2f);
        EXPECT_GE(Clearance(path, block), 0.6f * RADIUS);
    }
}

TEST(NavMesh, AnUnreachableGoalGivesThePathToTheNearestReachablePoint)
{
    // A wall wider than the shop cuts the floor in two.
    const Obstacle wall{{0, 1, 0}, {30, 2, 1}, {}};
    const NavMesh mesh = NavMesh::Build(ShopFloor(), {wall}, Agent());
    const Vector3 start{3, 0, -6};
    const std::vector<Vector3> path = mesh.CalculatePath(start, {3, 0, 6});
    ASSERT_GE(path.size(), 2u);
    ExpectFlatNear(path.front(), start, 1e-3f);
    // It stops at the wall, on the start's side, facing the goal.
    ExpectFlatNear(path.back(), {3, 0, -1}, 0.25f);
    // The wall's near face is at z = -0.5, so the limit is -0.5 - 0.3 = -0.8. A sample past it
    // would be too close to the wall or through it.
    for (const Vector3& p : Sample(path))
        EXPECT_LT(p.z, -0.5f - 0.6f * RADIUS);
}

TEST(NavMesh, AConcaveFloorIsWalkedAroundItsInnerCorner)
{
    // An L: the straight line between the two arms crosses the missing corner.
    const std::vector<Vector3> corners = {{0, 0, 0}, {10, 0, 0}, {10, 0, 4}, {4, 0, 4}, {4, 0, 10}, {0, 0, 10}};
    std::vector<Vector3> clockwise(corners.rbegin(), corners.rend());
    // Starts the list at index 3, the inner corner (4, 0, 4), and appends the first three corners
    // behind the last.
    std::vector<Vector3> rotated(corners.begin() + 3, corners.end());
    rotated.insert(rotated.end(), corners.begin(), corners.begin() + 3);
    std::vector<Vector3> withMidEdgeCorner = corners;
    withMidEdgeCorner.insert(withMidEdgeCorner.begin() + 1, Vector3{5, 0, 0});
    struct Case
    {
        const char* name;
        std::vector<Vector3> floor;
    };
    // The four lists describe the same L, so order, starting corner and an extra point on a
    // straight edge must not change the outcome. That is also why the samples are tested against
    // corners and not against c.floor.
    const Case cases[] = {
        {"counter-clockwise", corners},
        {"clockwise", clockwise},
        {"starting at the inner corner", rotated},
        {"with a corner in the middle of an edge", withMidEdgeCorner},
    };
    const Vector3 start{8, 0, 2};
    const Vector3 goal{2, 0, 8};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const NavMesh mesh = NavMesh::Build(c.floor, {}, Agent());
        const std::vector<Vector3> path = mesh.CalculatePath(start, goal);
        ASSERT_GE(path.size(), 3u);
        ExpectFlatNear(path.front(), start, 1e-3f);
        ExpectFlatNear(path.back(), goal, 1e-3f);
        for (const Vector3& p : Sample(path))
            ASSERT_TRUE(InsidePolygon(p, corners)) << p.x << ", " << p.z;
    }
}

TEST(NavMesh, AWalkerAtItsGoalGetsJustWhereItStands)
{
    const NavMesh mesh = NavMesh::Build(ShopFloor(), {}, Agent());
    const Vector3 here{2, 0, 3};
    const std::vector<Vector3> path = mesh.CalculatePath(here, here);
    ASSERT_FALSE(path.empty());
    // Accepts a single corner as well as several equal ones.
    for (const Vector3& corner : path)
        ExpectFlatNear(corner, here, 1e-3f);
}

// Input that cannot describe a floor, box or agent gives invalid_argument. The last case is valid
// input that leaves no walkable area, since 0.8 is less than twice the radius, and gives
// runtime_error.
TEST(NavMesh, FloorsAndSettingsThatCannotMakeAMeshAreRefused)
{
    NavMesh::Settings noCells = Agent();
    noCells.CellSize = 0;
    NavMesh::Settings flatAgent = Agent();
    flatAgent.AgentHeight = 0.2f;
    EXPECT_THROW(NavMesh::Build({{0, 0, 0}, {1, 0, 0}}, {}, Agent()), std::invalid_argument);
    // Three corners on one line enclose no area.
    EXPECT_THROW(NavMesh::Build({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, {}, Agent()), std::invalid_argument);
    EXPECT_THROW(NavMesh::Build(ShopFloor(), {}, noCells), std::invalid_argument);
    EXPECT_THROW(NavMesh::Build(ShopFloor(), {}, flatAgent), std::invalid_argument);
    EXPECT_THROW(NavMesh::Build({{0, 0, 0}, {NAN, 0, 0}, {0, 0, 5}}, {}, Agent()), std::invalid_argument);
    EXPECT_THROW(NavMesh::Build(ShopFloor(), {{{INFINITY, 1, 0}, {1, 1, 1}, {}}}, Agent()), std::invalid_argument);
    EXPECT_THROW(NavMesh::Build(NavMesh::Rectangle(0, 0, 1e6f, 10), {}, Agent()), std::invalid_argument);
    // Narrower than the agent: nothing is left once the radius is kept from both edges.
    EXPECT_THROW(NavMesh::Build(NavMesh::Rectangle(0, 0, 0.8f, 10), {}, Agent()), std::runtime_error);
}
