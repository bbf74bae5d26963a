#pragma once

#include "Engine/IInitializable.h"
#include "Engine/ITickable.h"
#include "Engine/LayerMask.h"

#include <optional>

namespace Engine
{
class Camera;
class Container;
class Physics;
class Scene;
struct RaycastHit;
} // namespace Engine

namespace Core::Level
{
// Turns a finger touching down on the floor into a click on the tappable object under it.
class ClickableObjectsManager final : public Engine::IInitializable, public Engine::ITickable
{
public:
    static constexpr const char* CLICKABLE_LAYER = "Clickable";
    static constexpr int CLICKABLE_LAYER_ID = 3;
    static constexpr float MAX_DISTANCE = 200.0f;

    explicit ClickableObjectsManager(Engine::Scene& scene) : _scene(&scene) {}

    void Inject(Engine::Container& container);
    void Initialize() override;
    void Tick() override;

private:
    Engine::Camera* FindCamera();

    Engine::Scene* _scene;
    Engine::Camera* _camera = nullptr;
    Engine::Physics* _physics = nullptr;
    Engine::LayerMask _mask;
};
} // namespace Core::Level
