/*
 * Checks how long a machine takes to produce an animal and what price the animal carries. Each
 * case restores a shop with its first machine at level 1, starts the production as a task and
 * moves the shop's time to just before and just after the expected end.
 */
#include "Core/Level/Machine.h"
#include "Core/Level/MachinesManager.h"
#include "Engine/TaskOwner.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/ShopFloor.h"

#include <gtest/gtest.h>

using Core::Level::Animal;
using Core::Level::MachinesManager;
using Data::BigDecimal;
using TestSupport::Shop;

namespace
{
// The pointer behind out is written only once Produce has finished, so it stays null while the
// machine works. The machine and the pointer are held by reference and must outlive the task.
Engine::Task<> Collect(Core::Level::Machine& machine, bool instant, bool perfect, float amplifier, Animal*& out)
{
    out = co_await machine.Produce(instant, perfect, amplifier);
}
} // namespace

// The cat machine makes a pet in 6 s and earns 10 a pet at level 1.
TEST(MachineTest, ProducesAfterTheTimeOverTheAmplifierPricedFiveTimesWhenPerfect)
{
    struct Case
    {
        bool Instant;
        bool Perfect;
        float Amplifier;
        double Seconds;
        BigDecimal Price;
    };
    // An amplifier of 1.5 shortens 6 s to 6 / 1.5 = 4 s and leaves the price alone; perfect makes
    // 10 x 5 = 50; instant needs no time whatever the amplifier.
    const std::vector<Case> cases = {
        {false, false, 1.0f, 6.0, BigDecimal(10)}, {false, false, 1.5f, 4.0, BigDecimal(10)},
        {false, true, 1.0f, 6.0, BigDecimal(50)},  {true, false, 1.5f, 0.0, BigDecimal(10)},
        {true, true, 1.0f, 0.0, BigDecimal(50)},
    };
    for (const Case& c : cases)
    {
        Shop shop;
        MachinesManager::SaveData record;
        record.MachineLevels = {1};
        shop.Get<MachinesManager>().Deserialize(&record);
        auto& machine = *shop.Get<MachinesManager>().Machines()[0];
        Animal* animal = nullptr;
        shop.Get<Engine::TaskOwner>().Start(Collect(machine, c.Instant, c.Perfect, c.Amplifier, animal));
        if (c.Seconds > 0)
        {
            // Stops 0.05 s early; the 0.1 s further down then ends 0.05 s late.
            shop.Seconds(c.Seconds - 0.05);
            EXPECT_EQ(animal, nullptr) << c.Seconds;
        }
        shop.Seconds(0.1);
        ASSERT_NE(animal, nullptr) << c.Seconds;
        EXPECT_EQ(animal->Price(), c.Price);
        EXPECT_EQ(animal->Type(), Data::MachineType::Cat);
        machine.ReturnAnimal(*animal);
    }
}
