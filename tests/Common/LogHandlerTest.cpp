/*
 * Checks how the log handler turns engine log messages into stored lines, and how a button click
 * or a direct call writes them all to a text file. Messages go through the global log, the handler
 * stamps them from a clock set by hand, and the file name comes from the same clock at the moment
 * of saving. Lines use a twelve-hour clock and file names a twenty-four-hour one, so 14:05:09
 * reads 02:05:09 inside a file whose name starts with 14.05.09.
 */
#include "Common/LogHandler.h"
#include "Engine/Application.h"
#include "Engine/DateTime.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/LogCapture.h"
#include "Engine/ManualWallClock.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"

#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

using Common::LogHandler;
using Engine::DateTime;
using Engine::LogType;
namespace fs = std::filesystem;

namespace
{
// Gives the moment in ticks, the unit the manual clock and FileName take, with the part below a
// second at zero.
std::int64_t At(int year, int month, int day, int hour, int minute, int second)
{
    return DateTime{year, month, day, hour, minute, second, 0}.ToTicks();
}

Engine::Application::Settings InFolder(const fs::path& folder)
{
    Engine::Application::Settings settings;
    settings.DataPath = folder;
    return settings;
}

// A log button as the scene data makes it: the handler and the button on one object, built together.
class LogHandlerTest : public testing::Test
{
protected:
    LogHandlerTest()
    {
        // Both components are added between BeginBuild and FinishBuild, so the object is complete,
        // button included, when the build ends.
        Scene.BeginBuild();
        Engine::GameObject& object = Scene.CreateGameObject("SaveLogsButton");
        Handler = &object.AddComponent<LogHandler>(App, Clock);
        Button = &object.AddComponent<Engine::Button>();
        Scene.FinishBuild();
    }

    TestSupport::TempFolder Folder;
    Engine::Application App{InFolder(Folder / "data"), [](std::string_view) { return std::nullopt; }};
    Engine::ManualWallClock Clock{At(2026, 12, 20, 14, 5, 9)};
    Engine::LogCapture Capture;
    Engine::Scene Scene{"Start"};
    // The scene owns the handler and the button; these pointers are set in the constructor body
    // and are valid while their object lives.
    LogHandler* Handler;
    Engine::Button* Button;
};
} // namespace

TEST_F(LogHandlerTest, EachMessageBecomesItsLineOnATwelveHourClockThenItsStackTrace)
{
    struct Case
    {
        LogType type;
        std::int64_t time;
        const char* message;
        const char* stackTrace;
        const char* line;
    };
    // The hours cover both edges of the twelve-hour clock: 0:30 becomes 12:30, 12:00 stays 12:00,
    // and 23:59 becomes 11:59.
    const Case cases[] = {
        {LogType::Log, At(2026, 12, 20, 14, 5, 9), "Hello", "", "[Log] [02:05:09] Hello"},
        {LogType::Error, At(2026, 12, 20, 0, 30, 0), "Boom", "at Level::Tick", "[Error] [12:30:00] Boom"},
        {LogType::Warning, At(2026, 12, 20, 12, 0, 0), "Noon", "", "[Warning] [12:00:00] Noon"},
        {LogType::Exception, At(2026, 1, 2, 9, 7, 3), "Thrown", "", "[Exception] [09:07:03] Thrown"},
        {LogType::Assert, At(2026, 1, 2, 23, 59, 59), "", "", "[Assert] [11:59:59] "},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases)
    {
        // The clock has to be set before the write, because the line takes its time from it.
        Clock.Set(c.time);
        Engine::Log::Write(c.type, c.message, c.stackTrace);
        expected.push_back(c.line);
        // An empty stack trace keeps its entry too, so five messages give ten entries.
        expected.push_back(c.stackTrace);
    }
    EXPECT_EQ(Handler->Logs(), expected);

    Engine::GameObject::Destroy(Handler->Owner());
    Engine::Log::Info("after the handler is gone"); // reaches no destroyed handler
}

TEST_F(LogHandlerTest, EveryClickWritesTheWholeHistoryToAFileNamedAfterTheMoment)
{
    Engine::Log::Info("Hello");
    Button->OnPointerClick();
    const fs::path first = Folder / "data" / "14.05.09-20.12.2026.txt";
    ASSERT_TRUE(fs::exists(first));
    EXPECT_EQ(TestSupport::ReadAll(first), "[Log] [02:05:09] Hello\n\n");

    // One second later the name changes from 14.05.09 to 14.05.10, so the second save makes a new
    // file with both messages and the first keeps its single one.
    Clock.AdvanceSeconds(1.0);
    Engine::Log::Warning("Again");
    EXPECT_EQ(Handler->SaveLogs(), Folder / "data" / "14.05.10-20.12.2026.txt");
    EXPECT_EQ(TestSupport::ReadAll(Folder / "data" / "14.05.10-20.12.2026.txt"),
              "[Log] [02:05:09] Hello\n\n[Warning] [02:05:10] Again\n\n");
    EXPECT_EQ(TestSupport::ReadAll(first), "[Log] [02:05:09] Hello\n\n");
}

TEST(LogHandler, FileNamesTellTheHourOfTheDayAndTheMonth)
{
    struct Case
    {
        std::int64_t time;
        const char* name;
    };
    // Twelve hours apart, or a month apart, at the same clock reading: each keeps its own file.
    const Case cases[] = {
        {At(2026, 12, 20, 14, 5, 9), "14.05.09-20.12.2026.txt"},
        {At(2026, 12, 20, 2, 5, 9), "02.05.09-20.12.2026.txt"},
        {At(2026, 11, 20, 14, 5, 9), "14.05.09-20.11.2026.txt"},
        {At(1, 1, 1, 0, 0, 0), "00.00.00-01.01.0001.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogHandler::FileName(c.time), c.name);
}

TEST_F(LogHandlerTest, AFileThatCannotBeWrittenThrowsToTheCaller)
{
    // A plain file now holds the path of the data folder, so no log file can be made beneath it.
    TestSupport::WriteAll(Folder / "data", "a file where the folder should be");
    EXPECT_THROW(Handler->SaveLogs(), std::system_error);
}
