/*
 * Exercises the scene tree: transforms, activation, component lifecycle and lookups. Transform
 * cases set local values and read world values, or the reverse, through a parent. Lifecycle cases
 * attach a component that logs its callbacks and compare the log with the expected order. Update
 * cases count calls while objects are disabled, moved to another scene or destroyed, so they also
 * show which scene drives a behaviour.
 */
#include "Engine/Behaviour.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Writes one entry per callback as "object:event". The log is held by reference and shared between
// recorders, so it must outlive them; the tests declare it before the scene for that reason.
struct Recorder : Component
{
    explicit Recorder(std::vector<std::string>& log) : Log(log) {}
    std::vector<std::string>& Log;
    void Awake() override { Log.push_back(Owner().Name() + ":awake"); }
    void OnEnable() override { Log.push_back(Owner().Name() + ":enable"); }
    void OnDisable() override { Log.push_back(Owner().Name() + ":disable"); }
    void OnDestroy() override { Log.push_back(Owner().Name() + ":destroy"); }
};

// Compares with a tolerance, since rotations by sine and cosine leave small rounding errors where
// exact zeros are expected.
void ExpectNear(Vector3 a, Vector3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(Transform, WorldValuesComposeThroughParents)
{
    Scene scene("Test");
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& child = root.CreateChild("Child");
    root.GetTransform().SetLocalPosition({10, 0, 0});
    root.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    root.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // Yaw 90 turns +z into +x; scale 2 doubles the offset.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    // The way back undoes the steps in reverse: subtract the position to get (2, 0, 0), turn back
    // to (0, 0, 2), then halve to (0, 0, 1).
    ExpectNear(root.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // The world offset from the root is (0, 0, -4); turned back by 90 degrees it is (4, 0, 0), and
    // scale 2 halves it to (2, 0, 0).
    child.GetTransform().SetPosition({10, 0, -4});
    ExpectNear(child.GetTransform().LocalPosition(), {2, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseAndRefusesCycles)
{
    Scene scene("Test");
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B");
    a.GetTransform().SetLocalPosition({1, 2, 3});
    b.GetTransform().SetLocalPosition({5, 0, 0});
    b.GetTransform().SetLocalScale({2, 1, 1});
    // By default the world pose is kept, so the local values are recomputed: x becomes (1 - 5) / 2
    // = -2 and the x scale becomes 0.5.
    a.GetTransform().SetParent(&b.GetTransform());
    ExpectNear(a.GetTransform().Position(), {1, 2, 3});
    ExpectNear(a.GetTransform().LossyScale(), {1, 1, 1});
    EXPECT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(scene.Find("B/A"), &a);
    // B is already the parent of A, so hanging B under A would close a loop; the call throws
    // instead.
    EXPECT_THROW(b.GetTransform().SetParent(&a.GetTransform()), std::invalid_argument);

    // With false the local values are kept and the world pose changes: the local position (-2, 2,
    // 3) from under B becomes the world position.
    a.GetTransform().SetParent(nullptr, false);
    ExpectNear(a.GetTransform().Position(), {-2, 2, 3});
    EXPECT_EQ(scene.Roots().size(), 2u);
}

TEST(Transform, SiblingOrderCanBeChanged)
{
    Scene scene("Test");
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& a = parent.CreateChild("A");
    parent.CreateChild("B");
    GameObject& c = parent.CreateChild("C");
    // The order goes from ABC to CAB, and moving A to the end then gives CBA.
    c.GetTransform().SetAsFirstSibling();
    a.GetTransform().SetAsLastSibling();
    std::string order;
    for (const auto& child : parent.Children())
        order += child->Name();
    EXPECT_EQ(order, "CBA");
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 2u);
}

TEST(GameObject, ActivationFollowsTheHierarchyAndNotifiesOnlyOnChange)
{
    std::vector<std::string> log;
    Scene scene("Test");
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = parent.CreateChild("C");
    child.AddComponent<Recorder>(log);
    // Outside a scene build, adding a component to an active object wakes and enables it at once.
    EXPECT_EQ(log, (std::vector<std::string>{"C:awake", "C:enable"}));
    log.clear();

    parent.SetActive(false);
    // Switching off the parent changes the child's state in the hierarchy but leaves its own flag
    // set, so the two must be kept apart.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    child.SetActive(false); // already inactive in the hierarchy: no call
    parent.SetActive(true); // child still off by itself: no call
    child.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"C:disable", "C:enable"}));
    log.clear();

    // Destroying the parent takes the child with it at once. The child is active here, yet the log
    // expects a destroy entry without a disable before it.
    GameObject::Destroy(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"C:destroy"}));
    EXPECT_TRUE(scene.Roots().empty());
}

TEST(GameObject, AwakeWaitsForTheSceneBuildSoComponentsSeeLaterObjects)
{
    std::vector<std::string> log;
    Scene scene("Test");
    // Between BeginBuild and FinishBuild callbacks are held back, so the log stays empty until the
    // build ends.
    scene.BeginBuild();
    GameObject& a = scene.CreateGameObject("A");
    a.AddComponent<Recorder>(log);
    GameObject& hidden = scene.CreateGameObject("H");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(log);
    EXPECT_TRUE(log.empty());
    scene.FinishBuild();
    // An inactive object is still woken but not enabled, and A finishes both of its calls before H
    // gets its own.
    EXPECT_EQ(log, (std::vector<std::string>{"A:awake", "A:enable", "H:awake"}));
    EXPECT_NE(scene.FindComponent<Recorder>(true), nullptr);
    std::vector<Recorder*> active;
    // Passing false leaves out inactive objects, so H is skipped and A's recorder remains.
    scene.GetComponentsInScene(active, false);
    EXPECT_EQ(active.size(), 1u);
}

namespace
{
struct Counter : Behaviour
{
    int Updates = 0;
    // When set, Update switches this object off, which changes the set of active behaviours in the
    // middle of a pass.
    GameObject* ToDisable = nullptr;
    void Update(const FrameTime&) override
    {
        ++Updates;
        if (ToDisable != nullptr)
            ToDisable->SetActive(false);
    }
};
} // namespace

TEST(Behaviour, UpdatesWhileActiveAndSurvivesBeingDisabledMidPass)
{
    Scene scene("Test");
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B");
    Counter& ca = a.AddComponent<Counter>();
    Counter& cb = b.AddComponent<Counter>();
    ca.ToDisable = &b;
    // A is updated first and disables B, so B must be skipped in the very pass that was about to
    // reach it.
    scene.UpdateBehaviours({});
    EXPECT_EQ(ca.Updates, 1);
    EXPECT_EQ(cb.Updates, 0);
    b.SetActive(true);
    ca.ToDisable = nullptr;
    scene.UpdateBehaviours({});
    EXPECT_EQ(cb.Updates, 1);

    Scene other("Other");
    GameObject& holder = other.CreateGameObject("Holder");
    // Reparenting under an object of another scene also moves B's updates there. B gains one
    // update from the two passes below, not two.
    b.GetTransform().SetParent(&holder.GetTransform());
    scene.UpdateBehaviours({});
    other.UpdateBehaviours({});
    EXPECT_EQ(cb.Updates, 2);
    // B dies with its new parent, so cb must not be read from here on. The two passes check that
    // neither scene still calls it; A has then been updated four times.
    GameObject::Destroy(holder);
    other.UpdateBehaviours({});
    scene.UpdateBehaviours({});
    EXPECT_EQ(ca.Updates, 4);
}

TEST(GameObject, TypedLookupsStayRightAsComponentsAreAdded)
{
    std::vector<std::string> log;
    Scene scene("S");
    GameObject& o = scene.CreateGameObject("O");
    // Asking before anything is added matters: a lookup that remembered "none" for the type would
    // fail the check after the add.
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.GetComponent<Component>(), nullptr);

    auto& first = o.AddComponent<Recorder>(log);
    EXPECT_EQ(o.GetComponent<Recorder>(), &first) << "a type missing before is found once added";
    EXPECT_EQ(o.GetComponent<Component>(), &first) << "a base type finds the first component";
    EXPECT_EQ(o.GetComponent<Behaviour>(), nullptr);

    o.AddComponent<Recorder>(log);
    EXPECT_EQ(o.GetComponent<Recorder>(), &first) << "the first of two stays the answer";
    EXPECT_EQ(o.GetComponent<const Recorder>(), &first);
    EXPECT_EQ(scene.CreateGameObject("Other").GetComponent<Recorder>(), nullptr) << "answers are per object";
}
