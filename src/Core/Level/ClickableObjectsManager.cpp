/*
 * Casts a ray from the camera through the point of a new touch and clicks the clickable component
 * of the object it hits. The layer mask built in Initialize limits the hits, so Initialize must
 * precede Tick.
 */
#include "Core/Level/ClickableObjectsManager.h"

#include "Core/Level/IClickableView.h"
#include "Engine/BoxCollider.h"
#include "Engine/Camera.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/Physics.h"
#include "Engine/RaycastHit.h"
#include "Engine/Scene.h"
#include "Utils/Touch.h"

namespace Core::Level
{
void ClickableObjectsManager::Inject(Engine::Container& container)
{
    _physics = &container.Resolve<Engine::Physics>();
    _camera = container.TryResolve<Engine::Camera>();
}

void ClickableObjectsManager::Initialize()
{
    _mask = Engine::LayerMask::GetMask({CLICKABLE_LAYER});
    FindCamera();
}

Engine::Camera* ClickableObjectsManager::FindCamera()
{
    // The level's camera rig may be bound, or only be an object of the scene.
    if (_camera == nullptr)
        _camera = _scene->FindComponent<Engine::Camera>(false);
    return _camera;
}

void ClickableObjectsManager::Tick()
{
    // Reacting to the first phase alone gives one click per touch, however long the finger stays
    // down.
    if (!Utils::Touch::HasInput() || Utils::Touch::Phase() != Engine::TouchPhase::Began || Utils::Touch::IsHoverUI())
        return;
    Engine::Camera* camera = FindCamera();
    if (camera == nullptr)
        return;
    const std::optional<Engine::RaycastHit> hit =
        _physics->Raycast(camera->ScreenPointToRay(Utils::Touch::Position()), MAX_DISTANCE, _mask);
    if (!hit || hit->Collider == nullptr)
        return;
    if (auto* clickable = hit->Collider->Owner().GetComponent<IClickableView>())
        clickable->Click();
}
} // namespace Core::Level
