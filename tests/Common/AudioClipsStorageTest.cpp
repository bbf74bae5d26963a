/*
 * Checks how the table of sound clips is read from audio/clips.json and how the clip files it
 * names are verified. Loading throws a DataError that names the file and the key, while Check
 * collects its findings as a list of messages. The shipped assets must pass both; the other tests
 * start from a valid table or folder, spoil one thing at a time and compare the message.
 * ClipFolder builds that valid folder with WavFile::Encode.
 */
#include "Common/AudioClipsStorage.h"
#include "Data/DataError.h"
#include "Utils/WavFile.h"

#include "Support/Caught.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using Common::AudioClipsStorage;
using testing::HasSubstr;
using TestSupport::Caught;

TEST(AudioClipsStorage, TheGamesClipsFileNamesAClipForEverySound)
{
    const AudioClipsStorage clips = AudioClipsStorage::Load(PETSHOP_ASSETS_DIR);
    // A set drops duplicates, so its size equals the number of clip names only when no two sounds
    // share a clip.
    const std::set<std::string> names = {clips.Ambient(),  clips.ButtonClick(),    clips.Open(),
                                         clips.Collect(),  clips.PerfectProduce(), clips.InstantProduce(),
                                         clips.TakeOrder()};
    EXPECT_EQ(names.size(), AudioClipsStorage::CLIP_NAMES.size()) << "every sound has its own clip";
    EXPECT_FALSE(names.contains(""));
    const std::vector<std::string> errors = AudioClipsStorage::Check(PETSHOP_ASSETS_DIR);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(AudioClipsStorage, ABrokenFileNamesTheFileTheKeyAndWhatWasExpected)
{
    // The valid table that the cases copy. It is read successfully first, so a later error can
    // only come from the one change made to the copy.
    const nlohmann::json complete = {{"Ambient", "a.ogg"},  {"ButtonClick", "b.ogg"},    {"Open", "c.ogg"},
                                     {"Collect", "d.ogg"},  {"PerfectProduce", "e.ogg"}, {"InstantProduce", "f.ogg"},
                                     {"TakeOrder", "g.ogg"}};
    EXPECT_EQ(AudioClipsStorage::FromJson(complete, "clips.json").TakeOrder(), "g.ogg");
    struct Case
    {
        const char* what;
        nlohmann::json json;
        const char* message;
    };
    nlohmann::json missing = complete;
    missing.erase("Open");
    nlohmann::json unknown = complete;
    // A misspelt key beside the complete set, so the complaint is about the extra key and not
    // about Open.
    unknown["Opne"] = "c.ogg";
    nlohmann::json number = complete;
    number["Collect"] = 3;
    nlohmann::json empty = complete;
    empty["Ambient"] = "";
    const Case cases[] = {
        {"missing", missing, "clips.json: at /Open: missing"},
        {"unknown", unknown, "clips.json: at /Opne: unknown key"},
        {"number", number, "clips.json: at /Collect: expected a clip name (a non-empty string), found number"},
        {"empty", empty, "clips.json: at /Ambient: expected a clip name (a non-empty string), found an empty string"},
        {"not an object", nlohmann::json::array(), "clips.json: expected an object of the clips Ambient, ButtonClick"},
    };
    for (const Case& c : cases)
    {
        // Caught hands back the exception as a value that can be tested; the ASSERT after it stops
        // the test before an empty one is dereferenced.
        const auto error = Caught<Data::DataError>([&] { AudioClipsStorage::FromJson(c.json, "clips.json"); });
        ASSERT_TRUE(error) << c.what;
        EXPECT_THAT(error->what(), HasSubstr(c.message)) << c.what;
    }

    // The folder starts empty, without even an audio directory, so the first load fails at opening
    // the file.
    const TestSupport::TempFolder folder;
    const auto absent = Caught<Data::DataError>([&] { AudioClipsStorage::Load(folder.Path()); });
    ASSERT_TRUE(absent);
    EXPECT_THAT(absent->what(), HasSubstr((folder / "audio/clips.json").string() + ": cannot be opened"));
    std::filesystem::create_directory(folder / "audio");
    // The text ends where the value of Ambient should begin, and the error must still name that
    // key.
    TestSupport::WriteAll(folder / "audio/clips.json", "{\"Ambient\": ");
    const auto broken = Caught<Data::DataError>([&] { AudioClipsStorage::Load(folder.Path()); });
    ASSERT_TRUE(broken);
    EXPECT_THAT(broken->what(), HasSubstr("clips.json: at /Ambient: not JSON"));
    // A number too large for any value and a key given twice are faults of the file too, not of the program.
    TestSupport::WriteAll(folder / "audio/clips.json", "{\"Ambient\": 1e999}");
    const auto overflow = Caught<Data::DataError>([&] { AudioClipsStorage::Load(folder.Path()); });
    ASSERT_TRUE(overflow);
    EXPECT_THAT(overflow->what(), HasSubstr("clips.json: at /Ambient: not JSON: number overflow"));
    // The JSON library by itself accepts a repeated key, so the loader has to be the one to refuse
    // it.
    TestSupport::WriteAll(folder / "audio/clips.json", "{\"Ambient\": \"a\", \"Ambient\": \"b\"}");
    const auto twice = Caught<Data::DataError>([&] { AudioClipsStorage::Load(folder.Path()); });
    ASSERT_TRUE(twice);
    EXPECT_THAT(twice->what(), HasSubstr("clips.json: at /Ambient: not JSON: the key \"Ambient\" appears twice"));
}

namespace
{
// An assets folder whose clips.json names every sound's clip by the sound's name, each clip a playable file.
class ClipFolder
{
public:
    // Writes the clips before the table that names them. The audio directory comes first, since
    // all the files go into it.
    ClipFolder()
    {
        std::filesystem::create_directory(_folder / "audio");
        nlohmann::json json;
        for (const std::string_view name : AudioClipsStorage::CLIP_NAMES)
        {
            // Each clip has the same name as its sound, so a test can spoil the sound Collect by
            // touching Collect.wav.
            json[std::string(name)] = name;
            // 100 samples of 2 bytes behind a 44-byte header: 244 bytes that hold a complete mono
            // file.
            Write(std::string(name) + ".wav", Utils::WavFile::Encode(std::vector<std::int16_t>(100, 7), 22050));
        }
        Write("clips.json", json.dump());
    }

    const std::filesystem::path& Path() const { return _folder.Path(); }
    // The full path as text, used both to write files and to build the expected messages.
    std::string Audio(std::string_view file) const { return (_folder / "audio" / file).string(); }
    // Const because it changes files on disk and not the object, which lets the cases take a const
    // folder.
    void Write(const std::string& file, std::string_view bytes) const { TestSupport::WriteAll(Audio(file), bytes); }

private:
    TestSupport::TempFolder _folder;
};
} // namespace

TEST(AudioClipsStorage, CheckingTheFilesNamesEachClipThatWouldStaySilent)
{
    // The temporary ClipFolder lives until the end of the full expression, so its files are still
    // there while Check runs.
    EXPECT_THAT(AudioClipsStorage::Check(ClipFolder().Path()), testing::IsEmpty());

    // The messages are made by a function of the folder, because they contain paths that are known
    // only once the temporary folder exists.
    struct Case
    {
        const char* what;
        std::function<void(const ClipFolder&)> spoil;
        std::vector<std::string> (*messages)(const ClipFolder&);
    };
    const Case cases[] = {
        {"a missing clip", [](const ClipFolder& f) { std::filesystem::remove(f.Audio("Collect.wav")); },
         [](const ClipFolder& f) -> std::vector<std::string>
         { return {"at /Collect: no clip file " + f.Audio("Collect.wav") + " (nor Collect.ogg)"}; }},
        {"files that are not WAV",
         [](const ClipFolder& f)
         {
             f.Write("Open.wav", "ID3 an mp3 renamed");
             // Keeps just the 44-byte header, whose data chunk still claims 200 bytes while none
             // follow.
             f.Write("Ambient.wav", Utils::WavFile::Encode(std::vector<std::int16_t>(100, 7), 22050).substr(0, 44));
         },
         [](const ClipFolder& f) -> std::vector<std::string>
         {
             // The Ambient message is expected first although Open was spoiled first: the order of
             // the report does not follow the order of the writes.
             return {"at /Ambient: " + f.Audio("Ambient.wav") + ": the \"data\" chunk is cut short",
                     "at /Open: " + f.Audio("Open.wav") + ": not a WAV file (no RIFF/WAVE header)"};
         }},
        {"an Ogg clip, good and bad",
         [](const ClipFolder& f)
         {
             // The WAV file is removed so that the Ogg file is the one to be checked.
             std::filesystem::remove(f.Audio("TakeOrder.wav"));
             // Accepted although only its first four letters are Ogg, so the check does not decode
             // the stream.
             f.Write("TakeOrder.ogg", "OggS and the rest of a stream");
             std::filesystem::remove(f.Audio("ButtonClick.wav"));
             // A WAV signature under an .ogg name is refused: the extension decides which format
             // the content must have.
             f.Write("ButtonClick.ogg", "RIFF");
         },
         [](const ClipFolder& f) -> std::vector<std::string>
         { return {"at /ButtonClick: " + f.Audio("ButtonClick.ogg") + ": not an Ogg file"}; }},
        {"a broken clips.json is its only error",
         [](const ClipFolder& f) { f.Write("clips.json", "{\"Ambient\": 1}"); },
         [](const ClipFolder& f) -> std::vector<std::string> { return {f.Audio("clips.json") + ": at /Ambient:"}; }},
    };
    for (const Case& c : cases)
    {
        // A new folder for each case, so the damage done by one does not reach the next.
        const ClipFolder folder;
        c.spoil(folder);
        const std::vector<std::string> errors = AudioClipsStorage::Check(folder.Path());
        const std::vector<std::string> expected = c.messages(folder);
        // Must stop the test on a mismatch, because the loop below indexes errors by the expected
        // count.
        ASSERT_EQ(errors.size(), expected.size()) << c.what << ": " << testing::PrintToString(errors);
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            // A substring is enough, since messages such as the one for a cut chunk go on with
            // byte counts.
            EXPECT_THAT(errors[i], HasSubstr(expected[i])) << c.what;
            // Each message opens with the path of clips.json, even when the fault lies in a clip
            // file.
            EXPECT_THAT(errors[i], testing::StartsWith(folder.Audio("clips.json"))) << c.what;
        }
    }
}
