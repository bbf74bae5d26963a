#pragma once

namespace Engine
{
class Container;
}

namespace Common
{
// A composition root: binds its part of the game into a container before the container is built.
class IInstaller
{
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Engine::Container& container) = 0;
};
} // namespace Common
