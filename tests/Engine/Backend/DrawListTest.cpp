#include "Engine/Backend/DrawList.h"
#include "Engine/MeshRenderer.h"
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
