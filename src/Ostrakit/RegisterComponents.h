#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Ostrakit
{
// The publisher layer's component types: the ads manager and the test network's picture.
void RegisterComponents(Engine::ComponentRegistry& registry);
} // namespace Ostrakit
