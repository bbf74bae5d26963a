#pragma once

namespace Engine
{
// A binding disposed once when its container ends, in binding order.
class IDisposable
{
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};
} // namespace Engine
