#pragma once

#include "Engine/PrimitiveType.h"
#include "Engine/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine::Backend
{
struct MeshVertex
{
    Vector3 Position;
    Vector3 Normal;
};

// Triangles of a primitive shape at size one: each triangle's corners turn so that
// Cross(b - a, c - a) points out of the shape (its normal side for a Quad or Plane).
struct MeshData
{
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint16_t> Indices;
};

// Builds the low-poly meshes of the primitive shapes; the renderer builds each once.
class PrimitiveMesh
{
public:
    // Sides of the round shapes: enough to read as round from the shop camera, cheap in software.
    static constexpr int SEGMENTS = 12;
    // Rings from pole to pole of a sphere (each half of a capsule gets half of them).
    static constexpr int RINGS = 8;

    // What shapes a few pixels across are drawn with: as round at that size, a third of the
    // triangles, and llvmpipe pays for each triangle over every block of pixels it touches.
    static constexpr int COARSE_SEGMENTS = 8;
    static constexpr int COARSE_RINGS = 4;

    static MeshData Build(PrimitiveType type);
    // With other numbers of sides and rings (at least 3 and 2).
    static MeshData Build(PrimitiveType type, int segments, int rings);
};
} // namespace Engine::Backend
