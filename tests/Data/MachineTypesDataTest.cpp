#include "Data/MachineTypesData.h"
#include "Data/MachineTypeExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using Data::MachineType;
using Data::MachineTypeExtensions;

TEST(MachineTypeExtensions, NamesAreTheKindsAndDigitsOutsideThem)
{
    const std::vector<std::pair<std::int32_t, const char*>> cases = {
        {0, "Cat"},   {1, "Dog"},   {2, "Goldfish"}, {3, "Wolf"},  {4, "Fox"}, {5, "Racoon"},
        {6, "Zebra"}, {7, "Hippo"}, {8, "Elephant"}, {9, "Rhino"}, {10, "10"}, {-1, "-1"},
    };
    for (const auto& [value, name] : cases)
    {
        EXPECT_EQ(MachineTypeExtensions::ToName(static_cast<MachineType>(value)), name) << value;
        const auto parsed = MachineTypeExtensions::FromName(name);
        EXPECT_EQ(parsed.has_value(), value >= 0 && value <= 9) << name;
        if (parsed)
        {
            EXPECT_EQ(*parsed, static_cast<MachineType>(value)) << name;
        }
    }
    EXPECT_FALSE(MachineTypeExtensions::FromName("cat").has_value());
}

TEST(MachineTypesData, GetIconTakesTheFirstRowOfTheKind)
{
    const Data::MachineTypesData table(
        {{MachineType::Dog, "icons/dog"}, {MachineType::Cat, "icons/cat"}, {MachineType::Dog, "icons/dog-second"}});
    EXPECT_EQ(table.GetIcon(MachineType::Dog), "icons/dog");
    EXPECT_EQ(table.GetIcon(MachineType::Cat), "icons/cat");
    try
    {
        table.GetIcon(MachineType::Rhino);
        ADD_FAILURE() << "a missing kind gave an icon";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_NE(std::string(error.what()).find("Rhino"), std::string::npos) << error.what();
    }
}
