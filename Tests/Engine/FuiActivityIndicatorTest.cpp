#include <gtest/gtest.h>

#include "Engine/UI/core_FuiActivityIndicatorView.h"
#include "Engine/UI/core_FuiManager.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "UIFixtures.h"

using Core::FuiActivityIndicatorView;

namespace {

struct FileCase
{
    u32 device;
    const char* portrait;
    const char* landscape; // also for a square view
};

TEST(FuiActivityIndicator, WindowFileFollowsDeviceAndOrientation)
{
    const FileCase cases[] = {
        {0, "core/activity_indicator_ipad_p.wnd", "core/activity_indicator_ipad_l.wnd"},
        {1, "core/activity_indicator_iphone_p.wnd", "core/activity_indicator_iphone_l.wnd"},
        {2, "core/activity_indicator_iphone4_p.wnd", "core/activity_indicator_iphone4_l.wnd"},
        {3, "core/activity_indicator_ipad_p.wnd", "core/activity_indicator_ipad_l.wnd"},
        {4, "core/activity_indicator_ipadhd_p.wnd", "core/activity_indicator_ipadhd_l.wnd"},
        {5, "core/activity_indicator_iphone5_p.wnd", "core/activity_indicator_iphone5_l.wnd"},
        {6, "core/activity_indicator_iphone6_p.wnd", "core/activity_indicator_iphone6_l.wnd"},
        {7, "", ""},
        {8, "core/activity_indicator_720_p.wnd", "core/activity_indicator_720_l.wnd"},
        {9, "core/activity_indicator_1080_p.wnd", "core/activity_indicator_1080_l.wnd"},
        {10, "", ""},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(FuiActivityIndicatorView::DefaultWindowFile(c.device, Utils::Dim<int>(320, 480)), c.portrait);
        EXPECT_EQ(FuiActivityIndicatorView::DefaultWindowFile(c.device, Utils::Dim<int>(480, 320)), c.landscape);
        EXPECT_EQ(FuiActivityIndicatorView::DefaultWindowFile(c.device, Utils::Dim<int>(400, 400)), c.landscape);
    }
}

// No window file loads here: the indicator still blocks input while shown.
TEST(FuiActivityIndicator, InputIsOffWhileShownAndAsBeforeAfter)
{
    UIFixtures::InputScope input;
    FuiActivityIndicatorView* const indicator = FuiActivityIndicatorView::getInstance();
    for (const bool bBefore : {true, false}) {
        SCOPED_TRACE(bBefore);
        input.device().SetEnabled(bBefore);
        EXPECT_TRUE(indicator->Show());
        EXPECT_TRUE(indicator->IsShown());
        EXPECT_FALSE(input.device().IsEnabled());
        EXPECT_FALSE(indicator->Show()); // a second show changes nothing
        EXPECT_FALSE(input.device().IsEnabled());
        indicator->SetText("wait"); // no window: nothing
        indicator->Hide();
        EXPECT_FALSE(indicator->IsShown());
        EXPECT_EQ(input.device().IsEnabled(), bBefore);
        indicator->Hide();
        EXPECT_EQ(input.device().IsEnabled(), bBefore);
    }
    input.device().SetEnabled(true);
}

} // namespace
