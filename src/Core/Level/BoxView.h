#pragma once

#include "Core/Level/ClickableView.h"
#include "Engine/Pool.h"
#include "Engine/Task.h"
#include "Engine/Vector3.h"

namespace Engine
{
class ComponentRegistry;
class GameObject;
class ParticleEffect;
} // namespace Engine

namespace Core::Level
{
// An unlock box on the floor: a body until it is opened, then a poof.
class BoxView : public ClickableView
{
public:
    using Pool = Engine::Pool<BoxView, Engine::Vector3>;

    // How long the poof shows before the box goes back to its pool.
    static constexpr double OPEN_DURATION = 0.5;

    // Scene files: "body" (object) and "poof" (particle effect), both required.
    static void Register(Engine::ComponentRegistry& registry);

    // Taken from the pool at a world position: the body shows, the poof does not.
    void OnSpawn(Engine::Vector3 position);

    // Hides the body and shows the poof, then waits for it.
    Engine::Task<> Open();

    Engine::GameObject& Body() const { return *_body; }
    Engine::ParticleEffect& Poof() const { return *_poof; }

private:
    Engine::GameObject* _body = nullptr;
    Engine::ParticleEffect* _poof = nullptr;
};
} // namespace Core::Level
