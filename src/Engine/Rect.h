#pragma once

#include "Engine/Vector2.h"

#include <algorithm>

namespace Engine
{
// An axis-aligned rectangle: the corner with the smallest coordinates and a size.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

    // The rectangle spanned by two corners in any order.
    static constexpr Rect FromCorners(Vector2 a, Vector2 b)
    {
        const float minX = std::min(a.x, b.x);
        const float minY = std::min(a.y, b.y);
        return {minX, minY, std::max(a.x, b.x) - minX, std::max(a.y, b.y) - minY};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open on the far edges, so two rectangles that touch never both contain a point.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    constexpr bool operator==(const Rect&) const = default;
};
} // namespace Engine
