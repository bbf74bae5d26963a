/*
 * Checks what JsonReader accepts, and what it reports when it refuses a text. A table of faulty
 * texts runs through both the plain and the ordered parser, and each must fail with a
 * JsonReadError that carries the path of the fault and a readable message. Sound texts are
 * compared with the result of the JSON library itself, and the last cases sit exactly on the depth
 * limit.
 */
#include "Engine/JsonReader.h"

#include "Engine/JsonReadError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using Engine::JsonReader;
using Engine::JsonReadError;

namespace
{
struct Fault
{
    const char* Name;
    std::string Text;
    std::size_t MaxDepth;
    // A JSON Pointer to the value being read when the fault was met; empty means the top level.
    std::string Path;
    const char* Message; // a part of it
};

std::string Repeat(const std::string& part, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

// Builds depth arrays inside one another: 3 gives "[[[]]]".
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// GoogleTest finds this overload by the argument's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.Name; }

class JsonReaderFaultTest : public testing::TestWithParam<Fault>
{
};

// Every fault is a JsonReadError naming the place, never a library exception or a crash.
TEST_P(JsonReaderFaultTest, NamesThePlace)
{
    const Fault& fault = GetParam();
    // Both parsers must give the same path and message for a fault.
    for (const bool ordered : {false, true})
    {
        try
        {
            const JsonReader::Options options{fault.MaxDepth, false};
            if (ordered)
                (void)JsonReader::ParseOrdered(fault.Text, options);
            else
                (void)JsonReader::Parse(fault.Text, options);
            // Reached when nothing was thrown. An exception of another type is not caught below,
            // so GoogleTest reports it as a failure too.
            ADD_FAILURE() << fault.Name << " was read";
        }
        catch (const JsonReadError& error)
        {
            EXPECT_EQ(error.JsonPath(), fault.Path) << fault.Name;
            EXPECT_NE(error.Message().find(fault.Message), std::string::npos) << fault.Name << ": " << error.what();
            // The library starts its own messages with this prefix; finding it would mean its text
            // was passed on unchanged.
            EXPECT_EQ(error.Message().find("[json.exception"), std::string::npos) << error.what();
        }
    }
}

// In a pointer "/" is written ~1 and "~" is written ~0, so the keys a/b and ~ give /a~1b/~0. With
// a limit of 2, the object and the first array use both levels and the inner array at /a/0 is
// refused. The text cut off after two elements is reported at index 2, the place of the next one.
INSTANTIATE_TEST_SUITE_P(
    Faults, JsonReaderFaultTest,
    testing::Values(Fault{"duplicate", R"({"a":1,"b":{"c":1,"c":2}})", 64, "/b/c", "\"c\" appears twice"},
                    Fault{"duplicate at the top", R"({"a":1,"a":1})", 64, "/a", "appears twice"},
                    Fault{"number too large", R"({"levels":[{"price":1},{"price":1e999}]})", 64, "/levels/1/price",
                          "number overflow"},
                    Fault{"a pointer's special characters", R"({"a/b":{"~":1e999}})", 64, "/a~1b/~0", "overflow"},
                    Fault{"deeply nested", Nested(100000), 64, Repeat("/0", 64), "nested deeper than 64"},
                    Fault{"one level too deep", R"({"a":[[1]]})", 2, "/a/0", "nested deeper than 2"},
                    Fault{"cut off", R"({"a":[1,2)", 64, "/a/2", "syntax error"},
                    Fault{"trailing text", R"({"a":1} x)", 64, "", "syntax error"},
                    Fault{"not UTF-8", "{\"a\":\"\xff\"}", 64, "/a", "syntax error"},
                    Fault{"a comment where none is allowed", "{\"a\":1 // no\n}", 64, "/a", "syntax error"},
                    Fault{"empty", "", 64, "", "syntax error"}),
    [](const testing::TestParamInfo<Fault>& param)
    {
        // Test names may hold letters, digits and underscores, so other characters are replaced:
        // "not UTF-8" becomes not_UTF_8. The cast matters because isalnum is undefined for
        // negative char values.
        std::string name;
        for (const char c : std::string(param.param.Name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(JsonReaderTest, ReadsWhatTheLibraryReadsKeepingOrder)
{
    // The large number is the highest unsigned 64-bit value, which neither a signed integer nor a
    // double could hold exactly. The text has no spaces, so dump can match it letter for letter if
    // the key order is kept.
    const std::string text = R"({"z":1,"a":[true,null,-5,18446744073709551615,2.5,"s"],"m":{"y":{},"b":[]}})";
    const nlohmann::ordered_json ordered = JsonReader::ParseOrdered(text, {});
    EXPECT_EQ(ordered.dump(), text);
    EXPECT_EQ(JsonReader::Parse(text, {}), nlohmann::json::parse(text));
    EXPECT_EQ(ordered.at("z"), 1);
    EXPECT_EQ(ordered.find("m")->at("y"), nlohmann::ordered_json::object());
}

TEST(JsonReaderTest, ReadsCommentsWhenAllowedAndExactlyTheDepthAllowed)
{
    EXPECT_EQ(JsonReader::Parse("// x\n{\"a\": /* y */ [1]}", {64, true}).at("a").at(0), 1);
    // Three levels under a limit of 3 are still accepted; the limit is the deepest level allowed.
    EXPECT_EQ(JsonReader::Parse(Nested(3), {3, false}).dump(), "[[[]]]");
    // A bare number opens no array or object, so even a limit of 0 lets it through.
    EXPECT_EQ(JsonReader::Parse("7", {0, false}), 7);
}
} // namespace
