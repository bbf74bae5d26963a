#pragma once

namespace Engine
{
class ComponentRegistry;

// Scene-file names of what the window draws: "Camera" (orthographic) and "MeshRenderer"
// (a primitive shape with a colour).
namespace RenderComponents
{
void Register(ComponentRegistry& registry);
} // namespace RenderComponents
} // namespace Engine
