/*
 * Builds transform and projection matrices and applies them to points and directions. Each builder
 * starts from a matrix of zeros and fills in only the other elements.
 */
#include "Engine/Matrix4x4.h"

namespace Engine
{
Matrix4x4 Matrix4x4::Identity()
{
    Matrix4x4 m;
    m(0, 0) = m(1, 1) = m(2, 2) = m(3, 3) = 1.0f;
    return m;
}

// Columns 0 to 2 hold where the axes end up and column 3 holds the position.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    // The columns are the rotated, scaled basis vectors.
    const Vector3 x = rotation * Vector3(scale.x, 0.0f, 0.0f);
    const Vector3 y = rotation * Vector3(0.0f, scale.y, 0.0f);
    const Vector3 z = rotation * Vector3(0.0f, 0.0f, scale.z);
    Matrix4x4 m;
    const Vector3 columns[4] = {x, y, z, position};
    for (int col = 0; col < 4; ++col)
    {
        m(0, col) = columns[col].x;
        m(1, col) = columns[col].y;
        m(2, col) = columns[col].z;
    }
    // Leaves the bottom row as 0, 0, 0, 1, which is what lets MultiplyPoint3x4 skip the divide.
    m(3, 3) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) { return TRS(Vector3::Zero(), Quaternion::Identity(), scale); }

// Each pair of bounds must differ, as their difference is a divisor. With left 0 and right 10, x
// is scaled by 0.2 and shifted by -1, so 0 maps to -1 and 10 to 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 m;
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = -2.0f / (zFar - zNear);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    m(3, 3) = 1.0f;
    return m;
}

// The product applies o first and this matrix second. It is built in a separate result, so a
// matrix can be multiplied by itself.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += (*this)(row, k) * o(k, col);
            r(row, col) = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const Vector3 v = MultiplyPoint3x4(p);
    const float w = (*this)(3, 0) * p.x + (*this)(3, 1) * p.y + (*this)(3, 2) * p.z + (*this)(3, 3);
    // With w at 0 there is no finite point, so the undivided vector is returned.
    return w != 0.0f ? v / w : v;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    const Matrix4x4& m = *this;
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

// Leaves out column 3, so the position has no effect; rotation and scale still apply, and the
// length may change.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    const Matrix4x4& m = *this;
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}
} // namespace Engine
