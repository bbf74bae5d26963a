/*
 * Checks what the application object settles for the game: where its data lives, which file names
 * are allowed there, and the pause, quit and address notices. The folder is chosen from the
 * command line first, then from the environment, which is passed in as a function so that no test
 * depends on the machine's own variables. Choosing a folder doesn't create it; that takes a call
 * to EnsureDataFolder.
 */
#include "Engine/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using Engine::Application;
namespace fs = std::filesystem;

namespace
{
// The function owns its map, so it stays usable after the caller's map is gone. The lookup builds
// a std::string because this map can't be searched by a string_view. A missing name gives nullopt,
// which is not the same as a variable set to an empty string.
Application::Environment FakeEnvironment(std::map<std::string, std::string> variables)
{
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string>
    {
        const auto it = variables.find(std::string(name));
        return it != variables.end() ? std::optional<std::string>(it->second) : std::nullopt;
    };
}
} // namespace

TEST(Application, DataFolderComesFromTheOptionThenTheEnvironment)
{
    struct Case
    {
        const char* Name;
        std::optional<fs::path> Option;
        std::map<std::string, std::string> Environment;
        fs::path Expected;
    };
    // All three are set, so the first two cases show which source wins and not merely which one is
    // present.
    const std::map<std::string, std::string> everything = {
        {"PETSHOP_DATA_DIR", "/env/petshop"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}};
    // The option and the game's own variable name the folder itself, while the shared places get
    // PetStore added below them. The slash at the end of HOME must not be doubled, and
    // "saves/../data" has to come out shortened to "data" under the current folder.
    const Case cases[] = {
        {"the option wins", fs::path("/opt/data"), everything, "/opt/data"},
        {"then the game's variable", std::nullopt, everything, "/env/petshop"},
        {"an empty variable counts as unset",
         std::nullopt,
         {{"PETSHOP_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}},
         "/xdg/PetStore"},
        {"a relative XDG_DATA_HOME is ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/player"}},
         "/home/player/.local/share/PetStore"},
        {"the home folder last", std::nullopt, {{"HOME", "/home/player/"}}, "/home/player/.local/share/PetStore"},
        {"a relative choice is taken from the current folder",
         fs::path("saves/../data"),
         {},
         fs::current_path() / "data"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Application::ResolveDataPath(c.Option, FakeEnvironment(c.Environment), "PetStore"), c.Expected);
    }
}

TEST(Application, CommandLineNamesTheDataFolder)
{
    struct Case
    {
        std::vector<std::string_view> Arguments;
        std::optional<fs::path> Expected;
        bool Throws;
    };
    // The value may follow as its own argument or after an equals sign, and the last one given
    // wins. Arguments it doesn't know are passed over, including --data-directory, which merely
    // begins like the option. An option without a value is an error and doesn't fall back to the
    // environment.
    const Case cases[] = {
        {{"--data-dir", "/tmp/a"}, fs::path("/tmp/a"), false},
        {{"--frames", "10", "--data-dir=/tmp/b"}, fs::path("/tmp/b"), false},
        {{"--data-dir=/tmp/a", "--data-dir", "/tmp/b"}, fs::path("/tmp/b"), false},
        {{"--data-directory=/tmp/a", "-d"}, std::nullopt, false},
        {{"--data-dir"}, std::nullopt, true},
        {{"--data-dir="}, std::nullopt, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Arguments.empty() ? "" : std::string(c.Arguments.back()));
        if (c.Throws)
            EXPECT_THROW(Application::DataDirOption(c.Arguments), std::invalid_argument);
        else
            EXPECT_EQ(Application::DataDirOption(c.Arguments), c.Expected);
    }

    // The first entry is the program's name, as in main. The environment names a folder too, so
    // the result also shows that the option comes first.
    const char* argv[] = {"petshop", "--data-dir", "/tmp/petshop-cli"};
    const Application app = Application::FromCommandLine(3, argv, FakeEnvironment({{"PETSHOP_DATA_DIR", "/env"}}));
    EXPECT_EQ(app.PersistentDataPath(), "/tmp/petshop-cli");
    EXPECT_EQ(app.Identifier(), "com.studio.petstore");
}

TEST(Application, FilesStayInsideTheDataFolderWhichIsCreatedOnDemand)
{
    // The process id keeps test runs at the same time out of each other's folders. Whatever an
    // earlier run left under the same name is cleared first, as the test relies on the folder not
    // being there.
    const fs::path root = fs::temp_directory_path() / ("petshop-app-" + std::to_string(::getpid()));
    fs::remove_all(root);
    Application::Settings settings;
    settings.DataPath = root / "nested" / "data";
    const Application app(settings, FakeEnvironment({}));

    EXPECT_FALSE(fs::exists(app.PersistentDataPath()));
    EXPECT_EQ(app.DataFile("pet.store"), root / "nested" / "data" / "pet.store");
    // A name has to be one plain file name. Even a subfolder is refused, and an absolute path
    // matters most: joining one to a folder with the path operator drops the folder and keeps only
    // the absolute path.
    for (const char* name : {"", ".", "..", "../pet.store", "logs/today.txt", "/etc/passwd"})
    {
        SCOPED_TRACE(name);
        EXPECT_THROW(app.DataFile(name), std::invalid_argument);
    }
    // Neither asking for a file's path nor being refused one may create the folder.
    EXPECT_FALSE(fs::exists(app.PersistentDataPath()));

    std::string error;
    EXPECT_TRUE(app.EnsureDataFolder(&error)) << error;
    EXPECT_TRUE(fs::is_directory(app.PersistentDataPath()));
    // A folder that already exists counts as success, and the error text may be left out.
    EXPECT_TRUE(app.EnsureDataFolder());

    // A file where the folder should be cannot become the folder.
    fs::remove_all(root);
    // Only the parent is made, so that the name "data" is free for the file.
    fs::create_directories(root / "nested");
    {
        // The unnamed stream closes at the end of the statement, so the file is on disk before the
        // next check.
        std::ofstream(root / "nested" / "data") << "x";
    }
    EXPECT_FALSE(app.EnsureDataFolder(&error));
    EXPECT_NE(error.find("nested/data"), std::string::npos) << error;
    fs::remove_all(root);
}

TEST(Application, PauseIsRaisedOnChangesQuitOnceAndAddressesAreRecorded)
{
    Application app(Application::Settings{}, FakeEnvironment({{"HOME", "/home/player"}}));
    std::vector<bool> pauses;
    int quits = 0;
    std::vector<std::string> opened;
    app.PauseChanged.Subscribe([&](bool paused) { pauses.push_back(paused); });
    app.Quitting.Subscribe([&] { ++quits; });
    app.UrlOpenRequested.Subscribe([&](const std::string& url) { opened.push_back(url); });

    // The application starts out running, so the first call is a change and the second is not.
    // Four calls give two events.
    app.NotifyPause(true);
    app.NotifyPause(true);
    app.NotifyPause(false);
    app.NotifyPause(false);
    app.NotifyQuit();
    app.NotifyQuit();
    // The address goes both to the subscribers and into a list that can be read later.
    app.OpenURL("market://details?id=" + app.Identifier());

    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.studio.petstore"}));
    EXPECT_EQ(app.OpenedUrls(), opened);
    // The frame rate reads -1 until one is set.
    EXPECT_EQ(app.TargetFrameRate(), -1);
    app.SetTargetFrameRate(60);
    EXPECT_EQ(app.TargetFrameRate(), 60);
}
