#include "Engine/Backend/FillGeometry.h"

#include "Engine/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine::Backend
{
namespace
{
void Rectangle(std::vector<Vector2>& out, float x0, float y0, float x1, float y1)
{
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Where the ray from the centre at the angle (degrees clockwise from straight up) leaves the square.
Vector2 Edge(float degrees)
{
    const float rad = degrees * Mathf::DEG_TO_RAD;
    const Vector2 d{std::sin(rad), std::cos(rad)};
    const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * t, 0.5f + d.y * t};
}

float StartAngle(FillOrigin origin)
{
    switch (origin)
    {
    case FillOrigin::Top:
        return 0.0f;
    case FillOrigin::Right:
        return 90.0f;
    case FillOrigin::Bottom:
        return 180.0f;
    case FillOrigin::Left:
        return 270.0f;
    }
    return 0.0f;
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
    case FillMethod::Radial360:
        break;
    }

    // A fan from the centre through the edge points of the sweep and every corner it passes, so
    // the covered area is exactly the swept part of the square.
    const float start = StartAngle(origin);
    const float sweep = 360.0f * amount;
    const float direction = clockwise ? 1.0f : -1.0f;
    std::vector<float> angles{0.0f};
    for (float corner = 45.0f; corner < 360.0f; corner += 90.0f)
    {
        // The corner's angle along the sweep, measured from the start.
        float along = std::fmod((corner - start) * direction + 720.0f, 360.0f);
        if (along > 0.0f && along < sweep)
            angles.push_back(along);
    }
    std::sort(angles.begin(), angles.end());
    angles.push_back(sweep);
    const Vector2 centre{0.5f, 0.5f};
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
    {
        out.push_back(centre);
        out.push_back(Edge(start + direction * angles[i]));
        out.push_back(Edge(start + direction * angles[i + 1]));
    }
    return out;
}
} // namespace Engine::Backend
