#include "Common/Game.h"

#include "Core/Level/Animal.h"
#include "Core/Level/CustomerView.h"
#include "Data/MachineTypeExtensions.h"
#include "Data/MachineTypesData.h"
#include "Engine/LogCapture.h"
#include "Support/TestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using TestSupport::TestGame;

// The designer data the game ships with: every level of the list loads and composes from the
// shipped templates, and its pets and customers show one body each; every pet has an icon and,
// the levels having screens, a price label.
TEST(Game, EveryShippedLevelComposesFromTheShippedTemplates)
{
    const LogCapture log;
    TestGame test({}, PETSHOP_ASSETS_DIR);
    ASSERT_FALSE(test.Game().Levels().empty());
    for (const Data::Level& row : test.Game().Levels())
    {
        Scene& scene = test.Load(row.SceneName);
        Container& level = test.LevelOf(scene);

        auto& pets = level.Resolve<Core::Level::Animal::Pool>();
        const auto& icons = level.Resolve<Data::MachineTypesData>();
        for (int kind = 0; kind <= static_cast<int>(Data::MachineType::Rhino); ++kind)
        {
            const auto type = static_cast<Data::MachineType>(kind);
            Core::Level::Animal& pet = pets.Spawn(type);
            std::vector<std::string> shown;
            for (const auto& entry : pet.Types())
                if (entry.Body->ActiveSelf())
                    shown.push_back(entry.Body->Name());
            EXPECT_EQ(shown, std::vector<std::string>{Data::MachineTypeExtensions::ToName(type)}) << row.SceneName;
            EXPECT_FALSE(icons.GetIcon(type).empty()) << row.SceneName;
            EXPECT_NE(pet.Label(), nullptr) << row.SceneName;
            pets.Despawn(pet);
        }

        auto& customers = level.Resolve<Core::Level::CustomerView::Pool>();
        Core::Level::CustomerView& customer = customers.Spawn();
        int looks = 0;
        for (const GameObject* look : customer.Looks())
            looks += look->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(looks, 1) << row.SceneName;
        customers.Despawn(customer);

        test.Frames(2);
        test.Unload(scene);
    }
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().Message;
}
