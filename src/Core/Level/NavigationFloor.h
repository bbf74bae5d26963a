#pragma once

#include "Engine/Component.h"
#include "Engine/NavMesh.h"

#include <memory>
#include <vector>

namespace Engine
{
class ComponentRegistry;
}

namespace Core::Level
{
// The walkable floor of a level and the boxes standing on it, in world coordinates, with the
// navigation mesh made from them once.
class NavigationFloor : public Engine::Component
{
public:
    // Scene files: "floor", the corners [x, z] of the floor polygon (three or more, either
    // winding); "obstacles", boxes {"center", "size", "rotation" (Euler degrees)}; "agentRadius"
    // (0.5). The mesh is made while the file is read, so a floor that cannot make one fails the
    // load with the file and place named.
    static void Register(Engine::ComponentRegistry& registry);

    // Makes the mesh, replacing any earlier one. Throws as NavMesh::Build does.
    void Build(const std::vector<Engine::Vector3>& floor, const std::vector<Engine::NavMesh::Obstacle>& obstacles,
               const Engine::NavMesh::Settings& settings);

    // Throws std::logic_error before a mesh was made.
    const Engine::NavMesh& Mesh() const;

private:
    std::unique_ptr<Engine::NavMesh> _mesh;
};
} // namespace Core::Level
