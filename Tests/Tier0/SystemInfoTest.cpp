#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Platform/util_SystemInfo.h"

using Utils::SystemInfo;

TEST(SystemInfo, DeviceTypeByScreen)
{
    struct Case { u32 width; u32 height; float scale; u32 type; const char* name; };
    const Case cases[] = {
        {320, 480, 1, 1, "iphone"},  {480, 320, 1, 1, "iphone"},   {320, 480, 2, 2, "iphone4"},
        {768, 1024, 1, 3, "ipad"},   {1024, 768, 2, 4, "ipad_hd"}, {320, 568, 2, 5, "iphone5"},
        {375, 667, 2, 6, "iphone6"}, {375, 667, 3, 6, "iphone6"},  {414, 736, 3, 7, "iphone6p"},
        {375, 812, 3, 5, "iphone5"}, {320, 480, 3, 5, "iphone5"},  {1920, 1080, 1, 5, "iphone5"},
    };
    SystemInfo* info = SystemInfo::getInstance();
    for (const Case& c : cases) {
        EXPECT_EQ(SystemInfo::ChooseDeviceType(c.width, c.height, c.scale), c.type) << c.width << "x" << c.height;
        TestSupport::LogCapture log;
        info->SetScreen(c.width, c.height, c.scale);
        EXPECT_EQ(info->GetDeviceType(), c.type);
        EXPECT_EQ(info->GetDeviceTypeName(), c.name);
        EXPECT_EQ(info->GetScreenShortSide(), std::min(c.width, c.height));
        EXPECT_EQ(info->GetScreenLongSide(), std::max(c.width, c.height));
        EXPECT_EQ(info->GetScreenScale(), c.scale);
        EXPECT_TRUE(log.has(Utils::String::Format("Device name is [%s], and DeviceType is[%d].",
                                                  info->GetMachineName().c_str(), int(c.type))));
    }
    info->SetDeviceType(SystemInfo::DEVICE_HD720);
    EXPECT_EQ(info->GetDeviceTypeName(), "hd720");
    info->SetScreen(1024, 768, 1);
}

TEST(SystemInfo, DeviceTypeNames)
{
    const char* names[] = {"pc", "iphone", "iphone4", "ipad", "ipad_hd", "iphone5", "iphone6", "iphone6p", "hd720", "hd1080"};
    for (u32 code = 0; code < 10; ++code)
        EXPECT_EQ(SystemInfo::DeviceTypeName(code), names[code]);
    EXPECT_EQ(SystemInfo::DeviceTypeName(10), "");
    EXPECT_EQ(SystemInfo::DeviceTypeName(0xFFFFFFFFu), "");
}

TEST(SystemInfo, DeviceIdIsARandomUuidKeptInTheDocumentsFolder)
{
    const Utils::String first = SystemInfo::LoadOrCreateDeviceId();
    ASSERT_EQ(first.size(), 36u);
    EXPECT_EQ(first[14], '4') << "version 4";
    EXPECT_EQ(SystemInfo::LoadOrCreateDeviceId(), first) << "stable per install";
    const std::string path = TestSupport::DocumentsFolder() + "/device-id";
    ASSERT_TRUE(TestSupport::FileExists(path));

    TestSupport::WriteFile(path, std::string("not-an-id\n"));
    const Utils::String replaced = SystemInfo::LoadOrCreateDeviceId();
    EXPECT_EQ(replaced.size(), 36u);
    EXPECT_NE(replaced, first);
    EXPECT_EQ(SystemInfo::LoadOrCreateDeviceId(), replaced);
}

TEST(SystemInfo, BundleAndPlatformFacts)
{
    SystemInfo* info = SystemInfo::getInstance();
    EXPECT_EQ(info->GetAppName(), "Vozurur");
    EXPECT_FALSE(info->GetAppVersion().empty());
    EXPECT_EQ(info->GetPlatformCode(), 3u);
    EXPECT_EQ(info->GetDeviceId().size(), 36u);
    EXPECT_FALSE(info->GetMachineName().empty());
    EXPECT_FALSE(info->GetSystemName().empty());
    EXPECT_FALSE(info->GetTimeZoneName().empty());
}

TEST(SystemInfo, TimeZoneFromTZ)
{
    const char* saved = getenv("TZ");
    const std::string keep = saved ? saved : "";
    setenv("TZ", ":Europe/Berlin", 1);
    EXPECT_EQ(SystemInfo::getInstance()->GetTimeZoneName(), "Europe/Berlin");
    if (saved)
        setenv("TZ", keep.c_str(), 1);
    else
        unsetenv("TZ");
}

TEST(SystemInfo, BundleNameSystemVersionAndIdiomCanBeSet)
{
    SystemInfo* info = SystemInfo::getInstance();
    const Utils::String savedName = info->GetAppName();
    const u32 savedType = info->GetDeviceType();
    const SystemInfo::InterfaceIdiom savedIdiom = info->GetInterfaceIdiom();

    info->SetAppName("My Game");
    EXPECT_EQ(info->GetAppName(), "My Game");
    info->SetAppName(savedName);

    struct Case { const char* version; float value; };
    const Case cases[] = {{"6.0", 6.0f}, {"6.1.3", 6.1f}, {"5.1.1", 5.1f}, {"12", 12.0f}, {"8", 8.0f},
                          {"7.1 beta", 7.1f}, {"abc", 0.0f}, {".5", 0.5f}};
    for (const Case& c : cases) {
        info->SetSystemVersion(c.version);
        EXPECT_EQ(info->GetSystemVersion(), c.version);
        EXPECT_FLOAT_EQ(info->GetSystemVersionValue(), c.value) << c.version;
    }
    // Without a stated version there is none, whatever the machine runs.
    info->SetSystemVersion("");
    EXPECT_EQ(info->GetSystemVersion(), "");
    EXPECT_EQ(info->GetSystemVersionValue(), 0.0f);

    TestSupport::LogCapture log;
    info->SetScreen(768, 1024, 2);
    EXPECT_EQ(info->GetInterfaceIdiom(), SystemInfo::IDIOM_PAD);
    info->SetScreen(320, 568, 2);
    EXPECT_EQ(info->GetInterfaceIdiom(), SystemInfo::IDIOM_PHONE);
    info->SetInterfaceIdiom(SystemInfo::IDIOM_PAD);
    EXPECT_EQ(info->GetInterfaceIdiom(), SystemInfo::IDIOM_PAD);
    EXPECT_EQ(info->GetDeviceType(), u32(SystemInfo::DEVICE_IPHONE5)) << "the idiom leaves the layout alone";
    info->SetScreen(1024, 768, 1);
    info->SetDeviceType(savedType);
    info->SetInterfaceIdiom(savedIdiom);
}
