#pragma once

#include "Core/Level/Order.h"

#include <cstdint>

namespace Engine
{
class Transform;
} // namespace Engine

namespace Core::Level
{
// The floating order label above a customer.
class ICustomerLabel
{
public:
    virtual ~ICustomerLabel() = default;
    virtual void ShowOrder(const Order& order) = 0;
    virtual void UpdateOrderCount(std::int32_t count) = 0;
};

// The floating progress label above a cashier.
class ICashierLabel
{
public:
    virtual ~ICashierLabel() = default;
    virtual void ShowProgress(float seconds) = 0;
};

// A pool of floating labels that follow a transform.
template <typename Label> class ILabelPool
{
public:
    virtual ~ILabelPool() = default;
    virtual Label& Spawn(Engine::Transform& follow) = 0;
    virtual void Despawn(Label& label) = 0;
};

using ICustomerLabelPool = ILabelPool<ICustomerLabel>;
using ICashierLabelPool = ILabelPool<ICashierLabel>;
} // namespace Core::Level
