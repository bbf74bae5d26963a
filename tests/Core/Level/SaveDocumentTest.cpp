/*
 * Pins the JSON text of a save: a "Time" number, then a "Data" object whose records each begin
 * with "$type". Parse checks the shape and returns an ordered document, TimeOf takes the time out
 * of it under a stricter check, and Write builds the text from a time and the records. Bad text is
 * reported as SaveFileError with the place of the fault, while bad arguments to Write raise
 * std::invalid_argument.
 */
#include "Core/Level/SaveDocument.h"
#include "Core/Level/SaveFileError.h"

#include "Support/Caught.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

using Core::Level::SaveDocument;
using Core::Level::SaveFileError;
using nlohmann::ordered_json;
using testing::HasSubstr;
using TestSupport::Caught;

namespace
{
// A document as the game writes it: records begin with "$type", nested objects carry none, and the wallet's
// fields come in an order that is not alphabetical, so a sorted map would show.
const std::string GAME_DOCUMENT = R"({"Time":638400000000000000,"Data":{"Core.Level.SeatsManager":{"$type":)"
                                  R"("Core.Level.SeatsManager+SaveData, Core","UnlockedSeatsCount":3},)"
                                  R"("Data.Currency":{"$type":"Data.Currency+SaveData, Data","SoftCurrency":)"
                                  R"({"Mantissa":"15","Exponent":2}}}})";
} // namespace

TEST(SaveDocument, GameDocumentReadsAndWritesBackByteForByte)
{
    const ordered_json document = SaveDocument::Parse(GAME_DOCUMENT);
    EXPECT_EQ(document.at("Time").get<std::int64_t>(), 638400000000000000);
    EXPECT_EQ(SaveDocument::Write(document.at("Time").get<std::int64_t>(), document.at("Data")), GAME_DOCUMENT);
}

TEST(SaveDocument, WritesCompactlyInMemberOrder)
{
    ordered_json data = ordered_json::object();
    // The inner lists become objects because each of their elements is a pair that starts with a
    // string; {1, 2} has no such pairs and becomes an array. "Z.Last" goes in before "A.First" so
    // that sorting by key would change the text.
    data["Z.Last"] = {{"$type", "Z.Last+SaveData, Core"}, {"Hat", nullptr}, {"Count", 2}, {"A", {1, 2}}};
    data["A.First"] = {{"$type", "A.First+SaveData, Core"}, {"IsFree", true}};
    const std::int64_t times[] = {0, -1, std::numeric_limits<std::int64_t>::max(),
                                  std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t time : times)
    {
        SCOPED_TRACE(time);
        const std::string text = SaveDocument::Write(time, data);
        EXPECT_EQ(text, R"({"Time":)" + std::to_string(time) +
                            R"(,"Data":{"Z.Last":{"$type":"Z.Last+SaveData, Core","Hat":null,"Count":2,"A":[1,2]},)"
                            R"("A.First":{"$type":"A.First+SaveData, Core","IsFree":true}}})");
        const ordered_json back = SaveDocument::Parse(text);
        EXPECT_EQ(back.at("Time").get<std::int64_t>(), time);
        EXPECT_EQ(back.at("Data"), data);
        // JSON equality takes 2 and 2.0 as the same number, so the dumps are compared as well to
        // catch a value that changed its kind.
        EXPECT_EQ(back.at("Data").dump(), data.dump());
    }
}

TEST(SaveDocument, WritesOnlyObjectsOfRecordsInUtf8)
{
    EXPECT_THROW(SaveDocument::Write(1, ordered_json::array()), std::invalid_argument);
    EXPECT_THROW(SaveDocument::Write(1, ordered_json(nullptr)), std::invalid_argument);
    // The byte 0xFF cannot occur in UTF-8, so this name has no valid JSON text.
    EXPECT_THROW(SaveDocument::Write(1, ordered_json{{"k", {{"$type", "T"}, {"Name", "\xFF"}}}}),
                 std::invalid_argument);
    EXPECT_EQ(SaveDocument::Write(1, ordered_json::object()), R"({"Time":1,"Data":{}})");
}

TEST(SaveDocument, AcceptsTheMembersInEitherOrderAndAnEmptyData)
{
    // The order is free on reading only; Write puts "Time" first.
    EXPECT_EQ(SaveDocument::Parse(R"({"Data":{},"Time":5})").at("Time"), 5);
    EXPECT_EQ(SaveDocument::Parse(" {\n \"Time\" : -5 , \"Data\" : { } }\n").at("Time"), -5);
}

// "Time" is written and never read back: a document without one, or with one of any kind, is read; writing it again
// (the save tool's encode) needs a 64-bit integer.
TEST(SaveDocument, TimeIsIgnoredOnReadingAndCheckedForWritingAgain)
{
    struct Case
    {
        std::string_view text;
        std::string_view message; // part of the error
    };
    // The last number is 2^63, one above the largest signed 64-bit value: it is still an integer
    // in JSON, but it does not fit.
    const Case cases[] = {
        {R"({"Data":{}})", "no \"Time\""},
        {R"({"Time":"1","Data":{}})", "at /Time: expected a signed 64-bit integer, found string"},
        {R"({"Time":1.5,"Data":{}})", "at /Time: expected a signed 64-bit integer, found number"},
        {R"({"Time":9223372036854775808,"Data":{}})", "at /Time: expected a signed 64-bit integer"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Parsing stays outside the catching lambda, so an error thrown here fails the test
        // instead of passing for the one expected from TimeOf.
        const nlohmann::ordered_json document = SaveDocument::Parse(c.text);
        const auto error = Caught<SaveFileError>([&] { SaveDocument::TimeOf(document); });
        ASSERT_TRUE(error);
        EXPECT_THAT(error->what(), HasSubstr(std::string(c.message)));
    }
    EXPECT_EQ(SaveDocument::TimeOf(SaveDocument::Parse(R"({"Time":-7,"Data":{}})")), -7);
}

TEST(SaveDocument, RejectsWhatIsNotASaveDocumentAndSaysWhere)
{
    struct Case
    {
        // Owns its text because one case is put together at run time; a view of that temporary
        // would dangle.
        std::string text;
        std::string_view message; // part of the error
    };
    // Places are JSON Pointers, in which a "/" inside a key is written "~1", so "a/b" shows as
    // "a~1b". For the depth limit the root, "Data" and the record are levels 1 to 3 and the array
    // in "Deep" is level 4, so its sixth array, at Deep/0/0/0/0/0, is level 9 and the first one
    // refused. The case with the 0xFF byte is an ordinary literal because a raw string would keep
    // the escape as four characters.
    const Case cases[] = {
        {"", "not JSON"},
        {R"({"Time":1,"Data":{})", "not JSON"},
        {"{\"Time\":1,\"Data\":{\"k\":{\"$type\":\"\xFF\"}}}", "not JSON"},
        {"[1,2]", "must be an object, found array"},
        {R"({"Time":1,"Data":{"k":{"$type":"T","Count":1e999}}})", "at /Data/k/Count: not JSON: number overflow"},
        {R"({"Time":1,"Data":{"k":{"$type":"T"},"k":{"$type":"T"}}})",
         "at /Data/k: not JSON: the key \"k\" appears twice"},
        {R"({"Time":1,"Time":2,"Data":{}})", "at /Time: not JSON: the key \"Time\" appears twice"},
        {R"({"Time":1,"Data":{"k":{"$type":"T","Deep":[[[[[[1]]]]]]}}})", "not JSON: nested deeper than 8"},
        {R"({"Time":1,"Data":{"k":{"$type":"T","Deep":)" + std::string(100000, '[') + std::string(100000, ']') + "}}}",
         "at /Data/k/Deep/0/0/0/0/0: not JSON: nested deeper than 8"},
        {R"({"Time":1})", "no \"Data\""},
        {R"({"Time":1,"Data":[]})", "at /Data: expected an object, found array"},
        {R"({"Time":1,"Data":{},"Extra":0})", "at /Extra: unknown member"},
        {R"({"Time":1,"Data":{"Core.Level.SeatsManager":3}})",
         "at /Data/Core.Level.SeatsManager: a record must be an object, found number"},
        {R"({"Time":1,"Data":{"a/b":{}}})", "at /Data/a~1b: a record must begin with \"$type\""},
        {R"({"Time":1,"Data":{"k":{"Count":1,"$type":"T"}}})", "at /Data/k: a record must begin with \"$type\""},
        {R"({"Time":1,"Data":{"k":{"$type":7}}})", "at /Data/k/$type: expected a string, found number"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto error = Caught<SaveFileError>([&] { SaveDocument::Parse(c.text); });
        ASSERT_TRUE(error) << "parsed";
        // The reason is the same for the whole table, so only the message tells one fault from
        // another.
        EXPECT_EQ(error->GetReason(), SaveFileError::Reason::BadDocument);
        EXPECT_THAT(error->what(), HasSubstr(std::string(c.message)));
    }
}
