/*
 * Checks records described by a table: a static Fields() pairs each JSON name with a member, and
 * that one table drives both writing and reading. Kinds covers the types a field can have, while
 * Bounded adds limits and a check function to its entries. Values pass from a struct to JSON text
 * and back, and faults come out as a SaveDataError with a path and a message. The last test reads
 * through a registry, where the error also carries the record's class.
 */
#include "Data/SaveFields.h"
#include "Data/SaveDataError.h"
#include "Data/SaveDataRegistry.h"
#include "Data/SaveRecord.h"

#include "Support/Caught.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using Data::Field;
using Data::SaveDataError;
using TestSupport::Caught;
using Json = nlohmann::ordered_json;

namespace
{
struct Item
{
    std::string Name;
    // A type with its own table can stand as a field of another, alone or in a vector, as Kinds
    // uses it.
    static constexpr auto Fields() { return std::tuple{Field("Name", &Item::Name)}; }
    bool operator==(const Item&) const = default;
};

// Every kind of field a record holds, with values no record would start with.
struct Kinds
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

    // The order of the entries is the order of the members in the written text, so moving one
    // changes the saved form. Reading goes by name and doesn't depend on it.
    static constexpr auto Fields()
    {
        return std::tuple{
            Field("Flag", &Kinds::Flag),   Field("Count", &Kinds::Count),   Field("Ticks", &Kinds::Ticks),
            Field("Text", &Kinds::Text),   Field("Hat", &Kinds::Hat),       Field("Levels", &Kinds::Levels),
            Field("Names", &Kinds::Names), Field("Nested", &Kinds::Nested), Field("Items", &Kinds::Items)};
    }
    // Compares member by member, so one expectation covers a whole record, and a member added
    // later is included by itself.
    bool operator==(const Kinds&) const = default;
};

// The target has to be an object already, as the fields are added into it. The ordered JSON type
// keeps them as they were added, where the plain one would sort them by name, and dump() without
// an indent gives a single line.
std::string Written(const Kinds& kinds)
{
    Json object = Json::object();
    Data::WriteSaveFields(kinds, object);
    return object.dump();
}

// A check returns its complaint, or an empty string to accept the value. The complaint becomes the
// error's message as it stands: '-12' gives "expected no sign, found '-12'".
std::string NegativeIsRefused(const std::string& digits)
{
    return digits.starts_with('-') ? "expected no sign, found '" + digits + "'" : std::string();
}

// A record with bounds on its fields, as a level of machines has.
class Bounded final : public Data::SaveRecord<Bounded>
{
public:
    // The registry finds the class by this text, so the $type of a record must match it exactly.
    static constexpr std::string_view TYPE = "Tests.Bounded+SaveData, Tests";
    std::vector<std::int32_t> Levels;
    std::int64_t Ticks = 0;
    std::string Digits = "0";
    std::vector<Item> Items;

    // Between limits a number, or each element of a vector of numbers. AtMost limits a size: the
    // elements of a vector or the characters of a string. Levels has both, so [0,251] fails at
    // /Levels/1 for its value, but [1,2,3,4] fails at /Levels for its length.
    static constexpr auto Fields()
    {
        return std::tuple{Field("Levels", &Bounded::Levels).Between(0, 250).AtMost(3),
                          Field("Ticks", &Bounded::Ticks).Between(0, 100),
                          Field("Digits", &Bounded::Digits).AtMost(4).CheckedBy(NegativeIsRefused),
                          Field("Items", &Bounded::Items).AtMost(1)};
    }
};
} // namespace

TEST(SaveFields, EveryKindIsWrittenInTableOrderAndReadBackAsItWas)
{
    Kinds kinds;
    kinds.Flag = false;
    kinds.Count = INT32_MIN;
    kinds.Ticks = INT64_MAX;
    kinds.Hat = std::nullopt;
    kinds.Levels = {1, 2};
    kinds.Names = {};
    kinds.Items = {{"c"}, {""}};
    // Text and Nested were left at their defaults and still have to appear, since a field is
    // written whether or not it was changed.
    const std::string text = Written(kinds);
    EXPECT_EQ(text, R"({"Flag":false,"Count":-2147483648,"Ticks":9223372036854775807,"Text":"kept","Hat":null,)"
                    R"("Levels":[1,2],"Names":[],"Nested":{"Name":"kept"},"Items":[{"Name":"c"},{"Name":""}]})");
    // Reading the text back must also bring the empty Names and the null Hat over the defaults,
    // which are not empty.
    EXPECT_EQ(Data::ReadSaveFields<Kinds>(Json::parse(text)), kinds);
}

TEST(SaveFields, AbsentFieldsKeepTheirDefaultsAndUnknownMembersAreIgnored)
{
    // An array that is present replaces the default one and isn't added to it, so the "kept" item
    // is gone and two entries remain.
    const Kinds read = Data::ReadSaveFields<Kinds>(Json::parse(R"({"Count":3,"Items":[{"Name":"c"},{}],"Gone":1})"));
    Kinds expected;
    expected.Count = 3;
    expected.Items = {{"c"}, {""}};
    EXPECT_EQ(read, expected) << "an entry's absent field keeps the entry's default";
    EXPECT_EQ(Data::ReadSaveFields<Kinds>(Json::object()), Kinds());
}

TEST(SaveFields, AFieldOfTheWrongKindOrOutOfItsBoundsNamesItsPlace)
{
    struct Case
    {
        const char* record;
        const char* path;
        const char* message;
    };
    // A number with a decimal point is refused for an integer even when its value is whole, as 2.0
    // is. Each message here is only a part of the full one.
    const Case kinds[] = {
        {R"({"Flag":1})", "/Flag", "expected true or false, found number"},
        {R"({"Count":2147483648})", "/Count", "expected a signed 32-bit integer"},
        {R"({"Count":"1"})", "/Count", "expected a signed 32-bit integer, found string"},
        {R"({"Count":2.0})", "/Count", "found number"},
        {R"({"Ticks":9223372036854775808})", "/Ticks", "expected a signed 64-bit integer"},
        {R"({"Ticks":1.0})", "/Ticks", "expected a signed 64-bit integer"},
        {R"({"Text":null})", "/Text", "expected a string, found null"},
        {R"({"Hat":5})", "/Hat", "expected a string"},
        {R"({"Levels":{}})", "/Levels", "expected an array, found object"},
        {R"({"Levels":[1,"2"]})", "/Levels/1", "expected a signed 32-bit integer"},
        {R"({"Names":[null]})", "/Names/0", "expected a string"},
        {R"({"Nested":[]})", "/Nested", "expected an object, found array"},
        {R"({"Items":[{"Name":"a"},{"Name":false}]})", "/Items/1/Name", "expected a string"},
        {R"({"Items":[3]})", "/Items/0", "expected an object"},
    };
    for (const Case& c : kinds)
    {
        const auto error = Caught<SaveDataError>([&] { Data::ReadSaveFields<Kinds>(Json::parse(c.record)); });
        ASSERT_TRUE(error) << c.record;
        EXPECT_EQ(error->Path(), c.path) << c.record;
        EXPECT_NE(error->Message().find(c.message), std::string::npos) << error->Message();
    }
    // The outermost value has to be an object as well.
    EXPECT_THROW(Data::ReadSaveFields<Kinds>(Json::array()), SaveDataError);

    // Messages are compared whole here. The numeric and size cases go just one past a limit, such
    // as 251 against 250 or five characters against four. "-12" has three characters, so it passes
    // AtMost(4) and only the check function refuses it.
    const Case bounds[] = {
        {R"({"Levels":[0,251]})", "/Levels/1", "expected at most 250, found 251"},
        {R"({"Levels":[-1]})", "/Levels/0", "expected at least 0, found -1"},
        {R"({"Levels":[1,2,3,4]})", "/Levels", "expected at most 3 elements, found 4"},
        {R"({"Ticks":101})", "/Ticks", "expected at most 100, found 101"},
        {R"({"Digits":"12345"})", "/Digits", "expected at most 4 characters, found 5"},
        {R"({"Digits":"-12"})", "/Digits", "expected no sign, found '-12'"},
        {R"({"Items":[{},{}]})", "/Items", "expected at most 1 elements, found 2"},
    };
    for (const Case& c : bounds)
    {
        const auto error = Caught<SaveDataError>([&] { Bounded::FromJson(Json::parse(c.record)); });
        ASSERT_TRUE(error) << c.record;
        EXPECT_EQ(error->Path(), c.path) << c.record;
        EXPECT_EQ(error->Message(), c.message) << c.record;
    }
    // Each value sits on its limit: 0 and 250, three levels, 100 ticks, four digits. Items is left
    // out, which is no fault, since AtMost sets no lower limit.
    const Bounded edge = Bounded::FromJson(Json::parse(R"({"Levels":[0,250,1],"Ticks":100,"Digits":"9999"})"));
    EXPECT_EQ(edge.Levels, (std::vector<std::int32_t>{0, 250, 1})) << "the bounds themselves are allowed";
}

TEST(SaveFields, TheRegistryNamesTheRecordClassAndTheFieldOfAFault)
{
    Data::SaveDataRegistry records;
    records.Add<Bounded>();
    const auto error = Caught<SaveDataError>(
        [&] { records.Read(Json::parse(R"({"$type":"Tests.Bounded+SaveData, Tests","Levels":[300]})")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Record(), Bounded::TYPE);
    EXPECT_EQ(error->Path(), "/Levels/0");
    // what() joins the three parts: the record's class, the path inside that record and the
    // message.
    EXPECT_STREQ(error->what(),
                 "in the record 'Tests.Bounded+SaveData, Tests' at /Levels/0: expected at most 250, found 300");
    EXPECT_EQ(error->Within("/Data/Tests.Bounded").Record(), Bounded::TYPE) << "kept when seen from the document";
}
