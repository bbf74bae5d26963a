#pragma once

namespace Engine
{
// A binding ticked once per frame by its container, in binding order.
class ITickable
{
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};
} // namespace Engine
