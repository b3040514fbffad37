#include <gtest/gtest.h>

#include "TestSupport/AssertRecorder.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/Utils/util_Debug.h"

TEST(OutputDeviceManager, IgnoresDuplicatesAndNull)
{
    Utils::OutputDeviceManager* manager = Utils::OutputDeviceManager::getInstance();
    const unsigned before = manager->GetDeviceCount();
    TestSupport::LogCapture capture;
    EXPECT_EQ(manager->GetDeviceCount(), before + 1);
    manager->AddDevice(&capture);
    manager->AddDevice(nullptr);
    EXPECT_EQ(manager->GetDeviceCount(), before + 1);
}

TEST(OutputDeviceManager, BadIndexIsAsserted)
{
    TestSupport::AssertRecorder asserts;
    Utils::OutputDeviceManager* manager = Utils::OutputDeviceManager::getInstance();
    EXPECT_EQ(manager->GetDevice(manager->GetDeviceCount()), nullptr);
    ASSERT_EQ(asserts.count(), 1u);
    EXPECT_EQ(asserts.reports()[0].condition, "idx < m_Devices.size( )");
    EXPECT_EQ(asserts.reports()[0].file, "Src/Tier0/Utils/Debug");
}

TEST(Log, FormatsOnceAndDeliversToEveryDevice)
{
    TestSupport::LogCapture first;
    TestSupport::LogCapture second;
    Utils::Log("Loading file [%s] failed, file does not exist.", "a.obj");
    Utils::LogError("error %d", 5);
    EXPECT_EQ(first.lines(), second.lines());
    EXPECT_EQ(first.lines(), (std::vector<std::string>{"Loading file [a.obj] failed, file does not exist.", "error 5"}));
}

TEST(Log, PercentInArgumentsSurvives)
{
    TestSupport::LogCapture capture;
    Utils::Log("Loading [%s]", "100%.png %s %n");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "Loading [100%.png %s %n]");
}

TEST(Log, ConsoleDevicePrintsOneUnchangedLine)
{
    Utils::OutputDeviceManager::getInstance()->AddDevice(Utils::OutputDeviceDebugger::getInstance());
    testing::internal::CaptureStdout();
    Utils::Log("Loading file [%s] failed, file does not exist.", "100%.obj");
    const std::string printed = testing::internal::GetCapturedStdout();
    Utils::OutputDeviceManager::getInstance()->RemoveDevice(Utils::OutputDeviceDebugger::getInstance());
    EXPECT_EQ(printed, "Loading file [100%.obj] failed, file does not exist.\n");
}

TEST(Log, LongMessagesAreCut)
{
    TestSupport::LogCapture capture;
    Utils::Log("%s", std::string(10000, 'y').c_str());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].size(), 4095u);
}

TEST(Assert, ReportNamesFunctionFileLineAndCondition)
{
    TestSupport::AssertRecorder asserts;
    const int line = __LINE__ + 1;
    const bool held = ENGINE_ASSERT(1 + 1 == 3);
    EXPECT_FALSE(held);
    ASSERT_EQ(asserts.count(), 1u);
    EXPECT_EQ(asserts.reports()[0].condition, "1 + 1 == 3");
    EXPECT_EQ(asserts.reports()[0].file, "Tests/Tier0/LogTest");
    EXPECT_EQ(asserts.reports()[0].line, line);
    EXPECT_EQ(asserts.reports()[0].function, "TestBody");
}

TEST(AssertDeathTest, DefaultHandlerStopsTheProgram)
{
    EXPECT_DEATH(
        {
            Utils::SetAssertHandler(nullptr);
            static_cast<void>(ENGINE_ASSERT(false && "boom"));
        },
        "Assertion failed: false && \"boom\"");
}

TEST(Assert, DataChecksAreLoggedWithoutStoppingTheProgram)
{
    TestSupport::LogCapture capture;
    const Utils::AssertHandler testHandler = Utils::SetAssertHandler(nullptr);
    Utils::ReportDataCheck("ReadInt", "/x/Src/Tier0/FileSystem/DataStream.cpp", 7, "m_nFilePtr <= m_nStreamSize - sizeof(cINT32)");
    Utils::SetAssertHandler(testHandler);
    EXPECT_TRUE(capture.has("Assertion failed: m_nFilePtr <= m_nStreamSize - sizeof(cINT32), function ReadInt, "
                            "file Src/Tier0/FileSystem/DataStream, line 7."));
}
