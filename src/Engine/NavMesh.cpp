/*
 * Turns a floor polygon and a set of boxes into a Detour navigation mesh, then answers path
 * queries on it. Build checks its input, triangulates the floor, voxelises it, adds the boxes and
 * narrows the result step by step through Recast: filtered spans, eroded open space, regions,
 * contours, polygons. Each stage reads the one before it, so the order is fixed and an
 * intermediate is freed only after its last reader. CalculatePath moves both ends onto the mesh,
 * finds a corridor of polygons and pulls it straight into corners. The query object points at the
 * mesh, and both live on the heap under one NavMesh.
 */
#include "Engine/NavMesh.h"

#include "Engine/OrientedBox.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{
// A corridor longer than this is cut off by Detour, and CalculatePath then treats it like a
// partial path because its last polygon is not the end's.
constexpr int MAX_PATH_POLYS = 256;
constexpr int MAX_CORNERS = 256;
// When a search runs out of nodes, Detour returns the best path found so far instead of failing.
constexpr int MAX_SEARCH_NODES = 2048;
// Detour accepts at most six vertices per polygon, so a larger value would make
// dtCreateNavMeshData fail.
constexpr int MAX_VERTS_PER_POLY = 6;
// Keeps a mistyped floor or cell size from asking for gigabytes of cells.
constexpr int MAX_GRID_CELLS = 4096;

// The free function is a template argument, so the deleter has no state and the pointers stay as
// small as raw ones. T may differ from the owned type: dtFree takes void*, which the tile's bytes
// convert to.
template <typename T, void (*Free)(T*)> struct FreeWith
{
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, FreeWith<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, FreeWith<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, FreeWith<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, FreeWith<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, FreeWith<rcPolyMeshDetail, rcFreePolyMeshDetail>>;
using TileDataPtr = std::unique_ptr<unsigned char, FreeWith<void, dtFree>>;

// Keeps Recast's last error so a failed step can say why.
class BuildContext : public rcContext
{
public:
    // Passing true turns logging on; without it Recast would not call doLog and LastError would
    // stay empty.
    BuildContext() : rcContext(true) {}
    std::string LastError;

protected:
    // Each error overwrites the one before it. The length is clamped because a negative one would
    // become a huge size_t.
    void doLog(const rcLogCategory category, const char* message, const int length) override
    {
        if (category == RC_LOG_ERROR)
            LastError.assign(message, static_cast<std::size_t>(std::max(length, 0)));
    }
};

// Turns a failed step into an exception. The log text is added only when there is some, since the
// Detour steps are not given the context and write nothing to it.
void Check(bool ok, const char* step, const BuildContext& ctx)
{
    if (!ok)
        throw std::runtime_error(std::string("NavMesh: ") + step + " failed" +
                                 (ctx.LastError.empty() ? "" : ": " + ctx.LastError));
}

// The Recast and Detour allocators report failure with null, so this runs before the result is
// dereferenced or handed an init call.
template <typename T> T* Allocated(T* p)
{
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

// Twice the signed area of the triangle a, b, c on the floor plane (x, z).
float Cross(Vector3 a, Vector3 b, Vector3 c) { return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x); }

// Splits a simple polygon into triangles by cutting ears off; collinear corners are dropped.
std::vector<int> Triangulate(std::vector<Vector3> points)
{
    // The shoelace sum gives twice the area, and its sign gives the winding. The square (0,0),
    // (10,0), (10,10), (0,10) sums to 0 + 100 + 100 + 0 = 200, which is counter-clockwise; the
    // reverse order gives -200.
    float twiceArea = 0.0f;
    float extent = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Vector3 a = points[i];
        const Vector3 b = points[(i + 1) % points.size()];
        twiceArea += a.x * b.z - b.x * a.z;
        extent = std::max({extent, std::fabs(a.x), std::fabs(a.z)});
    }
    // Cross products are areas, so the tolerance grows with the square of the largest coordinate:
    // with corners up to 50 it is 0.0025, and it never drops below 1e-6.
    const float epsilon = 1e-6f * std::max(extent * extent, 1.0f);
    if (std::fabs(twiceArea) <= epsilon)
        throw std::invalid_argument("NavMesh::Build: the floor polygon has no area");

    // The ring holds indices, so reversing it or removing from it leaves the points alone and the
    // triangles still refer to the caller's corner order, which Build relies on for its vertex
    // array.
    std::vector<int> ring(points.size());
    std::iota(ring.begin(), ring.end(), 0);
    // Work counter-clockwise on (x, z) so that ears have a positive cross product.
    if (twiceArea < 0.0f)
        std::reverse(ring.begin(), ring.end());

    std::vector<int> triangles;
    // Each pass removes exactly one corner or throws, so the loop ends. The square's ring 0 1 2 3
    // yields {3, 0, 1}, leaving 1 2 3, and then {3, 1, 2}.
    while (ring.size() >= 3)
    {
        const std::size_t m = ring.size();
        bool cut = false;
        for (std::size_t i = 0; i < m && !cut; ++i)
        {
            const int a = ring[(i + m - 1) % m];
            const int b = ring[i];
            const int c = ring[(i + 1) % m];
            const float turn = Cross(points[a], points[b], points[c]);
            // A corner on a straight line, or one repeating its neighbour, spans no area, so it
            // goes without a triangle. This can expose a usable ear at the next pass.
            if (std::fabs(turn) <= epsilon)
            {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                cut = true;
                break;
            }
            // A negative turn is a reflex corner, and the triangle across it would lie outside the
            // polygon.
            if (turn < 0.0f)
                continue;
            bool ear = true;
            // An ear must hold no other remaining corner. Points exactly on an edge count as
            // inside, because a cut there would touch another part of the outline.
            for (const int j : ring)
            {
                if (j == a || j == b || j == c)
                    continue;
                const Vector3 p = points[j];
                if (Cross(points[a], points[b], p) >= 0.0f && Cross(points[b], points[c], p) >= 0.0f &&
                    Cross(points[c], points[a], p) >= 0.0f)
                {
                    ear = false;
                    break;
                }
            }
            if (!ear)
                continue;
            triangles.insert(triangles.end(), {a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        // A simple polygon has an ear as long as three corners remain, so a full round without a
        // cut means the outline is not simple.
        if (!cut)
            throw std::invalid_argument("NavMesh::Build: the floor polygon crosses itself");
    }
    return triangles;
}

// Fills every column of cells whose centre lies under the box from where the box starts to where
// it ends, so a box is solid however it is turned (its faces alone would leave it hollow). Added
// after the floor: a box span that swallows a floor span stays unwalkable unless its top is
// within the agent's climb, which makes a low step walkable.
void AddSolidBox(rcContext& ctx, rcHeightfield& solid, const NavMesh::Obstacle& box, int walkableClimb)
{
    // OrientedBox works with half extents while an obstacle stores its full size.
    const OrientedBox shape{box.Center, box.Size * 0.5f, box.Rotation};
    float minX = box.Center.x;
    float maxX = box.Center.x;
    float minZ = box.Center.z;
    float maxZ = box.Center.z;
    // The three low bits of the counter choose the sign on each axis: corner 5 is +x, -y, +z. The
    // turned corners give the box's bounds on the floor plane, which limit the columns to test.
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3 local{(corner & 1) != 0 ? 0.5f : -0.5f, (corner & 2) != 0 ? 0.5f : -0.5f,
                            (corner & 4) != 0 ? 0.5f : -0.5f};
        const Vector3 p = box.Center + box.Rotation.Normalized() * Vector3::Scale(local, box.Size);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    const float cs = solid.cs;
    const float ch = solid.ch;
    // Clamped as floats first: a box far off the floor must not overflow the cast.
    auto cell = [cs](float v, float origin, int count)
    { return static_cast<int>(std::clamp(std::floor((v - origin) / cs), 0.0f, static_cast<float>(count - 1))); };
    // A box beside the grid has to leave here, since the clamping in cell would otherwise move it
    // onto the border columns.
    if (maxX < solid.bmin[0] || minX > solid.bmax[0] || maxZ < solid.bmin[2] || minZ > solid.bmax[2])
        return;
    const int x0 = cell(minX, solid.bmin[0], solid.width);
    const int x1 = cell(maxX, solid.bmin[0], solid.width);
    const int z0 = cell(minZ, solid.bmin[2], solid.height);
    const int z1 = cell(maxZ, solid.bmin[2], solid.height);
    for (int z = z0; z <= z1; ++z)
    {
        for (int x = x0; x <= x1; ++x)
        {
            // With the origin at y = 0 and the direction straight up, Enter and Exit are world
            // heights.
            const Vector3 column{solid.bmin[0] + (static_cast<float>(x) + 0.5f) * cs, 0.0f,
                                 solid.bmin[2] + (static_cast<float>(z) + 0.5f) * cs};
            const auto span = shape.IntersectLine(column, Vector3::Up());
            // Bounds are wider than a turned box's footprint, so some columns miss it. Boxes
            // wholly below or above the grid add nothing either.
            if (!span || span->Exit < solid.bmin[1] || span->Enter > solid.bmax[1])
                continue;
            const float top = std::min(span->Exit, solid.bmax[1]) - solid.bmin[1];
            const float bottom = std::max(span->Enter, solid.bmin[1]) - solid.bmin[1];
            // The bottom rounds down and the top up, and at least one cell is filled, so a flat
            // box still counts. With a cell height of 0.1 and the grid starting at -0.05, a box
            // from 0 to 1 gives 0.5 and 10.5, hence cells 0 to 11.
            const int smin = std::clamp(static_cast<int>(std::floor(bottom / ch)), 0, RC_SPAN_MAX_HEIGHT);
            const int smax = std::clamp(static_cast<int>(std::ceil(top / ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
            rcAddSpan(&ctx, solid, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                      RC_NULL_AREA, walkableClimb);
        }
    }
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Runs before anything else in Build, which reads floor[0], divides by the cell sizes and casts
// the quotients to int.
void Validate(const std::vector<Vector3>& floor, const std::vector<NavMesh::Obstacle>& obstacles,
              const NavMesh::Settings& s)
{
    if (floor.size() < 3)
        throw std::invalid_argument("NavMesh::Build: the floor needs at least 3 corners, got " +
                                    std::to_string(floor.size()));
    for (std::size_t i = 0; i < floor.size(); ++i)
        if (!Finite(floor[i]))
            throw std::invalid_argument("NavMesh::Build: floor corner " + std::to_string(i) + " is not a finite point");
    for (std::size_t i = 0; i < obstacles.size(); ++i)
        if (!Finite(obstacles[i].Center) || !Finite(obstacles[i].Size))
            throw std::invalid_argument("NavMesh::Build: obstacle " + std::to_string(i) + " is not a finite box");
    // The comparisons are written negated so that NaN, for which each comparison is false, is
    // refused as well.
    if (!(s.CellSize > 0.0f) || !(s.CellHeight > 0.0f))
        throw std::invalid_argument("NavMesh::Build: cell size and cell height must be positive");
    if (!(s.AgentHeight >= 3.0f * s.CellHeight))
        throw std::invalid_argument("NavMesh::Build: the agent must be at least three cell heights tall");
    if (!(s.AgentRadius >= 0.0f) || !(s.AgentMaxClimb >= 0.0f))
        throw std::invalid_argument("NavMesh::Build: agent radius and climb must not be negative");
    if (s.AgentRadius / s.CellSize >= 254.0f)
        throw std::invalid_argument("NavMesh::Build: the agent radius is too many cells wide");
}

// The polygon nearest to a point: first close by, then anywhere on the mesh.
bool FindNearest(const dtNavMeshQuery& query, const dtQueryFilter& filter, const float* point, float agentHeight,
                 Vector3 boundsMin, Vector3 boundsMax, dtPolyRef& ref, float* nearest)
{
    // These are half extents: one unit sideways and the agent's height up and down. Detour reports
    // success even when the box holds no polygon, so the reference is tested too.
    const float close[3] = {1.0f, agentHeight, 1.0f};
    ref = 0;
    if (dtStatusSucceed(query.findNearestPoly(point, close, &filter, &ref, nearest)) && ref != 0)
        return true;
    const float lo[3] = {boundsMin.x, boundsMin.y, boundsMin.z};
    const float hi[3] = {boundsMax.x, boundsMax.y, boundsMax.z};
    float wide[3];
    // Reaching past the farther bound on each axis makes the box cover the whole mesh. For bounds
    // 0 to 10 and a point at 15, the reach is max(15, 5) + 1 = 16, which covers -1 to 31.
    for (int i = 0; i < 3; ++i)
        wide[i] = std::max(std::fabs(point[i] - lo[i]), std::fabs(point[i] - hi[i])) + 1.0f;
    ref = 0;
    return dtStatusSucceed(query.findNearestPoly(point, wide, &filter, &ref, nearest)) && ref != 0;
}
} // namespace

void NavMesh::NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

// Moving hands over the heap objects without changing their addresses, so the query's pointer to
// the mesh stays valid. A moved-from NavMesh has neither: its paths are just {start} and its
// polygon count is 0.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
// Members are destroyed in reverse order of declaration, so the query goes before the mesh it
// points at.
NavMesh::~NavMesh() = default;

// With min below max the corners run counter-clockwise on (x, z). Swapped bounds only flip the
// winding, which Triangulate accepts, but equal ones leave no area and make Build throw.
std::vector<Vector3> NavMesh::Rectangle(float minX, float minZ, float maxX, float maxZ)
{
    return {{minX, 0.0f, minZ}, {maxX, 0.0f, minZ}, {maxX, 0.0f, maxZ}, {minX, 0.0f, maxZ}};
}

NavMesh NavMesh::Build(const std::vector<Vector3>& floor, const std::vector<Obstacle>& obstacles,
                       const Settings& settings)
{
    Validate(floor, obstacles, settings);

    // Corner heights are ignored: the floor is flattened to y = 0. One vertex per corner in the
    // same order keeps Triangulate's indices valid.
    std::vector<float> verts;
    for (const Vector3& p : floor)
        verts.insert(verts.end(), {p.x, 0.0f, p.z});
    const std::vector<int> tris = Triangulate(floor);
    // The floor is marked walkable directly instead of by slope, so the winding of the triangles
    // has no effect here.
    const std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);

    const float cs = settings.CellSize;
    const float ch = settings.CellHeight;
    // Rounding goes against the agent: height and radius up, climb down. The default settings give
    // 20 cells of height, 4 of climb and 4 of radius.
    const int walkableHeight = static_cast<int>(std::ceil(settings.AgentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(settings.AgentMaxClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(settings.AgentRadius / cs));

    // The grid spans the floor; the floor sits in the middle of the lowest cell, and what is
    // higher than the agent can reach is cut off (it cannot block the way).
    float bmin[3] = {floor[0].x, -0.5f * ch, floor[0].z};
    float bmax[3] = {floor[0].x, settings.AgentHeight + 2.0f * ch, floor[0].z};
    for (const Vector3& p : floor)
    {
        bmin[0] = std::min(bmin[0], p.x);
        bmin[2] = std::min(bmin[2], p.z);
        bmax[0] = std::max(bmax[0], p.x);
        bmax[2] = std::max(bmax[2], p.z);
    }
    // Checked before the grid size is computed and memory is taken. With the default cell size of
    // 0.125 the limit is a floor 512 units across.
    if ((bmax[0] - bmin[0]) / cs > MAX_GRID_CELLS || (bmax[2] - bmin[2]) / cs > MAX_GRID_CELLS)
        throw std::invalid_argument("NavMesh::Build: the floor is more than " + std::to_string(MAX_GRID_CELLS) +
                                    " cells across; use larger cells");
    int width = 0;
    int height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);

    BuildContext ctx;
    HeightfieldPtr solid(Allocated(rcAllocHeightfield()));
    Check(rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, cs, ch), "rcCreateHeightfield", ctx);
    Check(rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                               static_cast<int>(areas.size()), *solid, walkableClimb),
          "rcRasterizeTriangles", ctx);
    for (const Obstacle& box : obstacles)
        AddSolidBox(ctx, *solid, box, walkableClimb);
    // The first filter can make spans walkable again, such as low steps, so it runs before the two
    // that take walkability away at ledges and under low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

    // The compact form describes the open space above the spans, and later stages read only that,
    // so the solid grid can go.
    CompactPtr compact(Allocated(rcAllocCompactHeightfield()));
    Check(rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *compact), "rcBuildCompactHeightfield",
          ctx);
    solid.reset();
    // Shrinking the walkable area by the radius here is what lets a path treat the agent as a
    // point.
    if (walkableRadius > 0)
        Check(rcErodeWalkableArea(&ctx, walkableRadius, *compact), "rcErodeWalkableArea", ctx);
    // The region step grows its regions from this distance field and fails to work without it.
    Check(rcBuildDistanceField(&ctx, *compact), "rcBuildDistanceField", ctx);
    // Isolated islands smaller than 8 x 8 cells are dropped; regions under 20 x 20 cells merge into
    // their neighbours.
    Check(rcBuildRegions(&ctx, *compact, 0, 8 * 8, 20 * 20), "rcBuildRegions", ctx);

    ContoursPtr contours(Allocated(rcAllocContourSet()));
    // Long wall edges are split at about 12 units, which is 96 cells at the default cell size.
    const int maxEdgeLength = static_cast<int>(12.0f / cs);
    Check(rcBuildContours(&ctx, *compact, 1.3f, maxEdgeLength, *contours, RC_CONTOUR_TESS_WALL_EDGES),
          "rcBuildContours", ctx);
    PolyMeshPtr polys(Allocated(rcAllocPolyMesh()));
    Check(rcBuildPolyMesh(&ctx, *contours, MAX_VERTS_PER_POLY, *polys), "rcBuildPolyMesh", ctx);
    contours.reset();
    // Detour refuses to build data from an empty mesh, so this case gets its own message first.
    if (polys->npolys == 0)
        throw std::runtime_error("NavMesh: nothing is walkable once the agent radius is kept from walls and edges");
    DetailPtr detail(Allocated(rcAllocPolyMeshDetail()));
    // Heights are sampled from the compact field every six cells, so it must outlive this call.
    Check(rcBuildPolyMeshDetail(&ctx, *polys, *compact, 6.0f * cs, ch, *detail), "rcBuildPolyMeshDetail", ctx);
    compact.reset();

    // Detour's default filter only walks polygons with a flag set.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params;
    // Zeroing leaves the optional parts, such as off-mesh connections, absent.
    std::memset(&params, 0, sizeof(params));
    // The parameters only borrow these arrays, so polys and detail must stay alive until
    // dtCreateNavMeshData has copied them into the tile.
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent's measures in world units, not in the cell counts used above.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.AgentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* rawData = nullptr;
    int dataSize = 0;
    Check(dtCreateNavMeshData(&params, &rawData, &dataSize), "dtCreateNavMeshData", ctx);
    TileDataPtr data(rawData);

    NavMesh mesh;
    mesh._mesh.reset(Allocated(dtAllocNavMesh()));
    // With DT_TILE_FREE_DATA the mesh frees the tile, but only once init has taken it.
    Check(dtStatusSucceed(mesh._mesh->init(data.get(), dataSize, DT_TILE_FREE_DATA)), "dtNavMesh::init", ctx);
    // The mesh owns the tile from here on; keeping it in data as well would free it twice.
    data.release();
    mesh._query.reset(Allocated(dtAllocNavMeshQuery()));
    Check(dtStatusSucceed(mesh._query->init(mesh._mesh.get(), MAX_SEARCH_NODES)), "dtNavMeshQuery::init", ctx);
    // FindNearest sizes its wide search from these bounds.
    mesh._boundsMin = {polys->bmin[0], polys->bmin[1], polys->bmin[2]};
    mesh._boundsMax = {polys->bmax[0], polys->bmax[1], polys->bmax[2]};
    mesh._agentHeight = settings.AgentHeight;
    return mesh;
}

// Each early return gives just {start}: with no query, when either end finds no polygon, or when a
// Detour step fails.
std::vector<Vector3> NavMesh::CalculatePath(Vector3 start, Vector3 end) const
{
    std::vector<Vector3> corners{start};
    if (!_query)
        return corners;

    const dtQueryFilter filter;
    const float startPoint[3] = {start.x, start.y, start.z};
    const float endPoint[3] = {end.x, end.y, end.z};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float from[3];
    float to[3];
    if (!FindNearest(*_query, filter, startPoint, _agentHeight, _boundsMin, _boundsMax, startRef, from) ||
        !FindNearest(*_query, filter, endPoint, _agentHeight, _boundsMin, _boundsMax, endRef, to))
        return corners;

    std::array<dtPolyRef, MAX_PATH_POLYS> path{};
    int pathCount = 0;
    // An unreachable end is not a failure for Detour: it returns success with a corridor to the
    // polygon closest to the goal.
    const dtStatus found =
        _query->findPath(startRef, endRef, from, to, &filter, path.data(), &pathCount, MAX_PATH_POLYS);
    if (dtStatusFailed(found) || pathCount == 0)
        return corners;
    // A partial path stops short of the end's polygon: aim at the nearest point of the last one.
    if (path[static_cast<std::size_t>(pathCount - 1)] != endRef)
    {
        float clamped[3];
        if (dtStatusFailed(
                _query->closestPointOnPoly(path[static_cast<std::size_t>(pathCount - 1)], to, clamped, nullptr)))
            return corners;
        rcVcopy(to, clamped);
    }

    std::array<float, MAX_CORNERS * 3> points{};
    std::array<unsigned char, MAX_CORNERS> flags{};
    std::array<dtPolyRef, MAX_CORNERS> refs{};
    int count = 0;
    // Pulls the corridor tight so that only the turning points remain. The flags and polygon
    // references are not used afterwards.
    const dtStatus straight = _query->findStraightPath(from, to, path.data(), pathCount, points.data(), flags.data(),
                                                       refs.data(), &count, MAX_CORNERS);
    if (dtStatusFailed(straight) || count == 0)
        return corners;

    // Drops the fallback start, so a found path begins at the start's position on the mesh.
    corners.clear();
    corners.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const float* p = &points[static_cast<std::size_t>(i) * 3];
        corners.emplace_back(p[0], p[1], p[2]);
    }
    return corners;
}

int NavMesh::PolygonCount() const
{
    if (!_mesh)
        return 0;
    // Build makes a single tile, which sits at index 0. The cast selects the const overload of
    // getTile, the one open to callers.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*_mesh).getTile(0);
    return tile != nullptr && tile->header != nullptr ? tile->header->polyCount : 0;
}
} // namespace Engine
