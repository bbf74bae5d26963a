/*
 * Checks how single fields are read out of a JSON object into members that already hold a default.
 * A reader is made over the object, then asked for each field by name, and it writes to the member
 * only if that name is present. A present value of the wrong kind throws a SaveDataError whose
 * path leads to the exact spot, through arrays and nested objects.
 */
#include "Data/SaveFieldReader.h"
#include "Data/SaveDataError.h"

#include "Support/Caught.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using Data::SaveDataError;
using Data::SaveFieldReader;
using TestSupport::Caught;
using Json = nlohmann::ordered_json;

namespace
{
// An entry with a FromJson of its own, the hook for reading it both as a single nested object and
// as an element of an array.
struct Item
{
    std::string Name;
    static Item FromJson(const Json& object)
    {
        Item item;
        SaveFieldReader(object).Read("Name", item.Name);
        return item;
    }
};

// Every kind of field a record holds, with values no record would start with.
struct Fields
{
    bool Flag = true;
    std::int32_t Count = 7;
    std::int64_t Ticks = 7;
    std::string Text = "kept";
    std::optional<std::string> Hat = "kept";
    std::vector<std::int32_t> Levels{7};
    std::vector<std::string> Names{"kept"};
    Item Nested{"kept"};
    std::vector<Item> Items{{"kept"}};

    // The fields are asked for in this order, whatever their order in the JSON. A throw leaves the
    // fields before the faulty one already changed.
    void ReadFrom(const Json& object)
    {
        const SaveFieldReader fields(object);
        fields.Read("Flag", Flag);
        fields.Read("Count", Count);
        fields.Read("Ticks", Ticks);
        fields.Read("Text", Text);
        fields.Read("Hat", Hat);
        fields.Read("Levels", Levels);
        fields.Read("Names", Names);
        fields.Read("Nested", Nested);
        fields.Read("Items", Items);
    }
};
} // namespace

TEST(SaveFieldReader, ReadsEveryKindOfFieldAndKeepsWhatIsAbsent)
{
    Fields read;
    // Count and Ticks sit at the very ends of their ranges. The null for Hat clears it, which
    // differs from leaving Hat out, and the member nobody asks for is ignored.
    read.ReadFrom(Json::parse(R"({"Flag":false,"Count":-2147483648,"Ticks":9223372036854775807,"Text":"a",)"
                              R"("Hat":null,"Levels":[1,2],"Names":[],"Nested":{"Name":"b"},)"
                              R"("Items":[{"Name":"c"},{}],"Unknown":1})"));
    EXPECT_FALSE(read.Flag);
    EXPECT_EQ(read.Count, INT32_MIN);
    EXPECT_EQ(read.Ticks, INT64_MAX);
    EXPECT_EQ(read.Text, "a");
    EXPECT_EQ(read.Hat, std::nullopt);
    EXPECT_EQ(read.Levels, (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(read.Names.empty());
    EXPECT_EQ(read.Nested.Name, "b");
    ASSERT_EQ(read.Items.size(), 2u);
    EXPECT_EQ(read.Items[0].Name, "c");
    EXPECT_EQ(read.Items[1].Name, "") << "an entry's absent field keeps the entry's default";

    Fields kept;
    kept.ReadFrom(Json::object());
    EXPECT_TRUE(kept.Flag);
    EXPECT_EQ(kept.Count, 7);
    EXPECT_EQ(kept.Hat, "kept");
    EXPECT_EQ(kept.Items[0].Name, "kept");
}

TEST(SaveFieldReader, AFieldOfTheWrongKindNamesItsPlace)
{
    struct Case
    {
        const char* record;
        const char* path;
    };
    // 2147483648 and 9223372036854775808 are each one more than their type can hold, and 1.0 is
    // refused for being written as a fraction although its value is whole. In a path an array
    // element appears by its index from zero, so the second item's name is /Items/1/Name.
    const Case cases[] = {
        {R"({"Flag":1})", "/Flag"},
        {R"({"Count":2147483648})", "/Count"},
        {R"({"Count":"1"})", "/Count"},
        {R"({"Ticks":9223372036854775808})", "/Ticks"},
        {R"({"Ticks":1.0})", "/Ticks"},
        {R"({"Text":null})", "/Text"},
        {R"({"Hat":5})", "/Hat"},
        {R"({"Levels":{}})", "/Levels"},
        {R"({"Levels":[1,"2"]})", "/Levels/1"},
        {R"({"Names":[null]})", "/Names/0"},
        {R"({"Nested":[]})", "/Nested"},
        {R"({"Items":[{"Name":"a"},{"Name":false}]})", "/Items/1/Name"},
        {R"({"Items":[3]})", "/Items/0"},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, so a field changed before one throw can't reach the next.
        Fields fields;
        const auto error = Caught<SaveDataError>([&] { fields.ReadFrom(Json::parse(c.record)); });
        ASSERT_TRUE(error) << c.record;
        EXPECT_EQ(error->Path(), c.path) << c.record;
    }
    // The constructor itself refuses anything but an object, before a field is asked for.
    EXPECT_THROW(SaveFieldReader{Json::array()}, SaveDataError);
}
