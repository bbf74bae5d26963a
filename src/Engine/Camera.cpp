/*
 * Converts points between world, viewport and screen space for an orthographic view, and keeps a
 * shared list of the active cameras. World conversions pass through viewport space, so the screen
 * versions only add or remove the pixel scale. Enabling a camera lists it; disabling, destroying
 * or deleting it takes it out, in whatever order these come.
 */
#include "Engine/Camera.h"

#include "Engine/Transform.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{
namespace
{
// The active cameras, so the renderer and the game find theirs without walking the scenes.
std::vector<Camera*>& Registry()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

std::uint64_t g_nextSerial = 1;
} // namespace

Camera::Camera() : _serial(g_nextSerial++) {}

Camera::~Camera() { Unregister(); }

void Camera::OnEnable()
{
    if (!_registered)
    {
        Registry().push_back(this);
        _registered = true;
    }
}

void Camera::OnDisable() { Unregister(); }

void Camera::OnDestroy() { Unregister(); }

void Camera::Unregister()
{
    if (!_registered)
        return;
    std::erase(Registry(), this);
    _registered = false;
}

void Camera::GetActiveCameras(std::vector<Camera*>& out)
{
    out = Registry();
    // The list is in order of enabling, and a camera enabled again moves to its end, so age has to
    // come from the serial.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->_serial < b->_serial; });
}

Camera* Camera::Main()
{
    Camera* best = nullptr;
    for (Camera* c : Registry())
        if (c->_main && (best == nullptr || c->_serial < best->_serial))
            best = c;
    return best;
}

void Camera::SetPixelSize(int width, int height)
{
    // A minimised window reports zero; one pixel keeps the aspect finite until it comes back.
    _pixelWidth = std::max(width, 1);
    _pixelHeight = std::max(height, 1);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane)
{
    // Written as a negation so that a NaN plane is refused too; the old planes stay when this
    // throws.
    if (!(farPlane > nearPlane))
        throw std::invalid_argument("Camera::SetClipPlanes: the far plane must lie beyond the near plane");
    _near = nearPlane;
    _far = farPlane;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Transform& t = GetTransform();
    const Vector3 local = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    const float height = 2.0f * _orthographicSize;
    // With size 5 and 1080 by 1920 pixels the view is 10 high and 5.625 wide, so a local x of
    // 2.8125 gives 0.5 + 0.5 = 1, the right edge.
    return {local.x / (height * Aspect()) + 0.5f, local.y / height + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    const Transform& t = GetTransform();
    const float height = 2.0f * _orthographicSize;
    const Vector3 local{(viewport.x - 0.5f) * height * Aspect(), (viewport.y - 0.5f) * height, viewport.z};
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    return {screen.x / static_cast<float>(_pixelWidth), screen.y / static_cast<float>(_pixelHeight), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    return {viewport.x * static_cast<float>(_pixelWidth), viewport.y * static_cast<float>(_pixelHeight), viewport.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const
{
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, _near});
    // Orthographic rays are parallel: the point moves only the origin, and the direction is the
    // same across the view.
    return Ray(origin, GetTransform().Forward());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    // The inverse of the camera's pose, then z flipped so the view looks down -z.
    const Transform& t = GetTransform();
    const Quaternion inverse = Quaternion::Inverse(t.Rotation());
    // Undoing a turn followed by a move means the position must be negated and turned by the
    // inverse as well, not just negated.
    const Matrix4x4 toLocal = Matrix4x4::TRS(inverse * -t.Position(), inverse, Vector3::One());
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * toLocal;
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    // The same half sizes as in the viewport conversions; if one changes alone, picked points no
    // longer match the drawn picture.
    const float halfWidth = _orthographicSize * Aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -_orthographicSize, _orthographicSize, _near, _far);
}
} // namespace Engine
