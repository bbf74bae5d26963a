/*
 * A small value type whose arithmetic returns new vectors, with only += and -= changing the one
 * they are called on. Magnitude is the one function not marked constexpr, because it calls
 * std::sqrt.
 */
#pragma once

#include <cmath>

namespace Engine
{
// A 2D vector: screen positions, sizes, anchors.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares exactly, without a tolerance, and a NaN component makes a vector unequal to itself.
    constexpr bool operator==(const Vector2&) const = default;

    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the root when comparing lengths: test against 25 for a length of 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
} // namespace Engine
