#include "Engine/Backend/PrimitiveMesh.h"
#include "Engine/Mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

using namespace Engine;
using namespace Engine::Backend;

namespace
{
constexpr float S = PrimitiveMesh::SEGMENTS;

Vector3 Corner(const MeshData& mesh, std::size_t triangle, int k)
{
    return mesh.Vertices[mesh.Indices[triangle * 3 + static_cast<std::size_t>(k)]].Position;
}

Vector3 FaceCross(const MeshData& mesh, std::size_t t)
{
    const Vector3 a = Corner(mesh, t, 0);
    return Vector3::Cross(Corner(mesh, t, 1) - a, Corner(mesh, t, 2) - a);
}

// By the divergence theorem: positive and equal to the solid's volume only when the surface is
// closed and every triangle faces out.
float SignedVolume(const MeshData& mesh)
{
    float volume = 0.0f;
    for (std::size_t t = 0; t < mesh.Indices.size() / 3; ++t)
        volume += Vector3::Dot(Corner(mesh, t, 0), Vector3::Cross(Corner(mesh, t, 1), Corner(mesh, t, 2))) / 6.0f;
    return volume;
}
} // namespace

// The meshes the renderer draws: the usual ones and the coarse ones for shapes a few pixels across.
struct Detail
{
    int Segments;
    int Rings;
};
constexpr Detail DETAILS[] = {{PrimitiveMesh::SEGMENTS, PrimitiveMesh::RINGS},
                              {PrimitiveMesh::COARSE_SEGMENTS, PrimitiveMesh::COARSE_RINGS}};

TEST(PrimitiveMesh, EveryShapeIsWellFormedAndFillsItsUnitBox)
{
    for (std::size_t i = 0; i < PRIMITIVE_TYPE_COUNT * std::size(DETAILS); ++i)
    {
        const auto type = static_cast<PrimitiveType>(i % PRIMITIVE_TYPE_COUNT);
        const Detail detail = DETAILS[i / PRIMITIVE_TYPE_COUNT];
        SCOPED_TRACE(std::string(PrimitiveTypeName(type)) + " with " + std::to_string(detail.Segments) + " sides");
        const MeshData mesh = PrimitiveMesh::Build(type, detail.Segments, detail.Rings);
        ASSERT_FALSE(mesh.Indices.empty());
        ASSERT_EQ(mesh.Indices.size() % 3, 0u);
        for (std::uint16_t index : mesh.Indices)
            ASSERT_LT(index, mesh.Vertices.size());

        Vector3 low{1e9f, 1e9f, 1e9f};
        Vector3 high{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : mesh.Vertices)
        {
            EXPECT_NEAR(v.Normal.Magnitude(), 1.0f, 1e-4f);
            low = {std::min(low.x, v.Position.x), std::min(low.y, v.Position.y), std::min(low.z, v.Position.z)};
            high = {std::max(high.x, v.Position.x), std::max(high.y, v.Position.y), std::max(high.z, v.Position.z)};
        }
        // Flat shapes have no depth on their normal's axis; the rest touch all six sides.
        const Vector3 expectedLow = type == PrimitiveType::Quad    ? Vector3{-0.5f, -0.5f, 0}
                                    : type == PrimitiveType::Plane ? Vector3{-0.5f, 0, -0.5f}
                                                                   : Vector3{-0.5f, -0.5f, -0.5f};
        EXPECT_NEAR(low.x, expectedLow.x, 1e-5f);
        EXPECT_NEAR(low.y, expectedLow.y, 1e-5f);
        EXPECT_NEAR(low.z, expectedLow.z, 1e-5f);
        EXPECT_NEAR(high.x, -expectedLow.x, 1e-5f);
        EXPECT_NEAR(high.y, -expectedLow.y, 1e-5f);
        EXPECT_NEAR(high.z, -expectedLow.z, 1e-5f);

        // Smooth or flat, a vertex's normal never points against the triangles that use it.
        for (std::size_t t = 0; t < mesh.Indices.size() / 3; ++t)
        {
            const Vector3 face = FaceCross(mesh, t);
            ASSERT_GT(face.Magnitude(), 0.0f) << "triangle " << t << " has no area";
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(Vector3::Dot(mesh.Vertices[mesh.Indices[t * 3 + static_cast<std::size_t>(k)]].Normal, face),
                          0.0f)
                    << "triangle " << t;
        }
    }
}

TEST(PrimitiveMesh, SolidsAreClosedConvexAndFaceOutward)
{
    struct Case
    {
        PrimitiveType type;
        float low; // volume bounds of the faceted solid
        float high;
    };
    const float pi = Mathf::PI;
    // A prism of SEGMENTS sides is exact to compute: that many triangles of the polygon times the height.
    const float prism = 0.5f * S * 0.25f * std::sin(2 * pi / S);
    // Round solids are faceted inside the exact shape, and hold it shrunk by the facets' sag.
    const float sag = std::cos(pi / S) * std::cos(pi / PrimitiveMesh::RINGS);
    const float sphere = 4.0f / 3.0f * pi * 0.125f;
    // A half-height cylinder of radius 0.5 between two half-ellipsoid caps.
    const float capsule = pi * 0.25f * 0.5f + 4.0f / 3.0f * pi * 0.25f * 0.25f;
    const Case cases[] = {
        {PrimitiveType::Box, 1.0f - 1e-5f, 1.0f + 1e-5f},
        {PrimitiveType::Cylinder, prism - 1e-5f, prism + 1e-5f},
        {PrimitiveType::Cone, prism / 3 - 1e-5f, prism / 3 + 1e-5f},
        {PrimitiveType::Sphere, sphere * sag * sag * sag, sphere},
        {PrimitiveType::Capsule, capsule * sag * sag * sag, capsule},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(PrimitiveTypeName(c.type)));
        const MeshData mesh = PrimitiveMesh::Build(c.type);
        const float volume = SignedVolume(mesh);
        EXPECT_GT(volume, c.low);
        EXPECT_LT(volume, c.high);
        // Convex around the origin: every triangle faces away from it.
        for (std::size_t t = 0; t < mesh.Indices.size() / 3; ++t)
        {
            const Vector3 centroid = (Corner(mesh, t, 0) + Corner(mesh, t, 1) + Corner(mesh, t, 2)) / 3.0f;
            EXPECT_GT(Vector3::Dot(FaceCross(mesh, t), centroid), 0.0f) << "triangle " << t;
        }
    }
}

TEST(PrimitiveMesh, FlatShapesFaceTheirNormal)
{
    struct Case
    {
        PrimitiveType type;
        Vector3 normal;
    };
    for (const Case& c : {Case{PrimitiveType::Quad, {0, 0, -1}}, Case{PrimitiveType::Plane, {0, 1, 0}}})
    {
        SCOPED_TRACE(std::string(PrimitiveTypeName(c.type)));
        const MeshData mesh = PrimitiveMesh::Build(c.type);
        EXPECT_EQ(mesh.Vertices.size(), 4u);
        ASSERT_EQ(mesh.Indices.size(), 6u);
        float area = 0.0f;
        for (std::size_t t = 0; t < 2; ++t)
        {
            const Vector3 cross = FaceCross(mesh, t);
            EXPECT_NEAR(Vector3::Dot(cross.Normalized(), c.normal), 1.0f, 1e-5f);
            area += cross.Magnitude() / 2.0f;
        }
        EXPECT_NEAR(area, 1.0f, 1e-5f);
    }
}

TEST(PrimitiveMesh, TriangleCountsStayLowPoly)
{
    // The renderer draws hundreds of these per frame in software; the counts follow the segments.
    for (const Detail detail : DETAILS)
    {
        const int s = detail.Segments;
        const int r = detail.Rings;
        struct Case
        {
            PrimitiveType type;
            int triangles;
        };
        const Case cases[] = {
            {PrimitiveType::Box, 12},
            {PrimitiveType::Cylinder, 2 * s + 2 * s},
            {PrimitiveType::Cone, s + s},
            // Two per quad of the grid, less one sliver per segment at each pole.
            {PrimitiveType::Sphere, 2 * s * r - 2 * s},
            {PrimitiveType::Capsule, 2 * s * (r + 1) - 2 * s},
        };
        for (const Case& c : cases)
            EXPECT_EQ(PrimitiveMesh::Build(c.type, s, r).Indices.size(), static_cast<std::size_t>(c.triangles) * 3)
                << PrimitiveTypeName(c.type) << " with " << s << " sides";
    }
}
