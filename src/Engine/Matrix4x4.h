#pragma once

#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"

#include <array>

namespace Engine
{
// A 4x4 matrix stored column by column (the layout OpenGL takes), acting on column vectors.
struct Matrix4x4
{
    std::array<float, 16> M{}; // element (row, column) is M[column * 4 + row]

    static Matrix4x4 Identity();
    // T * R * S: a point is scaled, then rotated, then moved.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Scale(Vector3 scale);
    // An OpenGL orthographic projection: the box maps to normalised coordinates -1..1, with the
    // view looking down -z and near at -1.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float operator()(int row, int column) const { return M[static_cast<std::size_t>(column * 4 + row)]; }
    float& operator()(int row, int column) { return M[static_cast<std::size_t>(column * 4 + row)]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    // A point with the projective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // A point by the upper 3x4 part (no divide): cheaper for affine matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // A direction: no translation.
    Vector3 MultiplyVector(Vector3 v) const;
};
} // namespace Engine
