/*
 * Exercises a pool that makes objects under a named group, hands them out with Spawn and takes
 * them back with Despawn. MakeBoxes supplies boxes and counts them, so a test can tell reuse from
 * creation. BoxView records what its hooks saw, while TipsView has no hooks and shows they are
 * optional. Each test declares its scene before its pool, so the pool is destroyed first.
 */
#include "Engine/Pool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
class Vibrator
{
};

// A pooled view with both hooks.
class BoxView : public Component
{
public:
    using Pool = Engine::Pool<BoxView, Vector3>;

    // Haptics stays null unless a container injects the box, so a set pointer proves that
    // injection took place.
    void Inject(Container& container) { Haptics = &container.Resolve<Vibrator>(); }
    void OnSpawn(Vector3 position)
    {
        GetTransform().SetPosition(position);
        // The flag is sampled inside the hook, because by the time a test looks at the object the
        // pool may have switched it on or off again.
        WasActiveOnSpawn = Owner().ActiveSelf();
        ++Spawns;
    }
    void OnDespawn()
    {
        WasActiveOnDespawn = Owner().ActiveSelf();
        ++Despawns;
    }

    Vibrator* Haptics = nullptr;
    int Spawns = 0;
    int Despawns = 0;
    bool WasActiveOnSpawn = false;
    bool WasActiveOnDespawn = false;
};

// A pooled view with no hooks at all.
class TipsView : public Component
{
};

// The returned function keeps a reference to made, so the counter must outlive the pool that calls
// it. The names count up from Box0, and made is always the number of boxes created so far.
BoxView::Pool::CreateFunction MakeBoxes(int& made)
{
    return [&made](Transform& group) -> BoxView&
    {
        // Made as a root, as a template instantiated without a parent would be.
        GameObject& object = group.Owner().GetScene().CreateGameObject("Box" + std::to_string(made++));
        return object.AddComponent<BoxView>();
    };
}
} // namespace

TEST(Pool, PrewarmsGrowsWhenEmptyAndReusesWhatComesBack)
{
    Scene scene("Level");
    int made = 0;
    BoxView::Pool pool(scene, "Boxes", 2, MakeBoxes(made));
    GameObject& group = pool.Group();
    EXPECT_EQ(group.Name(), "Boxes");
    EXPECT_EQ(made, 2);
    ASSERT_EQ(group.Children().size(), 2u);
    for (const auto& child : group.Children())
        EXPECT_FALSE(child->ActiveSelf());

    std::vector<BoxView*> spawned;
    for (int i = 0; i < 3; ++i)
        spawned.push_back(&pool.Spawn(Vector3{static_cast<float>(i), 0, 0}));
    EXPECT_EQ(made, 3); // the third spawn found the pool empty
    EXPECT_EQ(pool.Size(), 3u);
    EXPECT_EQ(pool.ActiveCount(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        BoxView& box = *spawned[i];
        EXPECT_TRUE(box.Owner().ActiveSelf());
        EXPECT_TRUE(box.WasActiveOnSpawn);
        EXPECT_EQ(box.GetTransform().Position(), (Vector3{static_cast<float>(i), 0, 0}));
        // MakeBoxes creates roots, so a parent here means the pool itself moved the box under its
        // group.
        EXPECT_EQ(box.Owner().Parent(), &group);
    }

    // With all three boxes out, this is the one inactive object, so the next Spawn has to return
    // it and made has to stay at 3.
    pool.Despawn(*spawned[1]);
    EXPECT_EQ(spawned[1]->Despawns, 1);
    EXPECT_TRUE(spawned[1]->WasActiveOnDespawn);
    EXPECT_FALSE(spawned[1]->Owner().ActiveSelf());
    BoxView& again = pool.Spawn(Vector3{5, 0, 0});
    EXPECT_EQ(&again, spawned[1]);
    EXPECT_EQ(again.Spawns, 2);
    EXPECT_EQ(made, 3);
}

TEST(Pool, AnObjectCarriedElsewhereComesBackUnderItsGroup)
{
    Scene scene("Level");
    int made = 0;
    BoxView::Pool pool(scene, "Animals", 1, MakeBoxes(made));
    GameObject& hands = scene.CreateGameObject("Cashier").CreateChild("Hands");
    BoxView& pet = pool.Spawn(Vector3{});
    pet.GetTransform().SetParent(&hands.GetTransform(), false);
    ASSERT_EQ(pet.Owner().Parent(), &hands);

    pool.Despawn(pet);
    EXPECT_EQ(pet.Owner().Parent(), &pool.Group());
    EXPECT_TRUE(hands.Children().empty());
    EXPECT_EQ(pool.InactiveCount(), 1u);
}

TEST(Pool, RefusesAnObjectTwiceOrFromElsewhere)
{
    Scene scene("Level");
    int made = 0;
    BoxView::Pool pool(scene, "Boxes", 1, MakeBoxes(made));
    BoxView& box = pool.Spawn(Vector3{});
    pool.Despawn(box);
    EXPECT_THROW(pool.Despawn(box), std::logic_error);
    BoxView& stranger = scene.CreateGameObject("Stranger").AddComponent<BoxView>();
    EXPECT_THROW(pool.Despawn(stranger), std::logic_error);
    // A refused Despawn must change nothing: the hook is not run a second time and the inactive
    // count does not grow.
    EXPECT_EQ(box.Despawns, 1);
    EXPECT_EQ(pool.InactiveCount(), 1u);
}

TEST(Pool, BoundInAContainerItInjectsEveryObjectItMakes)
{
    Scene scene("Level");
    int made = 0;
    Container level;
    Vibrator& vibrator = level.Bind<Vibrator>();
    // Two boxes are prewarmed and three are spawned below, so injection is checked both for
    // prewarmed objects and for one made on demand.
    BoxView::Pool& pool = level.Bind<BoxView::Pool>(scene, "Boxes", 2, MakeBoxes(made));
    level.Build();

    std::vector<BoxView*> boxes;
    for (int i = 0; i < 3; ++i)
        boxes.push_back(&pool.Spawn(Vector3{}));
    for (BoxView* box : boxes)
        EXPECT_EQ(box->Haptics, &vibrator);
}

TEST(Pool, ObjectsWithoutHooksArePooledAsWell)
{
    Scene scene("Level");
    // Nothing is prewarmed, so the first Spawn has to create. The function makes its object
    // directly as a child of the group, unlike MakeBoxes, and the Transform& argument is accepted
    // although TipsView has no OnSpawn to receive it.
    Engine::Pool<TipsView, Transform&> pool(scene, "Tips", 0,
                                            [](Transform& group) -> TipsView&
                                            { return group.Owner().CreateChild("Tips").AddComponent<TipsView>(); });
    Transform& point = scene.CreateGameObject("TipsPoint").GetTransform();
    TipsView& tips = pool.Spawn(point);
    EXPECT_TRUE(tips.Owner().ActiveSelf());
    pool.Despawn(tips);
    EXPECT_FALSE(tips.Owner().ActiveSelf());
    EXPECT_EQ(pool.Size(), 1u);
}
