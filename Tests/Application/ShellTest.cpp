// The shell's small answers: orientations and the system version from the
// information file, the rotating flag, device tokens, badges, the frame animator's sources.
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Runtime/core_Global.h"
#include "LibAux/App/aux_AppAnimator.h"
#include "LibAux/App/aux_AuxAppDelegate.h"
#include "LibAux/App/aux_InfoFile.h"
#include "LibAux/App/aux_RootViewController.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_String.h"

namespace {

// Writes an information file listing the orientations and loads it; the
// dictionary is emptied again afterwards.
class InfoFileScope
{
public:
    explicit InfoFileScope(const std::vector<std::string>& orientations)
    {
        const std::string path = Utils::GetDocumentPath("Info.xml");
        std::ofstream file(path);
        file << "<Info><UISupportedInterfaceOrientations>";
        for (const std::string& name : orientations)
            file << "<Orientation>" << name << "</Orientation>";
        file << "</UISupportedInterfaceOrientations><AppInfo><FlurryApiKey>k123</FlurryApiKey></AppInfo></Info>";
        file.close();
        m_nResult = Aux::LoadInfoFile(path);
    }
    ~InfoFileScope()
    {
        Aux::InfoDictionary::getInstance()->SetSupportedOrientations({});
        Aux::InfoDictionary::getInstance()->SetAppInfo(Utils::ParamMap());
    }
    u32 m_nResult;
};

} // namespace

TEST(RootViewController, AnswersFollowTheInformationFile)
{
    const struct
    {
        std::vector<std::string> listed;
        u32 mask;
        bool rotate[5]; // orientation codes 0 (unknown) to 4
    } CASES[] = {
        {{}, 0, {false, false, false, false, false}},
        {{"UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft"}, 24,
         {false, false, false, true, true}},
        {{"UIInterfaceOrientationPortrait"}, 2, {false, true, false, false, false}},
        {{"UIInterfaceOrientationPortrait", "UIInterfaceOrientationPortraitUpsideDown",
          "UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft"},
         30, {false, true, true, true, true}},
    };
    Aux::RootViewController* const controller = Aux::RootViewController::Create();
    for (const auto& c : CASES) {
        InfoFileScope info(c.listed);
        ASSERT_EQ(0u, info.m_nResult);
        EXPECT_EQ(c.mask, controller->supportedInterfaceOrientations()) << c.listed.size();
        for (u32 orientation = 0; orientation <= 4; ++orientation)
            EXPECT_EQ(c.rotate[orientation], controller->shouldAutorotateToInterfaceOrientation(orientation))
                << orientation;
        EXPECT_FALSE(controller->shouldAutorotateToInterfaceOrientation(99));
    }
    controller->willRotate();
    EXPECT_EQ(1, Core::__PTR_GLOBAL->bRotating);
    controller->didRotate();
    EXPECT_EQ(0, Core::__PTR_GLOBAL->bRotating);
    controller->Release();
}

TEST(InfoFile, ServiceKeysAndMissingOrBrokenFiles)
{
    {
        InfoFileScope info({"UIInterfaceOrientationPortrait"});
        EXPECT_EQ("k123", Aux::InfoDictionary::getInstance()->GetAppInfoString("FlurryApiKey"));
    }
    TestSupport::LogCapture log;
    EXPECT_EQ(31u, Aux::LoadInfoFile(Utils::GetDocumentPath("none.xml")));
    std::ofstream(Utils::GetDocumentPath("broken.xml")) << "no xml here";
    EXPECT_EQ(31u, Aux::LoadInfoFile(Utils::GetDocumentPath("broken.xml")));
    EXPECT_TRUE(Aux::InfoDictionary::getInstance()->GetSupportedOrientations().empty());
}

// The version of the phone system whose paths the online services take: what
// the information file states, never what the machine runs.
TEST(InfoFile, TheSystemVersionIsTheOneTheFileStates)
{
    Utils::SystemInfo* const system = Utils::SystemInfo::getInstance();
    const Utils::String saved = system->GetSystemVersion();
    TestSupport::LogCapture log;
    ASSERT_EQ(0u, Aux::LoadInfoFile(std::string(ENGINE_CONTENT_DIR) + "/" + Aux::INFO_FILE_NAME));
    EXPECT_EQ("8.0", system->GetSystemVersion()) << "the shipped program states one";
    EXPECT_FALSE(log.contains("states no SystemVersion"));
    {
        InfoFileScope none({});
        EXPECT_EQ("", system->GetSystemVersion());
        EXPECT_EQ(0.0f, system->GetSystemVersionValue());
        EXPECT_TRUE(log.contains("states no SystemVersion"));
    }
    system->SetSystemVersion(saved);
    Aux::InfoDictionary::getInstance()->SetSupportedOrientations({});
    Aux::InfoDictionary::getInstance()->SetAppInfo(Utils::ParamMap());
}

TEST(AuxAppDelegate, TokensBadgesAndTheWindowsOrientations)
{
    EXPECT_EQ("0a1b2c3dfeed0042", Aux::AuxAppDelegate::TokenText("<0a1b2c3d feed0042>"));
    EXPECT_EQ("", Aux::AuxAppDelegate::TokenText("< >"));

    Aux::AuxAppDelegate delegate{Aux::ShellOptions()};
    EXPECT_EQ(30u, delegate.supportedInterfaceOrientationsForWindow());
    delegate.didReceiveRemoteNotification({{"aps", {{"badge", "7"}}}});
    EXPECT_EQ(7, delegate.GetIconBadgeNumber());
    delegate.didReceiveRemoteNotification({{"aps", {{"alert", "hi"}}}});
    EXPECT_EQ(0, delegate.GetIconBadgeNumber());
    delegate.didReceiveRemoteNotification({});
    EXPECT_EQ(0, delegate.GetIconBadgeNumber());

    const Utils::String saved = Aux::AppInfo::getInstance()->GetPushToken();
    delegate.didRegisterForRemoteNotifications("<ab cd>");
    EXPECT_EQ("abcd", Aux::AppInfo::getInstance()->GetPushToken());
    Aux::AppInfo::getInstance()->OnRegisterPushToken(saved);
}

TEST(AppAnimator, StartAndStopAreIdempotentAndTheFixedStepAdvancesTheClock)
{
    const Aux::AppAnimator::FrameSource saved = Aux::AppAnimator::GetDefaultFrameSource();
    Aux::AppAnimator::SetFrameSource(Aux::AppAnimator::FRAME_SOURCE_FIXED_STEP);
    TestSupport::LogCapture log;
    {
        // Firing runs the application's frame, which does nothing without a runnable.
        Aux::AppAnimator animator;
        EXPECT_TRUE(log.has("Aux::Animator using a fixed 1/60 s step."));
        EXPECT_FALSE(animator.Fire());
        animator.stopAnimation();
        EXPECT_FALSE(animator.isAnimating());
        animator.startAnimation();
        animator.startAnimation();
        EXPECT_TRUE(animator.isAnimating());
        const f64 before = Aux::AppAnimator::FixedStepTime();
        EXPECT_TRUE(animator.Fire());
        EXPECT_TRUE(animator.Fire());
        EXPECT_NEAR(2.0 / 60.0, Aux::AppAnimator::FixedStepTime() - before, 1e-9);
        EXPECT_EQ(2u, animator.GetFiredCount());
        EXPECT_EQ(0.0, animator.SecondsToNextFrame());
    }
    Aux::AppAnimator::SetFrameSource(Aux::AppAnimator::FRAME_SOURCE_TIMER);
    {
        Aux::AppAnimator animator;
        animator.startAnimation();
        // The first firing is due one frame after the start, not at once.
        EXPECT_FALSE(animator.Fire());
        EXPECT_GT(animator.SecondsToNextFrame(), 0.0);
        EXPECT_LE(animator.SecondsToNextFrame(), 1.0 / 60.0);
        animator.stopAnimation();
        EXPECT_EQ(0.0, animator.SecondsToNextFrame());
    }
    Aux::AppAnimator::SetFrameSource(saved);
}
