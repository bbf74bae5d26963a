/*
 * Ties a camera to a screen rectangle and lists the renderers it shows there. The view marks its
 * camera as drawing into a view, in Awake for one loaded from a scene file and in SetCamera for
 * one set in code. Renderers walks the camera's scene afresh at each call.
 */
#include "Engine/UI/CameraView.h"

#include "Engine/Camera.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/MeshRenderer.h"
#include "Engine/Scene.h"
#include "Engine/UI/UiComponents.h"

namespace Engine
{
namespace
{
// Depth first, parents before children. An inactive object hides its whole subtree, but one on a
// layer outside the mask hides only itself, and its children are still searched.
void Collect(const GameObject& object, LayerMask mask, std::vector<const MeshRenderer*>& out)
{
    if (!object.ActiveSelf())
        return;
    if (mask.Contains(object.Layer()))
        for (const auto& component : object.Components())
            if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
                renderer != nullptr && renderer->Visible())
                out.push_back(renderer);
    for (const auto& child : object.Children())
        Collect(*child, mask, out);
}
} // namespace

void CameraView::Register(ComponentRegistry& registry)
{
    registry.Register<CameraView>("CameraView",
                                  [](CameraView& view, ComponentParams& params)
                                  {
                                      UiComponents::ReadGraphic(view, params);
                                      // Fills the field without going through SetCamera, so Awake
                                      // has to mark the camera.
                                      params.Reference("camera", view._camera);
                                  });
}

// The reference is set once the file is built, before anything wakes.
void CameraView::Awake()
{
    if (_camera != nullptr)
        _camera->SetTargetsView(true);
}

void CameraView::SetCamera(Engine::Camera* camera)
{
    // The old camera is released before the new one is marked, so setting the same camera again
    // leaves it marked.
    if (_camera != nullptr)
        _camera->SetTargetsView(false);
    _camera = camera;
    if (_camera != nullptr)
        _camera->SetTargetsView(true);
}

void CameraView::Renderers(std::vector<const MeshRenderer*>& out) const
{
    out.clear();
    if (_camera == nullptr || !_camera->Owner().ActiveInHierarchy())
        return;
    for (const auto& root : _camera->Owner().GetScene().Roots())
        Collect(*root, _camera->CullingMask(), out);
}
} // namespace Engine
