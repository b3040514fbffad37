// The reply parser on its own: documents in, settings and count out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibAux/AppInfo/aux_AppInfoReply.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/Utils/util_DataBlob.h"

namespace {

using Aux::AppInfoDevice;
using Aux::AppInfoReply;
using Aux::AppInfoSettings;

AppInfoDevice ReplyDevice(const char* language, u32 deviceType = 5, bool phone = true, float systemVersion = 6.0f)
{
    AppInfoDevice device;
    device.languageCode = language;
    device.deviceType = deviceType;
    device.phoneIdiom = phone;
    device.systemVersion = systemVersion;
    return device;
}

Utils::XmlParser* Parse(const std::string& text)
{
    Utils::DataBlob* blob = Utils::DataBlob::Create(text.data(), unsigned(text.size()), true);
    Utils::XmlParser* parser = Aux::ParseAppInfoDocument(blob);
    blob->Release();
    return parser;
}

// Reads "<appinfo>" + body + "</appinfo>".
AppInfoReply Read(const std::string& body, const AppInfoDevice& device)
{
    AppInfoReply reply;
    Utils::XmlParser* parser = Parse("<appinfo>" + body + "</appinfo>");
    EXPECT_NE(parser, nullptr) << body;
    if (parser) {
        Aux::ReadAppInfoReply(parser->GetRoot(), device, reply);
        Utils::XmlParser::Release(parser);
    }
    return reply;
}

struct Case
{
    const char* what;
    AppInfoDevice device;
    std::string body; // inside the root
    AppInfoSettings settings;
};

void ExpectCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.body, c.device).settings, c.settings) << c.what;
}

const AppInfoSettings ADVERT_DEFAULTS = {{"AdBannerEnabled", "0"}, {"AdBannerRequestInterval", ""},
                                         {"AdBannerPlacementType", ""}, {"AdBannerIsNowTesting", ""}};

AppInfoSettings WithAdvertDefaults(AppInfoSettings settings)
{
    settings.insert(ADVERT_DEFAULTS.begin(), ADVERT_DEFAULTS.end());
    return settings;
}

} // namespace

TEST(AppInfoReply, OnlyADocumentUnderTheAppinfoRootIsAccepted)
{
    struct Row { std::string text; bool accepted; };
    const std::vector<Row> rows = {
        {"<appinfo/>", true},
        {"<?xml version=\"1.0\"?><appinfo><app/></appinfo>", true},
        {"<AppInfo/>", false},
        {"<html><body>error</body></html>", false},
        {"", false},
        {"not xml at all", false},
        {"<appinfo><app>", false},
        {std::string(300, '<'), false},
        {"<appinfo>" + std::string(Aux::MAX_APPINFO_REPLY_BYTES, ' ') + "</appinfo>", false},
    };
    for (const Row& row : rows) {
        TestSupport::LogCapture log;
        Utils::XmlParser* parser = Parse(row.text);
        EXPECT_EQ(parser != nullptr, row.accepted) << row.text.substr(0, 60);
        Utils::XmlParser::Release(parser);
    }
    EXPECT_EQ(Aux::ParseAppInfoDocument(nullptr), nullptr);

    // Nesting deeper than the XML reader takes is refused, not followed.
    std::string deep = "<appinfo>";
    for (int i = 0; i < 1000; ++i)
        deep += "<app>";
    EXPECT_EQ(Parse(deep), nullptr);
}

TEST(AppInfoReply, TotalAppsIsTheLastElementsLeadingInteger)
{
    struct Row { const char* body; bool has; i32 count; };
    const Row rows[] = {
        {"", false, 0},
        {"<totalapps>7</totalapps><totalapps>9</totalapps>", true, 9},
        {"<totalapps>x</totalapps>", true, 0},
        {"<totalapps>12abc</totalapps>", true, 12},
        {"<totalapps>-3</totalapps>", true, -3},
        {"<totalapps/>", true, 0},
        {"<app><totalapps>5</totalapps></app>", false, 0},
    };
    for (const Row& row : rows) {
        const AppInfoReply reply = Read(row.body, ReplyDevice("en"));
        EXPECT_EQ(reply.hasTotalApps, row.has) << row.body;
        EXPECT_EQ(reply.totalApps, row.count) << row.body;
        EXPECT_TRUE(reply.settings.empty()) << row.body;
    }
}

TEST(AppInfoReply, LanguageGroupsTakeTheSystemLanguageThenEnglish)
{
    const std::string frAndEn = "<app><version><title><en>E</en><fr>F</fr></title></version></app>";
    const AppInfoSettings versionDefaults = {{"UpdatorVersion", ""}, {"UpdatorState", ""}, {"UpdatorForced", ""}};
    auto with = [&](const char* key, const char* value) {
        AppInfoSettings settings = versionDefaults;
        settings[key] = value;
        return settings;
    };
    ExpectCases({
        {"fr before en", ReplyDevice("fr"), frAndEn, with("UpdatorTitle", "F")},
        {"en when the language is missing", ReplyDevice("ja"), frAndEn, with("UpdatorTitle", "E")},
        {"only de: nothing", ReplyDevice("fr"), "<app><version><title><de>D</de></title></version></app>", versionDefaults},
        {"an empty fr stands", ReplyDevice("fr"), "<app><version><desc><fr/><en>E</en></desc></version></app>",
         with("UpdatorDesc", "")},
        {"the first of two", ReplyDevice("fr"), "<app><version><desc><fr>1</fr><fr>2</fr></desc></version></app>",
         with("UpdatorDesc", "1")},
        {"a code with an underscore", ReplyDevice("zh_hans"),
         "<app><version><title><zh_hant>T</zh_hant><zh_hans>S</zh_hans></title></version></app>",
         with("UpdatorTitle", "S")},
        {"labels under version", ReplyDevice("fr"),
         "<uilabel><version><cancel><fr>Non</fr></cancel><okay><en>Yes</en></okay></version></uilabel>",
         {{"UpdatorBtnCancel", "Non"}, {"UpdatorBtnOkay", "Yes"}}},
        {"labels without the version level", ReplyDevice("fr"),
         "<uilabel><cancel><fr>Non</fr></cancel><okay><fr>Oui</fr></okay></uilabel>", {}},
        {"more games", ReplyDevice("fr"), "<app><moregame><url><en>E</en></url><url><fr>F</fr></url></moregame></app>",
         {{"MoreGameType", "-1"}, {"MoreGameURL", "E"}}},
    });
}

TEST(AppInfoReply, GeneralSectionsAndTheirDefaults)
{
    ExpectCases({
        {"empty root", ReplyDevice("en"), "", {}},
        {"other children skipped", ReplyDevice("en"), "<extra><url>x</url></extra><app><extra/></app>", {}},
        {"store address", ReplyDevice("en"), "<app><url>https://s/</url></app>", {{"AppURL", "https://s/"}}},
        {"an empty address stores nothing", ReplyDevice("en"), "<app><url/></app>", {}},
        {"version attributes", ReplyDevice("en"), "<app><version current=\"2.1\" ready=\"1\" force=\"0\"/></app>",
         {{"UpdatorVersion", "2.1"}, {"UpdatorState", "1"}, {"UpdatorForced", "0"}}},
        {"two app elements: first attributes, a title only the second has", ReplyDevice("en"),
         "<app><version current=\"1\"/></app><app><version current=\"2\"><title><en>T</en></title></version></app>",
         {{"UpdatorVersion", "1"}, {"UpdatorState", ""}, {"UpdatorForced", ""}, {"UpdatorTitle", "T"}}},
        {"review", ReplyDevice("en"), "<app><feature><postreview url=\"u\">1</postreview></feature></app>",
         {{"PostReview", "1"}, {"ReviewURL", "u"}}},
        {"review defaults", ReplyDevice("en"), "<app><feature><postreview/><other>1</other></feature></app>",
         {{"PostReview", "0"}, {"ReviewURL", ""}}},
        {"pns: the first ios", ReplyDevice("en"), "<app><pns><android enabled=\"1\"/><ios enabled=\"1\"/><ios enabled=\"0\"/></pns></app>",
         {{"PnsEnabled", "1"}}},
        {"pns default", ReplyDevice("en"), "<app><pns><ios/></pns></app>", {{"PnsEnabled", "0"}}},
        {"more games type", ReplyDevice("en"), "<app><moregame type=\"1\"/></app>", {{"MoreGameType", "1"}}},
    });
}

TEST(AppInfoReply, DeviceChildrenFollowTheDeviceTypeAndTheIdiom)
{
    const std::string flurry = "<app><flurry><ipad>P</ipad><iphone>A</iphone><iphone>B</iphone></flurry></app>";
    const std::string newapp = "<app><newapp><ipad button=\"12,-30\"><en>PAD</en></ipad>"
                               "<iphone button=\"12\"><en>PHONE</en></iphone></newapp></app>";
    const AppInfoSettings newappDefaults = {{"NewAppEnabled", "0"}, {"NewAppRatio", "100"}};
    auto newappWith = [&](const char* x, const char* y, const char* url) {
        AppInfoSettings settings = newappDefaults;
        settings["NewAppBtnPosX"] = x;
        settings["NewAppBtnPosY"] = y;
        settings["NewAppURL"] = url;
        return settings;
    };
    ExpectCases({
        {"phone: the last iphone child", ReplyDevice("en", 5), flurry, {{"FlurryID", "B"}}},
        {"pad: the ipad child", ReplyDevice("en", 3), flurry, {{"FlurryID", "P"}}},
        {"high-resolution pad reads iphone", ReplyDevice("en", 4), flurry, {{"FlurryID", "B"}}},
        {"a last empty child stores nothing", ReplyDevice("en", 5), "<app><flurry><iphone>A</iphone><iphone/></flurry></app>", {}},
        {"pad idiom", ReplyDevice("en", 4, false), newapp, newappWith("12", "-30", "PAD")},
        {"phone idiom, one number", ReplyDevice("en", 4, true), newapp, newappWith("12", "0", "PHONE")},
        {"no button", ReplyDevice("en", 5, true), "<app><newapp enabled=\"1\" ratio=\"half\"><iphone/></newapp></app>",
         {{"NewAppEnabled", "1"}, {"NewAppRatio", "half"}, {"NewAppBtnPosX", "0"}, {"NewAppBtnPosY", "0"}}},
        {"phone with only a pad child", ReplyDevice("en", 5, true), "<app><newapp><ipad button=\"1,2\"><en>U</en></ipad></newapp></app>",
         newappDefaults},
    });
}

TEST(AppInfoReply, AdvertisementSection)
{
    ExpectCases({
        {"no attributes", ReplyDevice("en"), "<app><advertisement/></app>", ADVERT_DEFAULTS},
        {"attributes", ReplyDevice("en"), "<app><advertisement enabled=\"1\" interval=\"30\" position=\"8\" testing=\"1\"/></app>",
         {{"AdBannerEnabled", "1"}, {"AdBannerRequestInterval", "30"}, {"AdBannerPlacementType", "8"},
          {"AdBannerIsNowTesting", "1"}}},
        {"the first of two", ReplyDevice("en"), "<app><advertisement enabled=\"0\"/><advertisement enabled=\"1\"/></app>",
         ADVERT_DEFAULTS},
        {"iad scope alone", ReplyDevice("en"), "<app><advertisement><iad scope=\"1,0,49\"/><iad/></advertisement></app>",
         WithAdvertDefaults({{"AppleAdHitScope", "1,0,49"}})},
        {"iad without scope", ReplyDevice("en"), "<app><advertisement><iad uid=\"x\"/></advertisement></app>", ADVERT_DEFAULTS},
        {"admob on 6.0", ReplyDevice("en", 5, true, 6.0f),
         "<app><advertisement><admob uid=\"u\" scope=\"1,0,100\"/><ader uid=\"a\"/></advertisement></app>",
         WithAdvertDefaults({{"AdMobUnitID", "u"}, {"AdMobHitScope", "1,0,100"}, {"AderAppID", "a"}})},
        {"admob and ader before 6.0", ReplyDevice("en", 5, true, 5.1f),
         "<app><advertisement><admob uid=\"u\" scope=\"1,0,100\"/><ader uid=\"a\" scope=\"s\"/>"
         "<immob uid=\"i\" scope=\"0,0,0\"/></advertisement></app>",
         WithAdvertDefaults({{"ImmobID", "i"}, {"ImmobHitScope", "0,0,0"}})},
        {"empty or missing uid", ReplyDevice("en"),
         "<app><advertisement><adwo uid=\"\" scope=\"0,0,0\"/><tapjoy scope=\"1,2,3\"/></advertisement></app>",
         ADVERT_DEFAULTS},
        {"a scope still joins after its id", ReplyDevice("en"),
         "<app><advertisement><tapjoy uid=\"t1\"/><tapjoy uid=\"t2\" scope=\"1,2,3\"/></advertisement></app>",
         WithAdvertDefaults({{"TapjoyID", "t1"}, {"TapjoyHitScope", "1,2,3"}})},
        {"areas: the first of two", ReplyDevice("en"),
         "<app><advertisement><areas><en>a</en><en>b</en></areas></advertisement></app>",
         WithAdvertDefaults({{"AdBannerAreaInfo", "a"}})},
        {"areas: an empty text in the language", ReplyDevice("fr"),
         "<app><advertisement><areas><fr/><default>d</default></areas></advertisement></app>",
         WithAdvertDefaults({{"AdBannerAreaInfo", ""}})},
        {"areas: en has no special role", ReplyDevice("fr"),
         "<app><advertisement><areas><en>e</en></areas></advertisement></app>", ADVERT_DEFAULTS},
    });
}

TEST(AppInfoReply, AreasAndKeywordsAreLogged)
{
    const std::string areas = "<app><advertisement><areas><en>e</en><zh_hans>z</zh_hans><default>d</default>"
                              "</areas></advertisement></app>";
    struct Row { const char* language; std::string body; const char* area; std::vector<std::string> logs; };
    const std::vector<Row> rows = {
        {"zh_hans", areas, "z", {"Ad use area info [zh_hans]"}},
        {"fr", areas, "d", {"Ad area default founded"}},
        {"fr", "<app><advertisement><areas><en>e</en></areas></advertisement></app>", nullptr, {}},
        {"en", "<app><advertisement><keywords>a,b</keywords><keywords>c</keywords></advertisement></app>", nullptr,
         {"AdKeywords [a,b].", "AdKeywords [c]."}},
    };
    for (const Row& row : rows) {
        TestSupport::LogCapture log;
        const AppInfoReply reply = Read(row.body, ReplyDevice(row.language));
        EXPECT_EQ(log.lines(), row.logs) << row.body;
        const auto area = reply.settings.find("AdBannerAreaInfo");
        if (row.area) {
            EXPECT_TRUE(area != reply.settings.end() && area->second == row.area) << row.body;
        } else {
            EXPECT_TRUE(area == reply.settings.end()) << row.body;
        }
    }
    TestSupport::LogCapture log;
    const AppInfoReply twice = Read("<app><advertisement><keywords>a,b</keywords><keywords>c</keywords>"
                                    "</advertisement></app>", ReplyDevice("en"));
    EXPECT_EQ(twice.settings.at("AdBannerKeywords"), "a,b");
}

TEST(AppInfoReply, ShareSection)
{
    ExpectCases({
        {"both accounts", ReplyDevice("en"),
         "<app><share><weibo appkey=\"wk\" secret=\"ws\"/><facebook appkey=\"fk\" secret=\"fs\"/><other appkey=\"o\"/>"
         "</share></app>",
         {{"WeiBoAppKey", "wk"}, {"WeiBoAppSecret", "ws"}, {"FacebookAppKey", "fk"}, {"FacebookAppSecret", "fs"}}},
        {"a key alone", ReplyDevice("en"), "<app><share><weibo appkey=\"wk\"/><facebook secret=\"\"/></share></app>",
         {{"WeiBoAppKey", "wk"}, {"FacebookAppSecret", ""}}},
    });
    EXPECT_TRUE(Aux::IsSecretAppInfoKey("WeiBoAppSecret"));
    EXPECT_TRUE(Aux::IsSecretAppInfoKey("FacebookAppSecret"));
    EXPECT_FALSE(Aux::IsSecretAppInfoKey("FacebookAppKey"));
}
