/*
 * Casts rays into small scenes of box colliders and checks which box answers, where and how far
 * away. Candidates are narrowed by layer mask, by active and enabled state and by maximum
 * distance, and the nearest of the rest wins. Boxes follow their object's current position,
 * rotation and scale, parents included. A Physics object searches the scenes it was given, and
 * that list can change between casts.
 */
#include "Engine/Physics.h"
#include "Engine/BoxCollider.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
constexpr int CLICKABLE = 3;

// The position is local, so with a parent it counts from the parent. The collider's own centre is
// zero, which puts the box around the object's position.
BoxCollider& AddBox(Scene& scene, const std::string& name, Vector3 position, Vector3 size, int layer,
                    GameObject* parent = nullptr)
{
    GameObject& object = scene.CreateGameObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    object.SetLayer(layer);
    return object.AddComponent<BoxCollider>(Vector3::Zero(), size);
}

// Gives a miss a name of its own, so hits and misses can be compared in the same way and a failure
// shows which box answered.
std::string HitName(const std::optional<RaycastHit>& hit)
{
    return hit ? hit->Collider->Owner().Name() : std::string("(none)");
}

// A row of unit boxes along +z, each shaped so that a ray cast from the origin down +z shows
// whether the nearest box, a box on another layer or an inactive box answers.
struct Row
{
    // Members are initialised in the order they are declared, so the scene must stay first:
    // physics and the boxes below use it.
    Scene scene{"Row"};
    Physics physics{{&scene}};
    BoxCollider& OtherLayer = AddBox(scene, "OtherLayer", {0, 0, 3}, Vector3::One(), 0);
    BoxCollider& Near = AddBox(scene, "Near", {0, 0, 6}, Vector3::One(), CLICKABLE);
    BoxCollider& Far = AddBox(scene, "Far", {0, 0, 9}, Vector3::One(), CLICKABLE);
};
} // namespace

TEST(Physics, RaycastAnswersTheNearestActiveColliderOnTheMask)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they change the
        // Row passed to them.
        void (*prepare)(Row&);
        float maxDistance;
        LayerMask mask;
        const char* expected;
        float expectedDistance;
    };
    const LayerMask clickable = LayerMask::Of(CLICKABLE);
    // A unit box has its front face half a unit before its centre, so centres at 3, 6 and 9 are
    // hit at 2.5, 5.5 and 8.5. The limit is inclusive: 5.5 still reaches Near, 5.4 does not.
    const Case cases[] = {
        {"every layer takes the first box", [](Row&) {}, 100, LayerMask::Everything(), "OtherLayer", 2.5f},
        {"the mask skips other layers", [](Row&) {}, 100, clickable, "Near", 5.5f},
        {"an inactive object is skipped", [](Row& r) { r.Near.Owner().SetActive(false); }, 100, clickable, "Far", 8.5f},
        {"a disabled collider is skipped", [](Row& r) { r.Near.SetEnabled(false); }, 100, clickable, "Far", 8.5f},
        {"the max distance stops short", [](Row&) {}, 5.4f, clickable, "(none)", 0},
        {"the max distance reaches the face", [](Row&) {}, 5.5f, clickable, "Near", 5.5f},
        {"an empty mask hits nothing", [](Row&) {}, 100, LayerMask::Nothing(), "(none)", 0},
        {"a moved box is found where it is now",
         [](Row& r) {
             // Far now has its face at 4.5 - 0.5 = 4, in front of Near at 5.5. If the position
             // from its creation were used, Near would answer.
             r.Far.GetTransform().SetPosition({0, 0, 4.5f});
         },
         100, clickable, "Far", 4.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new Row for each case, because prepare may disable or move boxes.
        Row row;
        c.prepare(row);
        const auto hit = row.physics.Raycast(Ray({0, 0, 0}, {0, 0, 1}), c.maxDistance, c.mask);
        EXPECT_EQ(HitName(hit), c.expected);
        if (hit)
        {
            EXPECT_NEAR(hit->Distance, c.expectedDistance, 1e-4f);
            EXPECT_NEAR(hit->Point.z, c.expectedDistance, 1e-4f);
        }
    }
}

TEST(Physics, AnInactiveParentHidesItsCollidersAndReactivatingShowsThem)
{
    Scene scene("Parents");
    Physics physics({&scene});
    GameObject& group = scene.CreateGameObject("Group");
    AddBox(scene, "Child", {0, 0, 5}, Vector3::One(), CLICKABLE, &group);
    const Ray ray({0, 0, 0}, {0, 0, 1});

    // Only the parent is switched; the child's own state is left alone.
    group.SetActive(false);
    EXPECT_FALSE(physics.Raycast(ray));
    group.SetActive(true);
    EXPECT_EQ(HitName(physics.Raycast(ray)), "Child");
}

TEST(Physics, RaysMissBoxesBehindBesideAndAroundTheirOrigin)
{
    Scene scene("Misses");
    Physics physics({&scene});
    // The box covers x from -1 to 1 and z from 4 to 6, so a ray along z at x = 1.01 just misses
    // and one at 0.99 just hits. A ray starting inside gets no hit, not even on the far face.
    AddBox(scene, "Box", {0, 0, 5}, {2, 2, 2}, 0);
    struct Case
    {
        const char* name;
        Ray ray;
    };
    const Case cases[] = {
        {"pointing away", Ray({0, 0, 0}, {0, 0, -1})},    {"passing beside", Ray({1.01f, 0, 0}, {0, 0, 1})},
        {"starting inside", Ray({0, 0, 5}, {0, 0, 1})},   {"starting past it", Ray({0, 0, 7}, {0, 0, 1})},
        {"with no direction", Ray({0, 0, 0}, {0, 0, 0})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(physics.Raycast(c.ray));
    }
    // The same box still answers a ray that grazes its face from outside.
    EXPECT_EQ(HitName(physics.Raycast(Ray({0.99f, 0, 0}, {0, 0, 1}))), "Box");
}

TEST(Physics, ARotatedAndScaledBoxIsHitOnItsTurnedFaces)
{
    Scene scene("Turned");
    Physics physics({&scene});
    // A 2 x 2 footprint turned 45 degrees about y is a diamond reaching sqrt(2) from its centre,
    // so the ray at z = 1.2 misses the unturned square but meets the diamond.
    GameObject& parent = scene.CreateGameObject("Parent");
    // The scale sits on the parent and the rotation on the child, so the hit is right only if both
    // transforms are combined.
    parent.GetTransform().SetLocalScale({2, 2, 2});
    BoxCollider& box = AddBox(scene, "Diamond", {0, 0, 0}, {1, 1, 1}, 0, &parent);
    box.GetTransform().SetLocalRotation(Quaternion::Euler(0, 45, 0));
    const float reach = std::sqrt(2.0f);

    struct Case
    {
        const char* name;
        Ray ray;
        std::optional<Vector3> point;
    };
    // The diamond's outline is |x| + |z| = 1.414. At z = 1.2 the ray meets it at x = -0.214, and
    // at z = 1.45 it passes outside. The point (0.5, 0.5) adds up to 1, so the ray from above
    // lands on the top, at y = 1.
    const Case cases[] = {
        {"through the corner", Ray({-10, 0, 0}, {1, 0, 0}), Vector3{-reach, 0, 0}},
        {"beside the unturned square", Ray({-10, 0, 1.2f}, {1, 0, 0}), Vector3{-(reach - 1.2f), 0, 1.2f}},
        {"past the corner", Ray({-10, 0, 1.45f}, {1, 0, 0}), std::nullopt},
        {"down onto the top", Ray({0.5f, 10, 0.5f}, {0, -1, 0}), Vector3{0.5f, 1, 0.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto hit = physics.Raycast(c.ray);
        ASSERT_EQ(hit.has_value(), c.point.has_value());
        if (!hit)
            continue;
        EXPECT_NEAR(hit->Point.x, c.point->x, 1e-4f);
        EXPECT_NEAR(hit->Point.y, c.point->y, 1e-4f);
        EXPECT_NEAR(hit->Point.z, c.point->z, 1e-4f);
        // The distance must be in world units, not in the box's own space, which is scaled by 2.
        EXPECT_NEAR(hit->Distance, Vector3::Distance(c.ray.Origin, hit->Point), 1e-4f);
    }

    // An offset centre moves the box with the object's rotation and scale: local (0.5, 0, 0)
    // turned by 45 degrees and doubled lands at (0.707, 0, -0.707).
    box.SetCenter({0.5f, 0, 0});
    const auto hit = physics.Raycast(Ray({0.7071f, 10, -0.7071f}, {0, -1, 0}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Point.y, 1.0f, 1e-4f);
    // This point was inside the diamond before the move, as 1.3 is less than 1.414. Along z = 0
    // the moved one covers x from 0 to 1.414, so the ray now misses.
    EXPECT_FALSE(physics.Raycast(Ray({-1.3f, 10, 0}, {0, -1, 0})));
}

TEST(Physics, SearchesEveryListedSceneAndOnlyThose)
{
    Scene start("Start");
    Scene level("Level");
    AddBox(start, "InStart", {0, 0, 8}, Vector3::One(), 0);
    AddBox(level, "InLevel", {0, 0, 4}, Vector3::One(), 0);
    Physics physics({&start});
    const Ray ray({0, 0, 0}, {0, 0, 1});

    EXPECT_EQ(HitName(physics.Raycast(ray)), "InStart");
    // InLevel's face is at 3.5 and InStart's at 7.5, so the nearest hit is chosen across the
    // scenes, whatever their order in the list.
    physics.AddScene(level);
    EXPECT_EQ(HitName(physics.Raycast(ray)), "InLevel");
    physics.RemoveScene(level);
    EXPECT_EQ(HitName(physics.Raycast(ray)), "InStart");
}
