#pragma once

#include "Core/Level/IUnitLabels.h"
#include "Engine/Pool.h"
#include "Engine/Transform.h"

namespace UI
{
// A pool of one kind of screen label, offered to the floor's rules as a pool of what they call
// on it (order bubbles, progress rings, price tags).
template <typename Label, typename Interface> class LabelPool final : public Core::Level::ILabelPool<Interface>
{
public:
    explicit LabelPool(Engine::Pool<Label, Engine::Transform&>& pool) : _pool(pool) {}

    Interface& Spawn(Engine::Transform& follow) override { return _pool.Spawn(follow); }
    void Despawn(Interface& label) override { _pool.Despawn(static_cast<Label&>(label)); }

private:
    Engine::Pool<Label, Engine::Transform&>& _pool;
};
} // namespace UI
