#include "Engine/Backend/PrimitiveMesh.h"

#include "Engine/Mathf.h"

#include <cmath>
#include <stdexcept>

namespace Engine::Backend
{
namespace
{
class MeshBuilder
{
public:
    std::uint16_t Add(Vector3 position, Vector3 normal)
    {
        _mesh.Vertices.push_back({position, normal.Normalized()});
        return static_cast<std::uint16_t>(_mesh.Vertices.size() - 1);
    }

    // Adds the triangle so that it faces along outward, whatever order the corners come in.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c, Vector3 outward)
    {
        const Vector3& pa = _mesh.Vertices[a].Position;
        const Vector3 cross = Vector3::Cross(_mesh.Vertices[b].Position - pa, _mesh.Vertices[c].Position - pa);
        if (cross.SqrMagnitude() < 1e-14f)
            return; // a pole's sliver has no area to draw
        if (Vector3::Dot(cross, outward) < 0.0f)
            std::swap(b, c);
        _mesh.Indices.insert(_mesh.Indices.end(), {a, b, c});
    }

    // Two triangles over a quad given in ring order (a, b on one ring; d, c on the next).
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d)
    {
        const Vector3 outward =
            _mesh.Vertices[a].Normal + _mesh.Vertices[b].Normal + _mesh.Vertices[c].Normal + _mesh.Vertices[d].Normal;
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }

    MeshData Take() { return std::move(_mesh); }

private:
    MeshData _mesh;
};

float Angle(int segment, int segments)
{
    return 2.0f * Mathf::PI * static_cast<float>(segment) / static_cast<float>(segments);
}

void Disc(MeshBuilder& b, float y, float radius, Vector3 normal, int segments)
{
    const std::uint16_t centre = b.Add({0.0f, y, 0.0f}, normal);
    std::uint16_t first = 0;
    std::uint16_t previous = 0;
    for (int s = 0; s <= segments; ++s)
    {
        const std::uint16_t v =
            s == segments
                ? first
                : b.Add({radius * std::cos(Angle(s, segments)), y, radius * std::sin(Angle(s, segments))}, normal);
        if (s == 0)
            first = v;
        else
            b.Triangle(centre, previous, v, normal);
        previous = v;
    }
}

// A surface of revolution from rings given as (radius, height, normal radius, normal height),
// bottom to top; the seam's vertices are doubled so each ring is a closed strip.
struct Ring
{
    float Radius;
    float Y;
    float NormalRadius;
    float NormalY;
};

void Revolve(MeshBuilder& b, const std::vector<Ring>& rings, int segments)
{
    const int columns = segments + 1;
    std::vector<std::uint16_t> previous;
    for (const Ring& ring : rings)
    {
        std::vector<std::uint16_t> current;
        for (int s = 0; s < columns; ++s)
        {
            const float c = std::cos(Angle(s, segments));
            const float sn = std::sin(Angle(s, segments));
            current.push_back(b.Add({ring.Radius * c, ring.Y, ring.Radius * sn},
                                    {ring.NormalRadius * c, ring.NormalY, ring.NormalRadius * sn}));
        }
        if (!previous.empty())
            for (int s = 0; s < segments; ++s)
            {
                const auto i = static_cast<std::size_t>(s);
                b.Quad(previous[i], previous[i + 1], current[i + 1], current[i]);
            }
        previous = std::move(current);
    }
}

MeshData Box()
{
    MeshBuilder b;
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f})
        {
            const Vector3 n = axes[axis] * sign;
            const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
            const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
            const Vector3 centre = n * 0.5f;
            const std::uint16_t a = b.Add(centre - u - v, n);
            const std::uint16_t c1 = b.Add(centre + u - v, n);
            const std::uint16_t c2 = b.Add(centre + u + v, n);
            const std::uint16_t d = b.Add(centre - u + v, n);
            b.Quad(a, c1, c2, d);
        }
    return b.Take();
}

MeshData Cylinder(int segments)
{
    MeshBuilder b;
    Revolve(b, {{0.5f, -0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}}, segments);
    Disc(b, -0.5f, 0.5f, {0.0f, -1.0f, 0.0f}, segments);
    Disc(b, 0.5f, 0.5f, Vector3::Up(), segments);
    return b.Take();
}

// An ellipse's rings from pole to pole: radius 0.5 across, halfHeight up and down, its centre
// moved by lift (the capsule's two halves are lifted apart).
void HalfEllipse(std::vector<Ring>& rings, int fromRing, int toRing, int ringCount, float halfHeight, float lift)
{
    for (int r = fromRing; r <= toRing; ++r)
    {
        const float latitude = Mathf::PI * (static_cast<float>(r) / static_cast<float>(ringCount) - 0.5f);
        const float c = std::cos(latitude);
        const float s = std::sin(latitude);
        // The gradient of the ellipse gives its normal.
        rings.push_back({0.5f * c, halfHeight * s + lift, c / 0.5f, s / halfHeight});
    }
}

MeshData Sphere(int segments, int ringCount)
{
    MeshBuilder b;
    std::vector<Ring> rings;
    HalfEllipse(rings, 0, ringCount, ringCount, 0.5f, 0.0f);
    Revolve(b, rings, segments);
    return b.Take();
}

MeshData Capsule(int segments, int ringCount)
{
    // Half the height is the straight middle, a quarter each cap: round caps at a size twice as
    // tall as wide, like a standing figure.
    MeshBuilder b;
    std::vector<Ring> rings;
    const int half = ringCount / 2;
    HalfEllipse(rings, 0, half, ringCount, 0.25f, -0.25f);
    HalfEllipse(rings, half, ringCount, ringCount, 0.25f, 0.25f);
    Revolve(b, rings, segments);
    return b.Take();
}

MeshData Cone(int segments)
{
    MeshBuilder b;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const float normalY = 0.5f;
    for (int s = 0; s <= segments; ++s)
    {
        const float c = std::cos(Angle(s, segments));
        const float sn = std::sin(Angle(s, segments));
        b.Add({0.5f * c, -0.5f, 0.5f * sn}, {c, normalY, sn});
    }
    for (int s = 0; s < segments; ++s)
    {
        // One apex per side with the side's middle normal, so the tip does not smear the shading.
        const float mid = 0.5f * (Angle(s, segments) + Angle(s + 1, segments));
        const std::uint16_t apex = b.Add({0.0f, 0.5f, 0.0f}, {std::cos(mid), normalY, std::sin(mid)});
        const auto base = static_cast<std::uint16_t>(s); // the base ring's vertices come first
        b.Triangle(base, static_cast<std::uint16_t>(base + 1), apex, {std::cos(mid), normalY, std::sin(mid)});
    }
    Disc(b, -0.5f, 0.5f, {0.0f, -1.0f, 0.0f}, segments);
    return b.Take();
}

MeshData Flat(Vector3 normal, Vector3 u, Vector3 v)
{
    MeshBuilder b;
    const std::uint16_t a = b.Add(-u - v, normal);
    const std::uint16_t c1 = b.Add(u - v, normal);
    const std::uint16_t c2 = b.Add(u + v, normal);
    const std::uint16_t d = b.Add(-u + v, normal);
    b.Quad(a, c1, c2, d);
    return b.Take();
}
} // namespace

MeshData PrimitiveMesh::Build(PrimitiveType type) { return Build(type, SEGMENTS, RINGS); }

MeshData PrimitiveMesh::Build(PrimitiveType type, int segments, int rings)
{
    switch (type)
    {
    case PrimitiveType::Box:
        return Box();
    case PrimitiveType::Cylinder:
        return Cylinder(segments);
    case PrimitiveType::Sphere:
        return Sphere(segments, rings);
    case PrimitiveType::Capsule:
        return Capsule(segments, rings);
    case PrimitiveType::Cone:
        return Cone(segments);
    case PrimitiveType::Quad:
        return Flat({0.0f, 0.0f, -1.0f}, {0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f});
    case PrimitiveType::Plane:
        return Flat(Vector3::Up(), {0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.5f});
    }
    throw std::invalid_argument("PrimitiveMesh::Build: unknown primitive type");
}
} // namespace Engine::Backend
