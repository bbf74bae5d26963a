/*
 * Covers the pet kinds' names and the table that gives each kind its icon. Names are checked in
 * both directions, then lookups in a table built by hand, then loading from a designer's JSON
 * file. The file tests build their text from a helper that writes a complete set of rows, so that
 * each broken case differs from a valid file in one spot. Loading is stricter than the table's
 * constructor, which takes repeated and missing kinds.
 */
#include "Data/MachineTypesData.h"
#include "Data/DataError.h"
#include "Data/MachineTypeExtensions.h"
#include "Support/Caught.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Data::MachineType;
using Data::MachineTypeExtensions;

TEST(MachineTypeExtensions, NamesAreTheKindsAndDigitsOutsideThem)
{
    // The last two values lie outside the kinds: they print as digits, yet those digits do not
    // parse back, so ToName and FromName are inverses only for 0 to 9.
    const std::vector<std::pair<std::int32_t, const char*>> cases = {
        {0, "Cat"},   {1, "Dog"},   {2, "Goldfish"}, {3, "Wolf"},  {4, "Fox"}, {5, "Racoon"},
        {6, "Zebra"}, {7, "Hippo"}, {8, "Elephant"}, {9, "Rhino"}, {10, "10"}, {-1, "-1"},
    };
    for (const auto& [value, name] : cases)
    {
        EXPECT_EQ(MachineTypeExtensions::ToName(static_cast<MachineType>(value)), name) << value;
        const auto parsed = MachineTypeExtensions::FromName(name);
        EXPECT_EQ(parsed.has_value(), value >= 0 && value <= 9) << name;
        // The expectation above does not stop the test when it fails, so the optional is checked
        // before it is read.
        if (parsed)
        {
            EXPECT_EQ(*parsed, static_cast<MachineType>(value)) << name;
        }
    }
    // Names are matched with their case.
    EXPECT_FALSE(MachineTypeExtensions::FromName("cat").has_value());
}

TEST(MachineTypesData, GetIconTakesTheFirstRowOfTheKind)
{
    // Dog has two rows and the first one wins. The constructor accepts this, while Load refuses a
    // second row for a kind.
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
        // The message has to name the missing kind, as that is what leads to the row to add.
        EXPECT_NE(std::string(error.what()).find("Rhino"), std::string::npos) << error.what();
    }
}

namespace
{
// A file's rows for every kind but those skipped, then the extra text.
std::string Rows(int skipped = -1, const std::string& extra = "")
{
    std::string rows;
    for (int kind = 0; kind <= 9; ++kind)
    {
        if (kind == skipped)
            continue;
        const std::string name = MachineTypeExtensions::ToName(static_cast<MachineType>(kind));
        // The separator goes in front of every row but the first written, whichever kind was
        // skipped. The extra text follows the last row directly, so a caller adding a row must
        // bring its own leading comma.
        rows += (rows.empty() ? "" : ", ") + std::string(R"({ "type": ")") + name + R"(", "icon": "i/)" + name + "\" }";
    }
    return rows + extra;
}
} // namespace

TEST(MachineTypesData, TheDesignerFileGivesEveryKindItsIcon)
{
    TestSupport::TempFolder folder;
    TestSupport::WriteAll(folder / "machine_types.json",
                          "// comments are allowed\n{ \"machineTypes\": [" + Rows() + "] }");
    // Load is given the folder and finds machine_types.json in it by itself.
    const Data::MachineTypesData table = Data::MachineTypesData::Load(folder.Path());
    ASSERT_EQ(table.Rows().size(), 10u);
    for (int kind = 0; kind <= 9; ++kind)
    {
        const auto type = static_cast<MachineType>(kind);
        EXPECT_EQ(table.GetIcon(type), "i/" + MachineTypeExtensions::ToName(type));
    }
}

TEST(MachineTypesData, ABrokenFileIsReportedWithItsNameThePlaceAndWhatWasExpected)
{
    struct Case
    {
        const char* What;
        std::string Text;
        std::vector<std::string> Expected;
    };
    const auto file = [](const std::string& rows) { return "{ \"machineTypes\": [" + rows + "] }"; };
    // A hand-written Cat row is followed by Rows(0), which leaves Cat out, so the kind is not
    // doubled and the flaw sits at index 0. An extra row after the ten complete ones lands at
    // index 10.
    const std::vector<Case> cases = {
        {"not JSON", "{ \"machineTypes\": [", {"not valid JSON"}},
        {"a key twice",
         "{ \"machineTypes\": [" + Rows() + "], \"machineTypes\": [] }",
         {"at /machineTypes", "appears twice"}},
        {"no rows", "{}", {"at /machineTypes", "one row per pet kind"}},
        {"rows that are no array", R"({ "machineTypes": {} })", {"at /machineTypes", "an array"}},
        {"an unknown top key", "{ \"machineTypes\": [" + Rows() + "], \"types\": 1 }", {"at /types", "unknown key"}},
        {"a missing kind", file(Rows(3)), {"at /machineTypes", "Wolf has none"}},
        {"an unknown kind",
         file(Rows(-1, R"(, { "type": "Unicorn", "icon": "i/u" })")),
         {"at /machineTypes/10/type", "a pet kind", "\"Unicorn\""}},
        {"a kind twice",
         file(Rows(-1, R"(, { "type": "Dog", "icon": "i/d" })")),
         {"at /machineTypes/10/type", "Dog has a row already"}},
        {"a row without an icon", file(R"({ "type": "Cat" }, )" + Rows(0)), {"at /machineTypes/0/icon", "required"}},
        {"an empty icon",
         file(R"({ "type": "Cat", "icon": "" }, )" + Rows(0)),
         {"at /machineTypes/0/icon", "not empty"}},
        {"a misspelt key",
         file(R"({ "type": "Cat", "icon": "i/c", "icn": "x" }, )" + Rows(0)),
         {"at /machineTypes/0/icn", "unknown key"}},
        {"a row that is no object", file("3, " + Rows()), {"at /machineTypes/0", "expected a JSON object"}},
    };
    TestSupport::TempFolder folder;
    const std::string path = (folder / "machine_types.json").string();
    for (const Case& c : cases)
    {
        // One folder serves all cases, each text replacing the one before.
        TestSupport::WriteAll(folder / "machine_types.json", c.Text);
        const auto error = TestSupport::Caught<Data::DataError>([&] { Data::MachineTypesData::Load(folder.Path()); });
        ASSERT_TRUE(error.has_value()) << c.What;
        const std::string message = error->what();
        // The path must open the message, not merely appear in it.
        EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
        for (const std::string& expected : c.Expected)
            EXPECT_NE(message.find(expected), std::string::npos) << c.What << ": " << message;
    }
}
