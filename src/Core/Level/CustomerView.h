#pragma once

#include "Core/Level/UnitView.h"
#include "Engine/Pool.h"

#include <vector>

namespace Engine
{
class ComponentRegistry;
class GameObject;
class Random;
} // namespace Engine

namespace Core::Level
{
// A customer's body, wearing one of its looks per visit.
class CustomerView : public UnitView
{
public:
    using Pool = Engine::Pool<CustomerView>;

    // Scene files: "looks", the paths of the alternative bodies (at least one).
    static void Register(Engine::ComponentRegistry& registry);

    void Inject(Engine::Container& container);

    // Taken from the pool: hides every look, then shows one chosen uniformly at random.
    void OnSpawn();

    const std::vector<Engine::GameObject*>& Looks() const { return _looks; }

private:
    std::vector<Engine::GameObject*> _looks;
    Engine::Random* _random = nullptr;
};
} // namespace Core::Level
