/*
 * Checks that a logging call reaches a subscribed listener once, with its kind and text, and that
 * entries go to standard error unless a LogCapture is alive. Listener and capture work side by
 * side: the capture stops the printing but not the event.
 */
#include "Engine/Log.h"
#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

TEST(Log, EveryWayOfLoggingReachesTheListenersWithItsKind)
{
    struct Case
    {
        std::function<void()> write;
        LogType type;
        const char* message;
    };
    // An exception is logged by its what() text. A thrown value that is no std::exception, such as
    // the int 42, has none and reads "unknown exception".
    const Case cases[] = {
        {[] { Log::Info("hello"); }, LogType::Log, "hello"},
        {[] { Log::Warning("careful"); }, LogType::Warning, "careful"},
        {[] { Log::Error("Try unlock more seats then exists"); }, LogType::Error, "Try unlock more seats then exists"},
        {[] { Log::Write(LogType::Assert, "asserted"); }, LogType::Assert, "asserted"},
        {[] { Log::Exception(std::runtime_error("boom")); }, LogType::Exception, "boom"},
        {[] { Log::Exception(std::make_exception_ptr(std::out_of_range("far"))); }, LogType::Exception, "far"},
        {[] { Log::Exception(std::make_exception_ptr(42)); }, LogType::Exception, "unknown exception"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        // Declared before the subscription, so it outlives the callback that refers to it. It is
        // new for each case, so the count starts at zero.
        std::vector<LogEntry> heard;
        LogCapture capture;
        Subscription listener = Log::MessageLogged().SubscribeScoped([&](const LogEntry& e) { heard.push_back(e); });
        c.write();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].Type, c.type);
        EXPECT_EQ(heard[0].Message, c.message);
        EXPECT_EQ(capture.Count(c.type), 1u);
        EXPECT_TRUE(capture.Contains(c.type, c.message));
    }
}

TEST(Log, GoesToStandardErrorUnlessCaptured)
{
    testing::internal::CaptureStderr();
    Log::Error("printed");
    {
        // The inner block ends this capture before the next warning, which must then be printed
        // again.
        LogCapture capture;
        Log::Error("kept quiet");
        EXPECT_EQ(capture.Entries().size(), 1u);
        EXPECT_FALSE(capture.Contains(LogType::Warning, "kept quiet")); // the kind counts too
    }
    Log::Warning("printed again");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "[Error] printed\n[Warning] printed again\n");
}

TEST(Log, KindsAreNamedAsTheLogShowsThem)
{
    EXPECT_STREQ(LogTypeName(LogType::Error), "Error");
    EXPECT_STREQ(LogTypeName(LogType::Assert), "Assert");
    EXPECT_STREQ(LogTypeName(LogType::Warning), "Warning");
    EXPECT_STREQ(LogTypeName(LogType::Log), "Log");
    EXPECT_STREQ(LogTypeName(LogType::Exception), "Exception");
}
