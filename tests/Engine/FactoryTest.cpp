/*
 * Creates objects through factories that combine call arguments with services from a container.
 * Create passes its arguments to the constructor or to a supplied creation function, and the new
 * object then fetches its collaborators in Inject. A child container stands between the factory
 * and the project-wide bindings, so lookups have to reach the parent as well.
 */
#include "Engine/Factory.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace
{
struct Seat
{
    int Index;
};

class Wallet
{
};

class CustomersManager
{
};

// Built with its arguments, then given its collaborators.
class Customer
{
public:
    using Factory = Engine::Factory<Customer, Transform&, Seat&>;

    Customer(Transform& spawnPoint, Seat& seat) : SpawnPoint(&spawnPoint), TakenSeat(&seat) {}
    // Runs after construction, which is why both pointers start as null. The container must be
    // able to resolve both types, itself or through a parent.
    void Inject(Container& container)
    {
        Money = &container.Resolve<Wallet>();
        Manager = &container.Resolve<CustomersManager>();
    }

    // The pointers own nothing: the transform, the seat and the bound services must outlive the
    // customer.
    Transform* SpawnPoint;
    Seat* TakenSeat;
    Wallet* Money = nullptr;
    CustomersManager* Manager = nullptr;
};

// A value argument and no collaborators.
class Box
{
public:
    using Factory = Engine::Factory<Box, Vector3>;
    explicit Box(Vector3 position) : Position(position) {}
    Vector3 Position;
};
} // namespace

TEST(Factory, BuildsFromTheArgumentsAndInjectsFromItsContainerAndParents)
{
    Container project;
    Wallet& wallet = project.Bind<Wallet>();
    project.Build();
    // Wallet is bound in the parent alone, so resolving it from level has to go up one container.
    Container level(project);
    CustomersManager& manager = level.Bind<CustomersManager>();
    // The factory is bound in level and also given level, the container it later injects from.
    Customer::Factory& customers = level.Bind<Customer::Factory>(level);
    Box::Factory& boxes = level.Bind<Box::Factory>(level);
    level.Build();

    Scene scene("Level");
    Transform& spawn = scene.CreateGameObject("Spawn").GetTransform();
    Seat seats[2] = {{0}, {1}};
    std::unique_ptr<Customer> first = customers.Create(spawn, seats[0]);
    std::unique_ptr<Customer> second = level.Resolve<Customer::Factory>().Create(spawn, seats[1]);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->SpawnPoint, &spawn);
    EXPECT_EQ(first->TakenSeat, &seats[0]);
    EXPECT_EQ(second->TakenSeat, &seats[1]);
    EXPECT_EQ(first->Money, &wallet);
    EXPECT_EQ(second->Manager, &manager);
    // Box has no Inject method, so the factory must also accept types that need no collaborators.
    EXPECT_EQ(boxes.Create(Vector3{1, 2, 3}).get()->Position, (Vector3{1, 2, 3}));
}

TEST(Factory, ACreationFunctionReplacesTheConstructorButNotTheInjection)
{
    Container level;
    level.Bind<Wallet>();
    level.Bind<CustomersManager>();
    level.Build();
    // The creation function ignores the seat it is handed and uses this one, so the check on
    // TakenSeat tells its result from the default constructor call.
    Seat standIn{9};
    int made = 0;
    Customer::Factory factory(level,
                              [&](Transform& spawn, Seat&)
                              {
                                  ++made;
                                  return std::make_unique<Customer>(spawn, standIn);
                              });
    Scene scene("Level");
    Seat seat{1};
    auto customer = factory.Create(scene.CreateGameObject("Spawn").GetTransform(), seat);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(customer->TakenSeat, &standIn);
    // The creation function leaves Money null; a value here proves that injection still followed.
    EXPECT_NE(customer->Money, nullptr);
}
