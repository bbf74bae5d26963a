#pragma once

namespace Engine
{
// A binding initialised once, after every binding of its container exists and has been injected.
class IInitializable
{
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};
} // namespace Engine
