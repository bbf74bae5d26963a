/*
 * Inline helpers that replace, shift or scale components of a vector taken by value, and compare
 * two vectors axis by axis. The floor-plane comparison is what PathUtils uses to decide that a
 * walk has arrived.
 */
#pragma once

#include "Engine/Vector2.h"
#include "Engine/Vector3.h"

#include <cmath>

namespace Utils::Vector3Extensions
{
// Small value helpers; each returns a new vector.
inline Engine::Vector3 WithX(Engine::Vector3 v, float x) { return {x, v.y, v.z}; }
inline Engine::Vector3 WithY(Engine::Vector3 v, float y) { return {v.x, y, v.z}; }
inline Engine::Vector3 WithZ(Engine::Vector3 v, float z) { return {v.x, v.y, z}; }
inline Engine::Vector3 AddX(Engine::Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
inline Engine::Vector3 AddY(Engine::Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
inline Engine::Vector3 AddZ(Engine::Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
inline Engine::Vector3 AddAll(Engine::Vector3 v, float a) { return {v.x + a, v.y + a, v.z + a}; }
inline Engine::Vector3 MultiplyX(Engine::Vector3 v, float m) { return {v.x * m, v.y, v.z}; }
inline Engine::Vector3 MultiplyY(Engine::Vector3 v, float m) { return {v.x, v.y * m, v.z}; }
inline Engine::Vector3 MultiplyZ(Engine::Vector3 v, float m) { return {v.x, v.y, v.z * m}; }
// Keeps x and y and drops z, so this is not the floor plane, which is x and z.
inline Engine::Vector2 To2D(Engine::Vector3 v) { return {v.x, v.y}; }

// Every component differs by less than threshold.
inline bool Approximately(Engine::Vector3 a, Engine::Vector3 b, float threshold)
{
    // A box test, not a distance: with threshold 0.1, differences of 0.09 on all three axes pass
    // although the points lie about 0.156 apart. The comparison is strict, so a threshold of 0
    // never matches.
    return std::fabs(a.x - b.x) < threshold && std::fabs(a.y - b.y) < threshold && std::fabs(a.z - b.z) < threshold;
}

// The floor-plane components (x and z) differ by less than threshold.
inline bool ApproximatelyXZ(Engine::Vector3 a, Engine::Vector3 b, float threshold)
{
    // Height is ignored: (0, 0, 0) and (0.05, 9, 0.05) match at threshold 0.1.
    return std::fabs(a.x - b.x) < threshold && std::fabs(a.z - b.z) < threshold;
}
} // namespace Utils::Vector3Extensions
