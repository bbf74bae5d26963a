#pragma once

#include <vector>

namespace Engine
{
class Camera;
class SceneManager;
} // namespace Engine

namespace Engine::Backend
{
// Picks the camera the world is drawn through: among the active cameras of the open scenes, the
// oldest one marked main, else the oldest of the active scene, else the oldest of any open scene;
// cameras that draw into a screen view (CameraView) never.
class WorldCamera
{
public:
    // None when no open scene has an active camera.
    Camera* Find(const SceneManager& scenes);

private:
    std::vector<Camera*> _cameras;
};
} // namespace Engine::Backend
