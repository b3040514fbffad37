// The main-thread step of a loaded answer: the banners, the update prompt in
// its two forms (chosen by the information file's system version) and what
// its buttons open, the cross-promotion page by
// chance; and nothing but the running flag without an answer.
#include <optional>
#include <string>

#include "AppInfoFixture.h"
#include "LibAux/App/aux_InfoFile.h"
#include "LibAux/AppInfo/aux_AppInfoBanners.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "LibAux/Platform/aux_DeviceInfo.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/Math/util_Random.h"

namespace {

using PromptPairs = std::vector<std::pair<const char*, const char*>>;

const char* const APP_URL = "https://store.example/app/1";
const char* const NEW_APP_URL = "https://new.example/page";

// Banner calls in the order made.
class RecordingBanners : public Aux::AppInfoBanners
{
public:
    void BuildActiveList() override { calls.push_back("build"); }
    void RotateBanner() override { calls.push_back("rotate"); }
    void DestroyAll() override { calls.push_back("destroy"); }

    std::vector<std::string> calls;
};

class AppInfoPrompt : public AppInfoTesting::AppInfoFixture
{
protected:
    AppInfoPrompt() : m_pPreviousBanners(Aux::AppInfo::GetBanners())
    {
        Aux::AppInfo::SetBanners(&m_Banners);
        Aux::MyAuxDelegate::sharedInstance()->SetUpdateAddressSource(&m_Service);
    }
    ~AppInfoPrompt() override
    {
        Shell().CloseEverything();
        Aux::AppInfo::SetBanners(m_pPreviousBanners);
        Utils::Random::Generator().seedFromClock();
    }

    // An answer announcing version 2.0 of the application: optional unless
    // forced, cancel "Later", okay "Update"; more pairs may add or replace.
    static Aux::AppInfoReply UpdateReply(const PromptPairs& more = {})
    {
        Aux::AppInfoReply reply;
        for (const auto& pair : more)
            reply.settings[pair.first] = pair.second;
        const PromptPairs defaults = {{"UpdatorVersion", "2.0"}, {"UpdatorState", "1"},      {"UpdatorForced", "0"},
                                {"UpdatorTitle", "New version"}, {"UpdatorDesc", "Faster."},
                                {"UpdatorBtnCancel", "Later"}, {"UpdatorBtnOkay", "Update"}, {"AppURL", APP_URL}};
        for (const auto& pair : defaults)
            reply.settings.insert({pair.first, pair.second});
        return reply;
    }

    // The step as the query's worker queues it, on a service with the answer.
    void Finish(Aux::AppInfo& service, const Aux::AppInfoReply& reply)
    {
        service.MergeReply(reply);
        service.OnQueryFinished(0, 0, 0);
    }

    static void SetSystem(const char* version) { Utils::SystemInfo::getInstance()->SetSystemVersion(version); }

    Aux::AppInfo m_Service;
    RecordingBanners m_Banners;

private:
    Aux::AppInfoBanners* m_pPreviousBanners;
};

TEST_F(AppInfoPrompt, OnNewerSystemsTheCustomAlertOffersTheUpdateAndOnlyOkayOpensIt)
{
    SetSystem("7.0");
    Finish(m_Service, UpdateReply());
    std::vector<Aux::Dialog> shown = Shell().ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].m_strTitle, "New version");
    EXPECT_EQ(shown[0].m_strMessage, "Faster.");
    EXPECT_EQ(shown[0].m_Buttons, (std::vector<Utils::String>{"Later", "Update"}));

    Shell().Dialogs().Press(shown[0].m_nId, 0);
    EXPECT_TRUE(Shell().Opened().get().empty());
    m_Service.OnQueryFinished(0, 0, 0); // the same answer prompts again
    shown = Shell().ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    Shell().Dialogs().Press(shown[0].m_nId, 1);
    EXPECT_EQ(Shell().Opened().get(), std::vector<std::string>{APP_URL});

    // The handler itself, as the alert calls it.
    Shell().Opened().clear();
    m_Service.OnUpdateButton(nullptr, 0);
    EXPECT_TRUE(Shell().Opened().get().empty());
    m_Service.OnUpdateButton(nullptr, 1);
    EXPECT_EQ(Shell().Opened().get(), std::vector<std::string>{APP_URL});
}

TEST_F(AppInfoPrompt, AForcedUpdateHasOneButtonAndAnyPressOpensTheAddress)
{
    SetSystem("7.1");
    Finish(m_Service, UpdateReply({{"UpdatorForced", "1"}}));
    const std::vector<Aux::Dialog> shown = Shell().ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].m_Buttons, (std::vector<Utils::String>{"Update"}));
    Shell().Dialogs().Press(shown[0].m_nId, 0);
    EXPECT_EQ(Shell().Opened().get(), std::vector<std::string>{APP_URL});
    for (u32 button : {0u, 1u, 7u}) {
        Shell().Opened().clear();
        m_Service.OnUpdateButton(nullptr, button);
        EXPECT_EQ(Shell().Opened().get(), std::vector<std::string>{APP_URL}) << button;
    }
}

TEST_F(AppInfoPrompt, OnOlderSystemsTheTaggedAlertsOpenTheAddressThroughTheAlertDelegate)
{
    SetSystem("6.0");
    struct Case
    {
        const char* forced;
        std::vector<Utils::String> buttons;
        u32 pressed;
        bool opens;
    };
    const Case cases[] = {
        {"0", {"Later", "Update"}, 1, true},  // tag 1, okay
        {"0", {"Later", "Update"}, 0, false}, // tag 1, cancel
        {"1", {"Update"}, 0, true},           // tag 2, its one button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forced " << c.forced << " button " << c.pressed);
        Aux::AppInfo service;
        Aux::MyAuxDelegate::sharedInstance()->SetUpdateAddressSource(&service);
        Shell().Opened().clear();
        Finish(service, UpdateReply({{"UpdatorForced", c.forced}}));
        const std::vector<Aux::Dialog> shown = Shell().ShownDialogs();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].m_strTitle, "New version");
        // The six blank lines of the alert's message are the description's room.
        EXPECT_EQ(shown[0].m_strMessage, "Faster.");
        EXPECT_EQ(shown[0].m_Buttons, c.buttons);
        Shell().Dialogs().Press(shown[0].m_nId, c.pressed);
        EXPECT_EQ(Shell().Opened().get(), c.opens ? std::vector<std::string>{APP_URL} : std::vector<std::string>{});
    }
}

// The prompt's form follows the system version the information file states,
// whatever the machine runs: the tagged alert (routed through the
// application's delegate) before 7.0, the custom alert from 7.0.
TEST_F(AppInfoPrompt, TheInformationFilesSystemVersionChoosesThePromptsForm)
{
    Aux::InfoDictionary* const dictionary = Aux::InfoDictionary::getInstance();
    const Utils::ParamMap savedKeys = dictionary->GetAppInfo();
    const std::vector<Utils::String> savedOrientations = dictionary->GetSupportedOrientations();
    const std::string path = DocumentsFolder() + "/" + Aux::INFO_FILE_NAME;
    for (const auto& c : {std::make_pair("6.0", true), std::make_pair("8.0", false)}) {
        SCOPED_TRACE(c.first);
        TestSupport::WriteFile(path, std::string("<Info><SystemVersion>") + c.first + "</SystemVersion></Info>");
        ASSERT_EQ(0u, Aux::LoadInfoFile(path));
        Aux::AppInfo service;
        Aux::MyAuxDelegate::sharedInstance()->SetUpdateAddressSource(nullptr);
        Finish(service, UpdateReply());
        const std::vector<Aux::Dialog> shown = Shell().ShownDialogs();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].m_Buttons, (std::vector<Utils::String>{"Later", "Update"}));
        const bool bTagged = Aux::MyAuxDelegate::sharedInstance()->GetUpdateAddressSource() == &service;
        EXPECT_EQ(bTagged, c.second);
        Shell().Dialogs().Press(shown[0].m_nId, 1);
        EXPECT_EQ(Shell().Opened().get(), std::vector<std::string>{APP_URL});
        Shell().Opened().clear();
        Aux::MyAuxDelegate::sharedInstance()->SetUpdateAddressSource(&m_Service);
    }
    dictionary->SetAppInfo(savedKeys);
    dictionary->SetSupportedOrientations(savedOrientations);
}

TEST_F(AppInfoPrompt, ThePromptShowsOnlyForAnActiveAnnouncementOfAnotherVersion)
{
    const std::string own = Aux::DeviceInfo().GetAppVersion();
    struct Case
    {
        std::optional<std::string> version; // none: no such setting
        std::optional<std::string> state;
        bool shown;
    };
    const Case cases[] = {
        {"2.0", "1", true},         {own, "1", false},         {"", "1", false},
        {std::nullopt, "1", false}, {"2.0", "0", false},       {"2.0", "2", false},
        {"2.0", "yes", false},      {"2.0", std::nullopt, false},
        {"0.9", "1", true},         // an older version
        {own + ".0", "1", true},    // the same version written differently
    };
    SetSystem("7.0");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version.value_or("(none)") << " / " << c.state.value_or("(none)"));
        Aux::AppInfoReply reply = UpdateReply();
        reply.settings.erase("UpdatorVersion");
        reply.settings.erase("UpdatorState");
        if (c.version)
            reply.settings["UpdatorVersion"] = *c.version;
        if (c.state)
            reply.settings["UpdatorState"] = *c.state;
        Aux::AppInfo service;
        Finish(service, reply);
        EXPECT_EQ(Shell().ShownDialogs().size(), c.shown ? 1u : 0u);
        Shell().CloseEverything();
    }
}

TEST_F(AppInfoPrompt, WithoutAnAnswerOnlyTheRunningFlagChanges)
{
    // Settings merged earlier would count as an answer: this service has none.
    Aux::AppInfo service;
    service.TryUpdate(20, Aux::AppInfo::FLAG_START_BANNERS); // no addresses: nothing starts
    service.OnQueryFinished(0, 0, 0);
    EXPECT_FALSE(service.IsQueryRunning());
    EXPECT_FALSE(service.IsReplyLoaded());
    EXPECT_TRUE(m_Banners.calls.empty());
    EXPECT_TRUE(Shell().Dialogs().GetShown().empty());
    EXPECT_TRUE(Aux::WebView::GetLiveViews().empty());
}

TEST_F(AppInfoPrompt, BannersStartOnlyWhenTheFlagsAskForThem)
{
    struct Case
    {
        u32 flags;
        std::vector<std::string> calls;
    };
    const Case cases[] = {{1, {"build", "rotate"}}, {3, {"build", "rotate"}}, {0, {}}, {2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        m_Banners.calls.clear();
        Aux::AppInfo service;
        service.TryUpdate(20, c.flags);
        Finish(service, UpdateReply({{"UpdatorState", "0"}}));
        EXPECT_EQ(m_Banners.calls, c.calls);
    }
}

// The cross-promotion page opens when a draw from 0 to 100 is at most the ratio.
class NewAppChance : public AppInfoPrompt
{
protected:
    static Aux::AppInfoReply PageReply(const char* ratio, const char* enabled = "1", const char* url = NEW_APP_URL)
    {
        Aux::AppInfoReply reply;
        reply.settings["NewAppEnabled"] = enabled;
        reply.settings["NewAppURL"] = url;
        reply.settings["NewAppRatio"] = ratio;
        reply.settings["NewAppBtnPosX"] = "12";
        reply.settings["NewAppBtnPosY"] = "-30";
        return reply;
    }

    // Whether the step opened the page (then closed again); the generator is
    // seeded first.
    bool Opens(const Aux::AppInfoReply& reply, u32 seed)
    {
        Utils::Random::Seed(seed);
        Aux::AppInfo service;
        Finish(service, reply);
        bool bOpened = false;
        for (Aux::WebView* view : Aux::WebView::GetLiveViews())
            bOpened = bOpened || view->GetURL() == NEW_APP_URL;
        Shell().CloseEverything();
        return bOpened;
    }

    static i32 FirstDraw(u32 seed)
    {
        Utils::Random::Seed(seed);
        return Utils::Random::RangeInt(0, 100);
    }
};

TEST_F(NewAppChance, TheDrawIsComparedWithTheRatioInclusively)
{
    for (u32 seed : {1u, 7u, 1234u, 99991u}) {
        const i32 draw = FirstDraw(seed);
        SCOPED_TRACE(testing::Message() << "seed " << seed << " draws " << draw);
        EXPECT_TRUE(Opens(PageReply(std::to_string(draw).c_str()), seed));
        EXPECT_FALSE(Opens(PageReply(std::to_string(draw - 1).c_str()), seed));
    }
    for (u32 seed = 0; seed < 20; ++seed) {
        EXPECT_TRUE(Opens(PageReply("100"), seed));
        EXPECT_TRUE(Opens(PageReply("250"), seed));
        EXPECT_FALSE(Opens(PageReply("-1"), seed));
    }
}

TEST_F(NewAppChance, ADisabledOrEmptyPageIsNotDrawnForAndABadAddressIsNotLoaded)
{
    const u32 seed = 42;
    const i32 first = FirstDraw(seed);
    for (const Aux::AppInfoReply& reply : {PageReply("100", "0"), PageReply("100", "1", ""), PageReply("100", "2")}) {
        EXPECT_FALSE(Opens(reply, seed));
        EXPECT_EQ(Utils::Random::RangeInt(0, 100), first); // the generator did not move
    }
    TestSupport::LogCapture log;
    EXPECT_FALSE(Opens(PageReply("100", "1", "file:///etc/passwd"), seed));
    EXPECT_TRUE(log.contains("NewAppBrowser refused [file:///etc/passwd]"));
}

TEST_F(NewAppChance, ThePromptComesBeforeThePageAndBothFollowTheBanners)
{
    SetSystem("7.0");
    m_Service.TryUpdate(20, Aux::AppInfo::FLAG_START_BANNERS);
    Aux::AppInfoReply reply = UpdateReply();
    const Aux::AppInfoReply page = PageReply("100");
    reply.settings.insert(page.settings.begin(), page.settings.end());
    Finish(m_Service, reply);
    EXPECT_EQ(m_Banners.calls, (std::vector<std::string>{"build", "rotate"}));
    EXPECT_EQ(Shell().ShownDialogs().size(), 1u);
    ASSERT_NE(ShellTesting::ShellScope::LastPage(), nullptr);
    EXPECT_EQ(ShellTesting::ShellScope::LastPage()->GetURL(), NEW_APP_URL);
}

} // namespace
