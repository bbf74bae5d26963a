#pragma once

#include "Engine/Matrix4x4.h"
#include "Engine/PrimitiveType.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Engine
{
class GameObject;
class Scene;
} // namespace Engine

namespace Engine::Backend
{
// One shape to draw, laid out as the renderer's per-instance vertex data.
struct MeshInstance
{
    std::array<float, 16> Model; // shape to world, column by column
    std::array<float, 9> Normal; // the inverse transpose of the model's 3x3 part, column by column
    std::array<float, 4> Color;
};

// The shapes of a frame grouped into batches by shape and by whether their matrix mirrors (a
// negative scale turns triangles over, so those are drawn with the other face in front).
class DrawList
{
public:
    void Clear();
    // Adds every visible MeshRenderer of the scene's active objects.
    void Add(const Scene& scene);

    const std::vector<MeshInstance>& Batch(PrimitiveType shape, bool mirrored) const;
    std::size_t InstanceCount() const;

private:
    void AddObject(const GameObject& object, const Matrix4x4& parentToWorld);
    std::vector<MeshInstance>& BatchFor(PrimitiveType shape, bool mirrored);

    std::array<std::vector<MeshInstance>, PRIMITIVE_TYPE_COUNT * 2> _batches;
};
} // namespace Engine::Backend
