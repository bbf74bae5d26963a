#pragma once

#include "Engine/Backend/EffectParticles.h"
#include "Engine/Color.h"
#include "Engine/LayerMask.h"
#include "Engine/Matrix4x4.h"
#include "Engine/PrimitiveType.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine
{
class GameObject;
class ParticleEffect;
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
//
// Objects move as their animators say: under an enabled Animator whose "walk" is true, the
// objects named LegL, LegR, ArmL and ArmR swing about their own pivot (legs and arms on opposite
// sides in step) and the animator's object bobs; an enabled Animator playing "Produce" pulses its
// object. Playing particle effects are drawn as small shapes at their object's world position.
class DrawList
{
public:
    // One stride of each leg, in seconds of walking.
    static constexpr float WALK_CYCLE = 0.6f;
    static constexpr float LEG_SWING = 32.0f; // degrees either way
    static constexpr float ARM_SWING = 26.0f;
    static constexpr float WALK_BOB = 0.06f; // units up, twice a cycle
    static constexpr float PRODUCE_CYCLE = 0.5f;
    static constexpr float PRODUCE_PULSE = 0.08f; // share of the height

    void Clear();
    // Adds every visible MeshRenderer and playing ParticleEffect of the scene's active objects
    // whose layer is in the mask.
    void Add(const Scene& scene, LayerMask mask = LayerMask::Everything());

    // The turn about its own x axis (degrees, forward positive) of a limb of a figure that has
    // walked for the given seconds; 0 for an object of any other name.
    static float LimbSwing(std::string_view name, float walkTime);
    static float WalkBob(float walkTime);

    const std::vector<MeshInstance>& Batch(PrimitiveType shape, bool mirrored) const;
    std::size_t InstanceCount() const;

private:
    // How the nearest animator above moves an object: walking for some seconds, or not.
    struct Motion
    {
        bool Walking = false;
        float WalkTime = 0.0f;
    };

    void AddObject(const GameObject& object, const Matrix4x4& parentToWorld, Motion motion, LayerMask mask);
    void AddParticles(const ParticleEffect& effect, const Matrix4x4& localToWorld);
    void Push(PrimitiveType shape, const Matrix4x4& model, Color color);
    std::vector<MeshInstance>& BatchFor(PrimitiveType shape, bool mirrored);

    std::vector<Particle> _particles;

    std::array<std::vector<MeshInstance>, PRIMITIVE_TYPE_COUNT * 2> _batches;
};
} // namespace Engine::Backend
