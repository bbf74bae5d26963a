/*
 * Copies the main camera's rotation on every update; without a main camera the rotation stays
 * unchanged.
 */
#include "Engine/Billboard.h"

#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

namespace Engine
{
void Billboard::Update(const FrameTime&)
{
    if (const Camera* camera = Camera::Main())
        GetTransform().SetRotation(camera->GetTransform().Rotation());
}
} // namespace Engine
