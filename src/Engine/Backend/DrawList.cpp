#include "Engine/Backend/DrawList.h"

#include "Engine/GameObject.h"
#include "Engine/MeshRenderer.h"
#include "Engine/Scene.h"

#include <cmath>

namespace Engine::Backend
{
namespace
{
// The inverse transpose of the 3x3 part, from its cofactors; false when the matrix flattens
// space (a zero scale), which leaves nothing to draw.
bool NormalMatrix(const Matrix4x4& m, std::array<float, 9>& out, float& determinant)
{
    auto e = [&](int r, int c) { return m(r, c); };
    float cof[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = e(r1, c1) * e(r2, c2) - e(r1, c2) * e(r2, c1);
        }
    determinant = e(0, 0) * cof[0][0] + e(0, 1) * cof[0][1] + e(0, 2) * cof[0][2];
    if (std::fabs(determinant) < 1e-12f)
        return false;
    // inverse = cofactorsᵀ / det, so its transpose is the cofactor matrix over det.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[static_cast<std::size_t>(c * 3 + r)] = cof[r][c] / determinant;
    return true;
}
} // namespace

void DrawList::Clear()
{
    for (auto& batch : _batches)
        batch.clear();
}

void DrawList::Add(const Scene& scene)
{
    const Matrix4x4 identity = Matrix4x4::Identity();
    for (const auto& root : scene.Roots())
        AddObject(*root, identity);
}

void DrawList::AddObject(const GameObject& object, const Matrix4x4& parentToWorld)
{
    if (!object.ActiveSelf())
        return;
    // One walk down the tree, each object's matrix built once from its parent's.
    const Transform& t = object.GetTransform();
    const Matrix4x4 localToWorld = parentToWorld * Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    for (const auto& component : object.Components())
    {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
        if (renderer == nullptr || !renderer->Visible())
            continue;
        MeshInstance instance;
        const Matrix4x4 model = localToWorld * renderer->ShapeToLocalMatrix();
        float determinant = 0.0f;
        if (!NormalMatrix(model, instance.Normal, determinant))
            continue;
        instance.Model = model.M;
        const Color c = renderer->GetColor();
        instance.Color = {c.r, c.g, c.b, c.a};
        BatchFor(renderer->Shape(), determinant < 0.0f).push_back(instance);
    }
    for (const auto& child : object.Children())
        AddObject(*child, localToWorld);
}

const std::vector<MeshInstance>& DrawList::Batch(PrimitiveType shape, bool mirrored) const
{
    return _batches[static_cast<std::size_t>(shape) * 2 + (mirrored ? 1 : 0)];
}

std::vector<MeshInstance>& DrawList::BatchFor(PrimitiveType shape, bool mirrored)
{
    return _batches[static_cast<std::size_t>(shape) * 2 + (mirrored ? 1 : 0)];
}

std::size_t DrawList::InstanceCount() const
{
    std::size_t count = 0;
    for (const auto& batch : _batches)
        count += batch.size();
    return count;
}
} // namespace Engine::Backend
