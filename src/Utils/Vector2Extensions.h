#pragma once

#include "Engine/Vector2.h"

#include <cmath>

namespace Utils::Vector2Extensions
{
// Small value helpers; each returns a new vector.
inline Engine::Vector2 WithX(Engine::Vector2 v, float x) { return {x, v.y}; }
inline Engine::Vector2 WithY(Engine::Vector2 v, float y) { return {v.x, y}; }
inline Engine::Vector2 AddX(Engine::Vector2 v, float x) { return {v.x + x, v.y}; }
inline Engine::Vector2 AddY(Engine::Vector2 v, float y) { return {v.x, v.y + y}; }
inline Engine::Vector2 MultiplyX(Engine::Vector2 v, float m) { return {v.x * m, v.y}; }
inline Engine::Vector2 MultiplyY(Engine::Vector2 v, float m) { return {v.x, v.y * m}; }

// Both components differ by less than threshold.
inline bool Approximately(Engine::Vector2 a, Engine::Vector2 b, float threshold)
{
    return std::fabs(a.x - b.x) < threshold && std::fabs(a.y - b.y) < threshold;
}
} // namespace Utils::Vector2Extensions
