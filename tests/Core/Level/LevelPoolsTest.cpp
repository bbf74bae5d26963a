/*
 * Checks the pools of pets, customers and boxes in a loaded test level, along with the cashier and
 * seat views its installer holds. Most tests resolve a pool from the level's container, spawn from
 * it, look at bodies, parents and labels, then despawn and look again, because a returned object
 * is handed out again and must not keep anything from its last use. Fakes stand in for the price
 * labels, which the test level does not provide. Time passes only when a test steps frames.
 */
#include "Core/Level/Animal.h"
#include "Core/Level/BoxView.h"
#include "Core/Level/CashierView.h"
#include "Core/Level/CustomerView.h"
#include "Core/Level/IPriceLabel.h"
#include "Core/Level/IUnitLabels.h"
#include "Core/Level/LevelInstaller.h"
#include "Core/Level/PersistentInstaller.h"
#include "Core/Level/SeatView.h"
#include "Engine/ParticleEffect.h"
#include "Engine/TaskOwner.h"
#include "Support/TestGame.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace Core::Level;
using TestSupport::TestGame;

namespace
{
// The names of the shown children among a view's alternative bodies.
template <typename Bodies> std::vector<std::string> Shown(const Bodies& bodies)
{
    // Names come out in the order of the bodies, so a test can compare the whole list and catch
    // both a missing body and an extra one.
    std::vector<std::string> names;
    for (GameObject* body : bodies)
        if (body->ActiveSelf())
            names.push_back(body->Name());
    return names;
}

// A pet keeps each body in an entry beside its kind, so the bodies are gathered into a plain list
// first for Shown to walk.
std::vector<std::string> ShownPetBodies(const Animal& pet)
{
    std::vector<GameObject*> bodies;
    for (const Animal::TypeBody& entry : pet.Types())
        bodies.push_back(entry.Body);
    return Shown(bodies);
}

// The test level, loaded, with its pools at hand.
class LevelPools : public ::testing::Test
{
protected:
    // The order of these three members matters: the level is loaded by the game above it, and the
    // container is looked up from that level.
    TestGame Test;
    Scene& Level = Test.Load("TestLevel");
    Container& Bindings = Test.LevelOf(Level);

    const LevelInstaller& Installer() const
    {
        // The throw turns a test scene without the component into a failure with a clear message,
        // where a null pointer would end the run.
        const LevelInstaller* installer = Level.FindComponent<LevelInstaller>();
        if (installer == nullptr)
            throw std::logic_error("the test level has no LevelInstaller");
        return *installer;
    }
};

// Price labels that note what is shown on them, handed out by a pool that notes what they follow.
struct FakePriceLabel : IPriceLabel
{
    // Every price is kept in order, so a price left over from an earlier visit or set twice shows
    // up as an extra element.
    std::vector<Data::BigDecimal> Shown;
    int Collected = 0;
    void SetPrice(const Data::BigDecimal& price) override { Shown.push_back(price); }
    void Collect() override { ++Collected; }
};

// The pool owns its labels and never frees one when it is collected, so a test can still read a
// label's count after the pet has let go of it. Followed and Labels grow together: the same index
// is the same spawn.
struct FakePriceLabels : ILabelPool<IPriceLabel>
{
    std::vector<std::unique_ptr<FakePriceLabel>> Labels;
    std::vector<Transform*> Followed;
    IPriceLabel& Spawn(Transform& follow) override
    {
        Followed.push_back(&follow);
        Labels.push_back(std::make_unique<FakePriceLabel>());
        return *Labels.back();
    }
    void Despawn(IPriceLabel&) override { ADD_FAILURE() << "a pet collects its label rather than despawning it"; }
};

// Sets the flag only once the awaited routine has run to its end. The flag is held by reference,
// so it must outlive the task.
Task<> Track(Task<> routine, bool& done)
{
    co_await routine;
    done = true;
}
} // namespace

TEST_F(LevelPools, APetShowsOnlyTheBodyOfTheKindItIsSpawnedFor)
{
    Animal::Pool& pets = Bindings.Resolve<Animal::Pool>();
    // The pool is filled to its full size on loading, before anything is spawned.
    EXPECT_EQ(pets.Size(), LevelInstaller::ANIMALS_POOL_SIZE);
    EXPECT_EQ(Level.FindRoot("Animals"), &pets.Group());

    // The same pet each time: what one kind showed must not linger into the next.
    Animal& first = pets.Spawn(Data::MachineType::Dog);
    EXPECT_EQ(ShownPetBodies(first), std::vector<std::string>{"DogBody"});
    pets.Despawn(first);
    Animal& second = pets.Spawn(Data::MachineType::Cat);
    // The body check below proves something only if this is the pet that was a dog a moment ago,
    // hence the stop if the pool hands out another.
    ASSERT_EQ(&second, &first);
    EXPECT_EQ(ShownPetBodies(second), std::vector<std::string>{"CatBody"});
    EXPECT_EQ(second.Type(), Data::MachineType::Cat);
    pets.Despawn(second);
}

TEST_F(LevelPools, APetCarriesAPriceLabelFromSpawnUntilItIsReturned)
{
    Animal::Pool& pets = Bindings.Resolve<Animal::Pool>();
    // The test level has no screens: a pet there shows its price on nothing.
    Animal& bare = pets.Spawn(Data::MachineType::Cat);
    EXPECT_EQ(bare.Label(), nullptr);
    bare.SetPrice(Data::BigDecimal(7));
    EXPECT_EQ(bare.Price(), Data::BigDecimal(7));
    pets.Despawn(bare);

    Container screens;
    FakePriceLabels labels;
    screens.BindInstance(labels).As<ILabelPool<IPriceLabel>>();
    // The pet is given its label pool while it lies in the pool, so the next spawn is the first to
    // take a label from it.
    bare.Inject(screens);

    // Two visits by one pet: the first shows 40, the second 41. Each must get a new label, so the
    // second label holds just 41 and no trace of 40.
    for (int visit = 0; visit < 2; ++visit)
    {
        Animal& pet = pets.Spawn(Data::MachineType::Dog);
        ASSERT_EQ(&pet, &bare);
        ASSERT_EQ(labels.Labels.size(), static_cast<std::size_t>(visit + 1));
        FakePriceLabel& label = *labels.Labels.back();
        EXPECT_EQ(pet.Label(), &label);
        EXPECT_EQ(labels.Followed.back(), &pet.GetTransform());
        pet.SetPrice(Data::BigDecimal(40 + visit));
        EXPECT_EQ(label.Shown, std::vector<Data::BigDecimal>{Data::BigDecimal(40 + visit)});
        EXPECT_EQ(pet.Price(), Data::BigDecimal(40 + visit));
        EXPECT_EQ(label.Collected, 0);
        pets.Despawn(pet);
        // Collecting is the pet's own doing when it is despawned, exactly once, and it forgets the
        // label so that it cannot write to it afterwards.
        EXPECT_EQ(label.Collected, 1);
        EXPECT_EQ(pet.Label(), nullptr);
    }
}

TEST_F(LevelPools, APetCarriedInTheHandsGoesBackToItsGroup)
{
    Animal::Pool& pets = Bindings.Resolve<Animal::Pool>();
    CashierView& cashier = *Installer().Cashiers().front();
    Animal& pet = pets.Spawn(Data::MachineType::Fox);
    // A position and a scale unlike the defaults, so that the reset on being taken into the hands
    // can be seen.
    pet.GetTransform().SetLocalPosition({3, 4, 5});
    pet.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});

    // The hands are turned and scaled; the pet hangs from them as it is.
    cashier.TakeAnimal(pet);
    EXPECT_EQ(pet.GetTransform().Parent(), &cashier.Hands());
    EXPECT_EQ(pet.GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_EQ(pet.GetTransform().LocalRotation(), Quaternion::Identity());
    EXPECT_EQ(pet.GetTransform().LocalScale(), Vector3::One());

    // The pet is returned straight from the hands. It has to move back under the pool's group, or
    // it would go on hanging from the cashier while it waits for its next use.
    pets.Despawn(pet);
    EXPECT_EQ(pet.GetTransform().Parent(), &pets.Group().GetTransform());
    EXPECT_FALSE(pet.Owner().ActiveSelf());
}

TEST_F(LevelPools, CustomersOutgrowTheirPoolEachInOneRandomLook)
{
    CustomerView::Pool& customers = Bindings.Resolve<CustomerView::Pool>();
    EXPECT_EQ(customers.Size(), PersistentInstaller::CUSTOMERS_POOL_SIZE);

    std::vector<CustomerView*> present;
    // The loop runs one past the pool size with nothing returned in between, so the last spawn has
    // to add a customer to the pool.
    for (std::size_t i = 0; i <= PersistentInstaller::CUSTOMERS_POOL_SIZE; ++i)
        present.push_back(&customers.Spawn());
    EXPECT_EQ(customers.Size(), PersistentInstaller::CUSTOMERS_POOL_SIZE + 1);
    EXPECT_EQ(customers.Group().GetTransform().ChildCount(), PersistentInstaller::CUSTOMERS_POOL_SIZE + 1);
    for (CustomerView* customer : present)
        customers.Despawn(*customer);

    // Over many visits every look is worn, and never two at once.
    std::map<std::string, int> worn;
    // With three looks an even draw gives about 20 visits each out of 60. The bound of 8 leaves
    // room for chance, yet a look that is hardly ever picked still fails.
    for (int visit = 0; visit < 60; ++visit)
    {
        CustomerView& customer = customers.Spawn();
        const std::vector<std::string> shown = Shown(customer.Looks());
        // Stops here when nothing is shown, since the next line takes the first name.
        ASSERT_EQ(shown.size(), 1u) << "visit " << visit;
        ++worn[shown.front()];
        customers.Despawn(customer);
    }
    EXPECT_EQ(worn.size(), 3u);
    for (const auto& [look, count] : worn)
        EXPECT_GE(count, 8) << look;
}

TEST_F(LevelPools, ABoxStandsWhereItIsSpawnedAndOpensIntoAPoof)
{
    BoxView::Pool& boxes = Bindings.Resolve<BoxView::Pool>();
    EXPECT_EQ(boxes.Size(), PersistentInstaller::BOXES_POOL_SIZE);
    BoxView& box = boxes.Spawn({4, 0, -2});
    EXPECT_EQ(box.GetTransform().Position(), (Vector3{4, 0, -2}));
    EXPECT_TRUE(box.Body().ActiveSelf());
    EXPECT_FALSE(box.Poof().Owner().ActiveSelf());

    bool opened = false;
    // The count before opening is the baseline, so the check below measures this opening alone.
    const int plays = box.Poof().PlayCount();
    // The task runs up to its first wait inside Start, which is why the next checks hold with no
    // frame stepped.
    Bindings.Resolve<TaskOwner>().Start(Track(box.Open(), opened));
    EXPECT_FALSE(box.Body().ActiveSelf());
    EXPECT_TRUE(box.Poof().Owner().ActiveSelf());
    EXPECT_TRUE(box.Poof().IsPlaying());
    // Shown and played once, though it plays on its own when shown.
    EXPECT_EQ(box.Poof().PlayCount(), plays + 1);

    // Half a second of game time, give or take the frame the wait is first seen in.
    const int frames = static_cast<int>(BoxView::OPEN_DURATION / TestGame::FRAME);
    // The box must still be opening after frames - 1 steps and be done after frames + 1, which
    // leaves one frame of slack on either side.
    Test.Frames(frames - 1);
    EXPECT_FALSE(opened);
    Test.Frames(2);
    EXPECT_TRUE(opened);
    boxes.Despawn(box);
}

TEST_F(LevelPools, ACashierSleepsAndWakesAndShowsItsEffects)
{
    CashierView& cashier = *Installer().Cashiers().front();
    cashier.Owner().SetActive(true);
    EXPECT_FALSE(cashier.IsSleeping());
    cashier.TryToSleep();
    // A second call while already asleep changes nothing: the single WakeUp below is enough to
    // wake the cashier.
    cashier.TryToSleep();
    EXPECT_TRUE(cashier.IsSleeping());
    cashier.WakeUp();
    EXPECT_FALSE(cashier.IsSleeping());

    cashier.ActiveBoostFX(true);
    EXPECT_TRUE(cashier.Owner().GetTransform().Find("Boost")->Owner().ActiveSelf());
    cashier.ActiveBoostFX(false);
    EXPECT_FALSE(cashier.Owner().GetTransform().Find("Boost")->Owner().ActiveSelf());

    // The effects are found by the names of the cashier's child objects, so renaming those in the
    // scene breaks this test.
    ParticleEffect& instant = *cashier.Owner().GetTransform().Find("Instant")->Owner().GetComponent<ParticleEffect>();
    ParticleEffect& perfect = *cashier.Owner().GetTransform().Find("Perfect")->Owner().GetComponent<ParticleEffect>();
    cashier.PlayInstantFX();
    EXPECT_EQ(instant.PlayCount(), 1);
    // Each effect plays alone: the instant one must not set off the perfect one.
    EXPECT_EQ(perfect.PlayCount(), 0);
    cashier.PlayPerfectFX();
    EXPECT_EQ(perfect.PlayCount(), 1);
}

TEST_F(LevelPools, TheInstallerHoldsTheFloorsSeatsCashiersAndDoorsInSceneOrder)
{
    const LevelInstaller& installer = Installer();
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(installer.Seats().size(), 2u);
    // Only the first seat of the test floor is open from the start.
    EXPECT_TRUE(installer.Seats()[0]->IsUnlockedByDefault());
    EXPECT_FALSE(installer.Seats()[1]->IsUnlockedByDefault());
    for (const SeatView* seat : installer.Seats())
    {
        // The order point hangs from the customer point, so it moves along with it.
        EXPECT_EQ(seat->OrderPoint().Parent(), &seat->CustomerPoint()) << seat->Owner().Name();
        EXPECT_EQ(seat->OrderPoint().Owner().Name(), "Order");
        EXPECT_EQ(seat->TipsPoint().Owner().Name(), "Tips");
    }
    ASSERT_EQ(installer.Cashiers().size(), 1u);
    EXPECT_EQ(installer.Cashiers()[0]->Owner().Name(), "Player");
    ASSERT_EQ(installer.CustomersSpawnPoints().size(), 1u);
    EXPECT_EQ(installer.CustomersSpawnPoints()[0]->Position(), (Vector3{0, 0, -12}));
}
