/*
 * Builds, combines, blends and applies rotations stored as quaternions. Euler composes three
 * AngleAxis turns, and EulerAngles undoes that composition, so their axis order and signs must
 * change together. The formulas assume unit length, which is why results that could drift are
 * passed through Normalized.
 */
#include "Engine/Quaternion.h"

#include "Engine/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    // Same composition order as most engines: roll about z, then pitch about x, then yaw about y.
    const Quaternion qx = AngleAxis(xDeg, Vector3::Right());
    const Quaternion qy = AngleAxis(yDeg, Vector3::Up());
    const Quaternion qz = AngleAxis(zDeg, Vector3::Forward());
    // The rightmost factor acts first on a vector, so qz is applied before qx and qy.
    return (qy * qx * qz).Normalized();
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis)
{
    const Vector3 n = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about y gives sin 45 and cos 45, that is (0,
    // 0.7071, 0, 0.7071).
    const float half = deg * Mathf::DEG_TO_RAD * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-12f)
        return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // With forward parallel to up the cross product vanishes, as when looking straight up, so the
    // world forward axis stands in for up.
    if (r.SqrMagnitude() < 1e-12f)
        r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    // Already of unit length, because f and r are perpendicular unit vectors. The given up need
    // not be perpendicular to forward.
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch computes one component from a square root and divides by s, four times that
    // component. Choosing a large one avoids dividing by nearly zero; for the identity the trace
    // is 3, s is 4 and w is 1.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        // A half turn about y has diagonal -1, 1, -1 and trace -1, so it lands here: s is 4, y is
        // 1 and w is 0.
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    float cosTheta = Dot(a, b);
    // Take the short way round.
    if (cosTheta < 0.0f)
    {
        // Negating all four components keeps the same rotation but puts b on the nearer side of a.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f)
    {
        // Below roughly 3.6 degrees of rotation sinTheta is close to zero, so a straight blend
        // replaces the division by it.
        const Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    const float theta = std::acos(std::clamp(cosTheta, -1.0f, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // The absolute value makes q and -q, which are the same rotation, zero degrees apart.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Near 1 acos magnifies rounding errors, so angles under about 0.16 degrees read as zero.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::RAD_TO_DEG;
}

Vector3 Quaternion::EulerAngles() const
{
    // Inverse of Euler(): yaw (y), pitch (x), roll (z), each in [0, 360).
    const float sinPitch = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::fabs(sinPitch) < 0.9999f)
    {
        yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    }
    else
    {
        // Looking almost straight up or down, yaw and roll turn about the same line. Roll stays 0
        // and yaw takes both: Euler(90, 30, 10) reads back as (90, 20, 0).
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    }
    auto wrap = [](float rad)
    {
        float deg = rad * Mathf::RAD_TO_DEG;
        deg = std::fmod(deg, 360.0f);
        return deg < 0.0f ? deg + 360.0f : deg;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Quaternion Quaternion::Normalized() const
{
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f)
        return Identity();
    return {x / len, y / len, z / len, w / len};
}

Quaternion Quaternion::operator*(Quaternion o) const
{
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const
{
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    // Rotates v with two cross products and no matrix; this holds only for a unit quaternion.
    return v + t * w + Vector3::Cross(u, t);
}
} // namespace Engine
