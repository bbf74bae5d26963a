/*
 * Walks the object tree of a scene and turns visible meshes and playing particle effects into
 * per-instance data, grouped in batches. The parent's matrix and the walking state travel down the
 * recursion, and animation changes local copies of the pose, so the scene itself stays untouched.
 * Meshes and particles alike end in Push, which drops flattened shapes and picks the batch. Add
 * appends to what is there, so Clear has to run between frames, while several Add calls may build
 * up one frame.
 */
#include "Engine/Backend/DrawList.h"

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/MeshRenderer.h"
#include "Engine/ParticleEffect.h"
#include "Engine/Scene.h"

#include <cmath>
#include <numbers>

namespace Engine::Backend
{
namespace
{
// What an object off the camera's layers draws: nothing of its own, though its children may.
const std::vector<std::unique_ptr<Component>> NO_COMPONENTS;
// The inverse transpose of the 3x3 part, from its cofactors; false when the matrix flattens
// space (a zero scale), which leaves nothing to draw.
bool NormalMatrix(const Matrix4x4& m, std::array<float, 9>& out, float& determinant)
{
    auto e = [&](int r, int c) { return m(r, c); };
    float cof[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            // Taking the indices in cyclic order builds the cofactor's sign in, so no alternating
            // factor is needed: for row 0, column 1 it gives e(1,2)*e(2,0) - e(1,0)*e(2,2), the
            // minor already negated.
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = e(r1, c1) * e(r2, c2) - e(r1, c2) * e(r2, c1);
        }
    // Expanded along the first row; Push needs its sign as well. For a scale of (2, 1, 1) the
    // first cofactor is 1 and the determinant 2, so normals get 0.5 along x, which keeps them
    // perpendicular to the stretched surface.
    determinant = e(0, 0) * cof[0][0] + e(0, 1) * cof[0][1] + e(0, 2) * cof[0][2];
    // The determinant is a product of three scales, so the limit is lower than it looks: a uniform
    // scale of 0.001 gives 1e-9 and is still drawn, while about 0.0001 is the edge.
    if (std::fabs(determinant) < 1e-12f)
        return false;
    // inverse = cofactorsᵀ / det, so its transpose is the cofactor matrix over det.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[static_cast<std::size_t>(c * 3 + r)] = cof[r][c] / determinant;
    return true;
}

constexpr float TAU = 2.0f * std::numbers::pi_v<float>;

// Where a local axis ends up in the world; its length is the scale along that axis.
Vector3 Column(const Matrix4x4& m, int c) { return {m(0, c), m(1, c), m(2, c)}; }
} // namespace

// At 0.15 s, a quarter of the cycle, the sine is 1: LegL gives 32, LegR -32, ArmR 26 and ArmL -26.
float DrawList::LimbSwing(std::string_view name, float walkTime)
{
    // The left leg goes forward with the right arm, as people walk.
    const float s = std::sin(TAU * walkTime / WALK_CYCLE);
    if (name == "LegL")
        return LEG_SWING * s;
    if (name == "LegR")
        return -LEG_SWING * s;
    if (name == "ArmL")
        return -ARM_SWING * s;
    if (name == "ArmR")
        return ARM_SWING * s;
    return 0.0f;
}

// The absolute value gives two rises per cycle, with peaks of 0.06 at 0.15 s and 0.45 s, and never
// dips below the standing height.
float DrawList::WalkBob(float walkTime) { return WALK_BOB * std::fabs(std::sin(TAU * walkTime / WALK_CYCLE)); }

void DrawList::Clear()
{
    // The batches are emptied, not replaced, so their memory is there for the next frame.
    for (auto& batch : _batches)
        batch.clear();
}

void DrawList::Add(const Scene& scene, LayerMask mask)
{
    const Matrix4x4 identity = Matrix4x4::Identity();
    for (const auto& root : scene.Roots())
        AddObject(*root, identity, {}, mask);
}

void DrawList::AddObject(const GameObject& object, const Matrix4x4& parentToWorld, Motion motion, LayerMask mask)
{
    // Inactivity hides the whole subtree, unlike the layer mask, which leaves out just the
    // object's own components.
    if (!object.ActiveSelf())
        return;
    const Transform& t = object.GetTransform();
    Quaternion rotation = t.LocalRotation();
    Vector3 position = t.LocalPosition();
    Vector3 scale = t.LocalScale();

    // The nearest animator decides for everything below it (a pet in a walker's hands with an
    // animator of its own keeps still).
    if (const auto* animator = object.GetComponent<Animator>())
    {
        static const int WALK = Animator::StringToHash("walk");
        static const int PRODUCE = Animator::StringToHash("Produce");
        // Reset before any test, so even a disabled animator ends a walk handed down from above.
        motion = {};
        if (animator->Enabled() && animator->GetBool(WALK))
        {
            motion = {true, animator->BoolHeldTime(WALK)};
            position.y += WalkBob(motion.WalkTime);
        }
        if (animator->Enabled() && animator->CurrentStateHash() == PRODUCE)
        {
            // At 0.125 s the pulse peaks at 0.08: the height is 1.08 and both widths 0.96 of
            // normal, which roughly keeps the volume.
            const float pulse = PRODUCE_PULSE * std::sin(TAU * animator->TimeInState() / PRODUCE_CYCLE);
            scale = Vector3{scale.x * (1.0f - 0.5f * pulse), scale.y * (1.0f + pulse), scale.z * (1.0f - 0.5f * pulse)};
        }
    }
    else if (motion.Walking)
    {
        // Reached just by objects without an animator of their own. The swing is multiplied on the
        // right, so the limb turns about its own x axis and keeps its resting rotation.
        if (const float swing = LimbSwing(object.Name(), motion.WalkTime); swing != 0.0f)
            rotation = rotation * Quaternion::Euler(-swing, 0.0f, 0.0f); // a turn about x lifts -y to -z
    }

    // One walk down the tree, each object's matrix built once from its parent's.
    const Matrix4x4 localToWorld = parentToWorld * Matrix4x4::TRS(position, rotation, scale);
    for (const auto& component : mask.Contains(object.Layer()) ? object.Components() : NO_COMPONENTS)
    {
        if (const auto* effect = dynamic_cast<const ParticleEffect*>(component.get()))
        {
            AddParticles(*effect, localToWorld);
            continue;
        }
        const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
        if (renderer == nullptr || !renderer->Visible())
            continue;
        // The shape's own matrix applies first, then the object's place in the world.
        Push(renderer->Shape(), localToWorld * renderer->ShapeToLocalMatrix(), renderer->GetColor());
    }
    // Children start from the animated matrix, so a bob or pulse carries the whole figure along.
    for (const auto& child : object.Children())
        AddObject(*child, localToWorld, motion, mask);
}

void DrawList::AddParticles(const ParticleEffect& effect, const Matrix4x4& localToWorld)
{
    // The scratch list is refilled per effect; an effect that isn't playing leaves it empty.
    EffectParticles::Compute(effect, _particles);
    if (_particles.empty())
        return;
    // Particles keep to the world's up (coins fall down whichever way the effect is turned) and
    // take the effect's size.
    const Vector3 origin = localToWorld.MultiplyPoint3x4(Vector3::Zero());
    // The mean of the three axis lengths, so an unevenly scaled object still gets evenly scaled
    // particles: scales of 1, 2 and 3 give 2. Rotation doesn't affect it.
    const float scale = (Column(localToWorld, 0).Magnitude() + Column(localToWorld, 1).Magnitude() +
                         Column(localToWorld, 2).Magnitude()) /
                        3.0f;
    // The negated test also stops a NaN scale.
    if (!(scale > 1e-6f))
        return;
    for (const Particle& p : _particles)
    {
        const Vector3 at = origin + p.Position * scale;
        const float s = p.Size * scale;
        // Alpha is replaced by 1, so particles in the world vanish by shrinking and not by fading.
        const Color color{p.Tint.r, p.Tint.g, p.Tint.b, 1.0f};
        switch (p.Shape)
        {
        case Particle::Glyph::Dot:
            Push(PrimitiveType::Sphere, Matrix4x4::TRS(at, Quaternion::Identity(), {s, s, s}), color);
            break;
        case Particle::Glyph::Disc:
            Push(PrimitiveType::Cylinder, Matrix4x4::TRS(at, Quaternion::Identity(), {s, s * 0.15f, s}), color);
            break;
        case Particle::Glyph::Coin:
            // The right-hand turn acts first and stands the cylinder on its edge, then Spin turns
            // it about the vertical. The other way round it would spin about its own axis, which a
            // plain cylinder wouldn't show.
            Push(PrimitiveType::Cylinder,
                 Matrix4x4::TRS(at, Quaternion::Euler(0.0f, p.Spin, 0.0f) * Quaternion::Euler(90.0f, 0.0f, 0.0f),
                                {s, s * 0.18f, s}),
                 color);
            break;
        case Particle::Glyph::Star:
        {
            // Three crossed bars share this matrix, each long on a different axis; at size 0.5 a
            // bar is 0.5 long and 0.11 thick.
            const Matrix4x4 star = Matrix4x4::TRS(at, Quaternion::Euler(0.0f, p.Spin, 45.0f), {s, s, s});
            Push(PrimitiveType::Box, star * Matrix4x4::Scale({1.0f, 0.22f, 0.22f}), color);
            Push(PrimitiveType::Box, star * Matrix4x4::Scale({0.22f, 1.0f, 0.22f}), color);
            Push(PrimitiveType::Box, star * Matrix4x4::Scale({0.22f, 0.22f, 1.0f}), color);
            break;
        }
        case Particle::Glyph::Zed:
        {
            // The letter stands in the x-y plane, facing the camera's side of the shop.
            const Matrix4x4 zed = Matrix4x4::TRS(at, Quaternion::Euler(0.0f, 0.0f, p.Spin), {s, s, s});
            // The flat bars span 0.8 and sit 0.8 apart, so their centre lines' opposite ends are
            // about 1.13 apart; the diagonal of 1.05 stays just inside that.
            const Vector3 bar{0.8f, 0.17f, 0.1f};
            Push(PrimitiveType::Box, zed * Matrix4x4::TRS({0, 0.4f, 0}, Quaternion::Identity(), bar), color);
            Push(PrimitiveType::Box, zed * Matrix4x4::TRS({0, -0.4f, 0}, Quaternion::Identity(), bar), color);
            Push(PrimitiveType::Box,
                 zed * Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0.0f, 0.0f, 45.0f), {1.05f, 0.17f, 0.1f}), color);
            break;
        }
        }
    }
}

void DrawList::Push(PrimitiveType shape, const Matrix4x4& model, Color color)
{
    MeshInstance instance;
    float determinant = 0.0f;
    // A shape without a usable normal matrix has no volume and is left out.
    if (!NormalMatrix(model, instance.Normal, determinant))
        return;
    instance.Model = model.M;
    instance.Color = {color.r, color.g, color.b, color.a};
    BatchFor(shape, determinant < 0.0f).push_back(instance);
}

// Each shape owns two neighbouring slots, plain then mirrored: shape value 1 has slots 2 and 3.
// BatchFor must use the same formula. The contents change with the next Add or Clear.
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
    // Counts shapes, not objects: one star particle adds three.
    std::size_t count = 0;
    for (const auto& batch : _batches)
        count += batch.size();
    return count;
}
} // namespace Engine::Backend
