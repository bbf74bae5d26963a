#include "Engine/Backend/FillGeometry.h"

#include "Engine/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Backend
{
namespace
{
void Rectangle(std::vector<Vector2>& out, float x0, float y0, float x1, float y1)
{
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Where the ray from a point of the square at the angle (degrees clockwise from straight up)
// leaves the square. Directions along a side are taken as exactly along it.
Vector2 Edge(Vector2 from, float degrees)
{
    const float rad = degrees * Mathf::DEG_TO_RAD;
    const Vector2 d{std::sin(rad), std::cos(rad)};
    constexpr float ALONG = 1e-6f;
    float t = std::numeric_limits<float>::max();
    if (d.x > ALONG)
        t = std::min(t, (1.0f - from.x) / d.x);
    else if (d.x < -ALONG)
        t = std::min(t, -from.x / d.x);
    if (d.y > ALONG)
        t = std::min(t, (1.0f - from.y) / d.y);
    else if (d.y < -ALONG)
        t = std::min(t, -from.y / d.y);
    return {std::clamp(from.x + d.x * t, 0.0f, 1.0f), std::clamp(from.y + d.y * t, 0.0f, 1.0f)};
}

// The angle (degrees clockwise from up) a side faces, seen from the square's centre.
float SideAngle(FillOrigin side)
{
    switch (side)
    {
    case FillOrigin::Top:
        return 0.0f;
    case FillOrigin::Right:
        return 90.0f;
    case FillOrigin::Left:
        return 270.0f;
    default:
        return 180.0f;
    }
}

Vector2 SideMiddle(FillOrigin side)
{
    switch (side)
    {
    case FillOrigin::Top:
        return {0.5f, 1.0f};
    case FillOrigin::Right:
        return {1.0f, 0.5f};
    case FillOrigin::Left:
        return {0.0f, 0.5f};
    default:
        return {0.5f, 0.0f};
    }
}

// The quarter turn's corner, counted clockwise from the bottom-left one.
int CornerIndex(FillOrigin corner)
{
    switch (corner)
    {
    case FillOrigin::TopLeft:
        return 1;
    case FillOrigin::TopRight:
        return 2;
    case FillOrigin::BottomRight:
        return 3;
    default:
        return 0;
    }
}

bool IsSide(FillOrigin origin) { return origin <= FillOrigin::Top; }

// A fan from the centre through the edge points of the sweep and every corner it passes, so the
// covered area is exactly the swept part of the square.
void Sweep(std::vector<Vector2>& out, Vector2 centre, float start, float sweep, bool clockwise)
{
    const float direction = clockwise ? 1.0f : -1.0f;
    float angles[6] = {0.0f};
    std::size_t count = 1;
    for (Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}})
    {
        const Vector2 to = corner - centre;
        if (std::fabs(to.x) < 1e-6f && std::fabs(to.y) < 1e-6f)
            continue;
        const float angle = std::atan2(to.x, to.y) * Mathf::RAD_TO_DEG;
        // The corner's angle along the sweep, measured from the start.
        const float along = std::fmod((angle - start) * direction + 720.0f, 360.0f);
        if (!(along > 1e-4f && along < sweep - 1e-4f))
            continue;
        // Kept in order as they come: at most four corners.
        std::size_t at = count++;
        for (; at > 1 && angles[at - 1] > along; --at)
            angles[at] = angles[at - 1];
        angles[at] = along;
    }
    angles[count++] = sweep;
    for (std::size_t i = 0; i + 1 < count; ++i)
    {
        out.push_back(centre);
        out.push_back(Edge(centre, start + direction * angles[i]));
        out.push_back(Edge(centre, start + direction * angles[i + 1]));
    }
}
} // namespace

std::vector<Vector2> FillGeometry::Build(FillMethod method, FillOrigin origin, float amount, bool clockwise)
{
    std::vector<Vector2> out;
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f)
        return out;
    switch (method)
    {
    case FillMethod::Horizontal:
        if (origin == FillOrigin::Right)
            Rectangle(out, 1.0f - amount, 0.0f, 1.0f, 1.0f);
        else
            Rectangle(out, 0.0f, 0.0f, amount, 1.0f);
        return out;
    case FillMethod::Vertical:
        if (origin == FillOrigin::Top)
            Rectangle(out, 0.0f, 1.0f - amount, 1.0f, 1.0f);
        else
            Rectangle(out, 0.0f, 0.0f, 1.0f, amount);
        return out;
    case FillMethod::Radial90:
    {
        const int corner = CornerIndex(origin);
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float first = 90.0f * static_cast<float>(corner);
        Sweep(out, corners[corner], clockwise ? first : first + 90.0f, 90.0f * amount, clockwise);
        return out;
    }
    case FillMethod::Radial180:
    {
        const FillOrigin side = IsSide(origin) ? origin : FillOrigin::Bottom;
        const float facing = SideAngle(side);
        Sweep(out, SideMiddle(side), clockwise ? facing + 90.0f : facing - 90.0f, 180.0f * amount, clockwise);
        return out;
    }
    case FillMethod::Radial360:
        Sweep(out, {0.5f, 0.5f}, SideAngle(IsSide(origin) ? origin : FillOrigin::Bottom), 360.0f * amount, clockwise);
        return out;
    }
    return out;
}
} // namespace Engine::Backend
