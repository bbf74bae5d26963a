/*
 * Chooses the world's camera in one pass over the active cameras, which arrive sorted oldest
 * first, so the first match of each kind is also the oldest.
 */
#include "Engine/Backend/WorldCamera.h"

#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"

namespace Engine::Backend
{
Camera* WorldCamera::Find(const SceneManager& scenes)
{
    Camera::GetActiveCameras(_cameras);
    const Scene* active = scenes.ActiveScene();
    Camera* ofActive = nullptr;
    Camera* first = nullptr;
    for (Camera* camera : _cameras)
    {
        const Scene& scene = camera->Owner().GetScene();
        // A camera a screen view shows draws only there.
        if (!scenes.IsOpen(scene) || camera->TargetsView())
            continue;
        // A main camera ends the search at once; the two fallbacks below count only when the whole
        // list holds none.
        if (camera->IsMain())
            return camera;
        if (ofActive == nullptr && &scene == active)
            ofActive = camera;
        if (first == nullptr)
            first = camera;
    }
    return ofActive != nullptr ? ofActive : first;
}
} // namespace Engine::Backend
