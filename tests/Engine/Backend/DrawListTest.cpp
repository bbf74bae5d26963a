#include "Engine/Backend/DrawList.h"
#include "Engine/Animator.h"
#include "Engine/MeshRenderer.h"
#include "Engine/ParticleEffect.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Backend;

namespace
{
Vector3 Apply(const MeshInstance& instance, Vector3 p)
{
    Matrix4x4 m;
    m.M = instance.Model;
    return m.MultiplyPoint3x4(p);
}

Vector3 ApplyNormal(const MeshInstance& instance, Vector3 n)
{
    const auto& a = instance.Normal;
    return {a[0] * n.x + a[3] * n.y + a[6] * n.z, a[1] * n.x + a[4] * n.y + a[7] * n.z,
            a[2] * n.x + a[5] * n.y + a[8] * n.z};
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

std::size_t Total(const DrawList& list, PrimitiveType type)
{
    return list.Batch(type, false).size() + list.Batch(type, true).size();
}

void Step(Scene& scene, int frames, float seconds = 1.0f / 60.0f)
{
    for (int i = 0; i < frames; ++i)
        scene.UpdateBehaviours(FrameTime{seconds, seconds, 0.0f, 0.0f, 0});
}

// A figure facing +z: a box body, and capsule limbs hanging from their joints (LegL, LegR, ArmL,
// ArmR, in that order), then a carried pet with an animator of its own and a leg of its own.
struct Walker
{
    Scene World{"Shop"};
    GameObject& Root = World.CreateGameObject("Cashier");
    Animator& Moves = Root.AddComponent<Animator>();

    Walker()
    {
        Root.GetTransform().SetLocalPosition({2, 0, 0});
        Root.AddComponent<MeshRenderer>(PrimitiveType::Box, Color::White(), Vector3(0.5f, 1, 0.4f), Vector3(0, 1, 0));
        for (const char* name : {"LegL", "LegR", "ArmL", "ArmR"})
        {
            GameObject& joint = Root.CreateChild(name);
            joint.GetTransform().SetLocalPosition({0, 0.6f, 0});
            joint.AddComponent<MeshRenderer>(PrimitiveType::Capsule, Color::White(), Vector3(0.2f, 0.6f, 0.2f),
                                             Vector3(0, -0.3f, 0));
        }
        GameObject& pet = Root.CreateChild("Pet");
        pet.AddComponent<Animator>();
        GameObject& paw = pet.CreateChild("LegL");
        paw.AddComponent<MeshRenderer>(PrimitiveType::Capsule, Color::White(), Vector3(0.1f, 0.2f, 0.1f),
                                       Vector3(0, -0.1f, 0));
    }

    // How far forward (+z) the bottom of each capsule is, and the body's height.
    std::vector<float> Feet(float& bodyHeight)
    {
        DrawList list;
        list.Add(World);
        bodyHeight = Apply(list.Batch(PrimitiveType::Box, false).at(0), Vector3::Zero()).y;
        std::vector<float> feet;
        for (const MeshInstance& limb : list.Batch(PrimitiveType::Capsule, false))
            feet.push_back(Apply(limb, {0, -0.5f, 0}).z);
        return feet;
    }
};
} // namespace

TEST(DrawList, PlacesShapesThroughTheWholeHierarchy)
{
    // A rotated, scaled parent with a moved child: the shape's corners must land where the
    // engine's own transforms put the same local points.
    Scene scene("Shop");
    GameObject& parent = scene.CreateGameObject("Machine");
    parent.GetTransform().SetLocalPosition({4, 0, -2});
    parent.GetTransform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = parent.CreateChild("Lamp");
    child.GetTransform().SetLocalPosition({0, 1, 0.5f});
    child.GetTransform().SetLocalRotation(Quaternion::Euler(20, 0, 10));
    child.AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color(1, 0.5f, 0.25f), Vector3(0.5f, 1, 2),
                                     Vector3(0, 0.25f, 0));

    DrawList list;
    list.Add(scene);
    ASSERT_EQ(list.InstanceCount(), 1u);
    ASSERT_EQ(list.Batch(PrimitiveType::Sphere, false).size(), 1u);
    const MeshInstance& instance = list.Batch(PrimitiveType::Sphere, false).front();
    for (Vector3 unit : {Vector3{0.5f, 0.5f, 0.5f}, Vector3{-0.5f, 0.5f, -0.5f}, Vector3{0, -0.5f, 0.5f}})
    {
        const Vector3 local = Vector3::Scale(unit, {0.5f, 1, 2}) + Vector3(0, 0.25f, 0);
        ExpectNear(Apply(instance, unit), child.GetTransform().TransformPoint(local));
    }
    EXPECT_EQ(instance.Color, (std::array<float, 4>{1, 0.5f, 0.25f, 1}));
}

TEST(DrawList, NormalsStayPerpendicularToStretchedFaces)
{
    // A box stretched along x and turned: the top face's normal must stay perpendicular to the
    // face's edges, which plain model matrices get wrong.
    Scene scene("Shop");
    GameObject& counter = scene.CreateGameObject("Counter");
    counter.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
    counter.AddComponent<MeshRenderer>(PrimitiveType::Box, Color::White(), Vector3(4, 1, 1));
    DrawList list;
    list.Add(scene);
    const MeshInstance& instance = list.Batch(PrimitiveType::Box, false).at(0);
    const Vector3 edge = Apply(instance, {0.5f, 0.5f, 0}) - Apply(instance, {-0.5f, 0.5f, 0});
    const Vector3 normal = ApplyNormal(instance, {0, 1, 0});
    EXPECT_NEAR(Vector3::Dot(edge, normal), 0.0f, 1e-4f);
    // And it still points away from the box.
    const Vector3 outward = Apply(instance, {0, 0.5f, 0}) - Apply(instance, {0, 0, 0});
    EXPECT_GT(Vector3::Dot(outward, normal), 0.0f);
}

TEST(DrawList, SkipsWhatIsNotShown)
{
    Scene scene("Shop");
    auto add = [&](const char* name, GameObject* parent = nullptr) -> GameObject&
    {
        GameObject& object = scene.CreateGameObject(name, parent);
        object.AddComponent<MeshRenderer>(PrimitiveType::Box, Color::White());
        return object;
    };
    add("Shown");
    add("Inactive").SetActive(false);
    GameObject& inactiveParent = add("InactiveParent");
    inactiveParent.SetActive(false);
    add("ChildOfInactive", &inactiveParent);
    add("Hidden").GetComponent<MeshRenderer>()->SetVisible(false);
    add("Flattened").GetTransform().SetLocalScale({1, 0, 1});
    GameObject& twoShapes = add("TwoShapes");
    twoShapes.AddComponent<MeshRenderer>(PrimitiveType::Cone, Color::White());

    DrawList list;
    list.Add(scene);
    EXPECT_EQ(Total(list, PrimitiveType::Box), 2u);
    EXPECT_EQ(Total(list, PrimitiveType::Cone), 1u);
    EXPECT_EQ(list.InstanceCount(), 3u);

    // Cleared between frames, gathered again from more than one scene.
    Scene ui("Other");
    ui.CreateGameObject("Pet").AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color::White());
    list.Clear();
    EXPECT_EQ(list.InstanceCount(), 0u);
    list.Add(scene);
    list.Add(ui);
    EXPECT_EQ(list.InstanceCount(), 4u);
}

TEST(DrawList, MirroringScalesGoToTheirOwnBatch)
{
    struct Case
    {
        Vector3 parentScale;
        Vector3 size;
        bool mirrored;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, false},
        {{-1, 1, 1}, {1, 1, 1}, true},
        {{1, 1, 1}, {1, -2, 1}, true},
        // Two flips cancel.
        {{-1, 1, 1}, {1, 1, -1}, false},
        {{-1, -1, -1}, {1, 1, 1}, true},
    };
    for (const Case& c : cases)
    {
        Scene scene("Shop");
        GameObject& parent = scene.CreateGameObject("Parent");
        parent.GetTransform().SetLocalScale(c.parentScale);
        parent.CreateChild("Child").AddComponent<MeshRenderer>(PrimitiveType::Cylinder, Color::White(), c.size);
        DrawList list;
        list.Add(scene);
        EXPECT_EQ(list.Batch(PrimitiveType::Cylinder, c.mirrored).size(), 1u);
        EXPECT_EQ(list.Batch(PrimitiveType::Cylinder, !c.mirrored).size(), 0u);
    }
}

TEST(DrawList, AWalkersLimbsSwingInOppositePairsAndItBobs)
{
    Walker w;
    float body = 0.0f;
    w.Moves.SetBool("walk", true);
    for (float foot : w.Feet(body))
        EXPECT_NEAR(foot, 0.0f, 1e-4f); // a walk starts from the rest pose
    EXPECT_NEAR(body, 1.0f, 1e-4f);

    // A quarter of a stride in: the left leg and the right arm forward, the others back, all as
    // far as they go; the figure is up. Three quarters in, the other way round.
    const int quarter = static_cast<int>(std::lround(DrawList::WALK_CYCLE / 4.0f * 60.0f));
    Step(w.World, quarter);
    std::vector<float> feet = w.Feet(body);
    ASSERT_EQ(feet.size(), 5u);
    const float leg = 0.6f * std::sin(DrawList::LEG_SWING * 3.14159265f / 180.0f);
    const float arm = 0.6f * std::sin(DrawList::ARM_SWING * 3.14159265f / 180.0f);
    EXPECT_NEAR(feet[0], leg, 1e-3f);
    EXPECT_NEAR(feet[1], -leg, 1e-3f);
    EXPECT_NEAR(feet[2], -arm, 1e-3f);
    EXPECT_NEAR(feet[3], arm, 1e-3f);
    EXPECT_NEAR(feet[4], 0.0f, 1e-4f); // the pet's own animator does not walk
    EXPECT_NEAR(body, 1.0f + DrawList::WALK_BOB, 1e-3f);

    Step(w.World, 2 * quarter);
    feet = w.Feet(body);
    EXPECT_NEAR(feet[0], -leg, 1e-3f);
    EXPECT_NEAR(feet[3], -arm, 1e-3f);
    EXPECT_NEAR(body, 1.0f + DrawList::WALK_BOB, 1e-3f);

    // Standing again, or with the animator switched off, it is at rest whatever the time.
    for (bool walking : {false, true})
    {
        w.Moves.SetBool("walk", walking);
        w.Moves.SetEnabled(walking ? false : true);
        Step(w.World, quarter);
        for (float foot : w.Feet(body))
            EXPECT_NEAR(foot, 0.0f, 1e-4f);
        EXPECT_NEAR(body, 1.0f, 1e-4f);
    }
}

TEST(DrawList, AnAnimatorProducingPulsesItsObjectWhileEnabled)
{
    Scene scene("Shop");
    GameObject& slot = scene.CreateGameObject("Slot");
    slot.AddComponent<MeshRenderer>(PrimitiveType::Box, Color::White());
    Animator& animator = slot.AddComponent<Animator>();
    animator.Play("Produce");
    auto height = [&scene]
    {
        DrawList list;
        list.Add(scene);
        const MeshInstance& box = list.Batch(PrimitiveType::Box, false).at(0);
        return Apply(box, {0, 0.5f, 0}).y - Apply(box, {0, -0.5f, 0}).y;
    };
    const float quarter = DrawList::PRODUCE_CYCLE / 4.0f;
    Step(scene, 1, quarter);
    EXPECT_NEAR(height(), 1.0f + DrawList::PRODUCE_PULSE, 1e-3f);
    Step(scene, 2, quarter);
    EXPECT_NEAR(height(), 1.0f - DrawList::PRODUCE_PULSE, 1e-3f);
    animator.SetEnabled(false); // production stopped
    EXPECT_NEAR(height(), 1.0f, 1e-4f);
}

TEST(DrawList, APlayingEffectAddsItsParticlesAtItsWorldPlaceUntilItEnds)
{
    // A coin burst turned on its side, as a price tag's is when collected: the coins still fly
    // up in the world, from where the effect is.
    Scene scene("Shop");
    GameObject& holder = scene.CreateGameObject("Tag");
    holder.GetTransform().SetLocalPosition({3, 1, 2});
    holder.GetTransform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    ParticleEffect& coins = holder.AddComponent<ParticleEffect>();
    coins.SetLook(ParticleLook::Defaults(ParticleLook::Style::Coins));
    coins.SetDuration(1.0f);
    DrawList list;
    list.Add(scene);
    EXPECT_EQ(list.InstanceCount(), 0u);

    coins.Play();
    for (int frames : {15, 15})
    {
        Step(scene, frames);
        list.Clear();
        list.Add(scene);
        const auto& discs = list.Batch(PrimitiveType::Cylinder, false);
        ASSERT_EQ(discs.size() + list.Batch(PrimitiveType::Cylinder, true).size(),
                  static_cast<std::size_t>(coins.Look().Count));
        for (const MeshInstance& coin : discs)
        {
            const Vector3 at = Apply(coin, Vector3::Zero());
            EXPECT_GT(at.y, 1.0f);
            EXPECT_LT(Vector3::Distance(at, {3, 1, 2}), 2.0f);
        }
    }
    Step(scene, 31);
    list.Clear();
    list.Add(scene);
    EXPECT_EQ(list.InstanceCount(), 0u);
}
