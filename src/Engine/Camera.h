#pragma once

#include "Engine/Color.h"
#include "Engine/Component.h"
#include "Engine/LayerMask.h"
#include "Engine/Matrix4x4.h"
#include "Engine/Ray.h"
#include "Engine/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine
{
// An orthographic camera looking along its object's forward, with its object's up at the top of
// the screen. Screen points are pixels from the bottom-left corner, viewport points run 0..1, and
// the z of both is the distance along the view from the camera. The object's scale is ignored.
class Camera : public Component
{
public:
    Camera();
    ~Camera() override;

    // The camera the world is drawn through, and the one screen labels follow, when several are active.
    bool IsMain() const { return _main; }
    void SetMain(bool main) { _main = main; }

    // The layers of the objects it draws: the renderers of objects on other layers are left out.
    LayerMask CullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }

    // A camera that a screen view (CameraView) shows draws only there, never the world's frame.
    bool TargetsView() const { return _targetsView; }
    void SetTargetsView(bool targetsView) { _targetsView = targetsView; }

    // What the frame shows where nothing is drawn.
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }

    // Half the view's height in world units; the width follows from the aspect.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    // The backend (or a test) reports the window's size in pixels.
    int PixelWidth() const { return _pixelWidth; }
    int PixelHeight() const { return _pixelHeight; }
    void SetPixelSize(int width, int height);
    float Aspect() const { return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight); }

    float NearClipPlane() const { return _near; }
    float FarClipPlane() const { return _far; }
    void SetClipPlanes(float nearPlane, float farPlane);

    // Conversions between world, viewport and screen points.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // A ray from the near plane along the view through a point (its z is ignored).
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // For the renderer: world to view space (OpenGL's, looking down -z) and view to clip space.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    // Every camera whose object is active in the hierarchy, oldest first.
    static void GetActiveCameras(std::vector<Camera*>& out);
    // The oldest active camera marked main; none when no active camera is.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unregister();

    std::uint64_t _serial;
    bool _registered = false;
    bool _main = false;
    LayerMask _cullingMask = LayerMask::Everything();
    bool _targetsView = false;
    Color _background{0.19f, 0.3f, 0.47f};
    float _orthographicSize = 5.0f;
    // A portrait phone until the backend says otherwise.
    int _pixelWidth = 1080;
    int _pixelHeight = 1920;
    float _near = 0.3f;
    float _far = 1000.0f;
};
} // namespace Engine
