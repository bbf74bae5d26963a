#pragma once

#include "Engine/UI/Graphic.h"

#include <vector>

namespace Engine
{
class Camera;
class ComponentRegistry;
class MeshRenderer;

// A screen rectangle that shows what a camera of its own sees: the renderers of the camera's scene
// on the layers of its culling mask, drawn live into the rectangle (the equipment's 3D preview).
// The camera draws only here, never the world's frame. Headless, Renderers() is what it shows.
class CameraView : public Graphic
{
public:
    // Scene files: "camera" (the path of the camera it shows), and a graphic's fields.
    static void Register(ComponentRegistry& registry);

    Engine::Camera* GetCamera() const { return _camera; }
    // Marks the camera as drawing into a view; the one it showed before goes back to the world.
    void SetCamera(Engine::Camera* camera);

    // The visible renderers the camera draws here, in scene order: those of objects active in the
    // hierarchy whose layer is in its culling mask. None without a camera or while it is inactive.
    void Renderers(std::vector<const MeshRenderer*>& out) const;

protected:
    void Awake() override;

private:
    Engine::Camera* _camera = nullptr;
};
} // namespace Engine
