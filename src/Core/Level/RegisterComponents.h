#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Core::Level
{
// Adds every component type of the level (views, floor, installers) that scene files may name.
void RegisterComponents(Engine::ComponentRegistry& registry);
} // namespace Core::Level
