// The analytics facade, its registry and the one back end over the recording
// analytics service.
#include <gtest/gtest.h>

#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "LibAux/Analytics/aux_AnalyticsSDK.h"
#include "LibAux/Analytics/aux_AnalyticsService.h"
#include "LibAux/Analytics/aux_FlurrySDK.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "TestSupport/LogCapture.h"

using Aux::AnalyticsRecord;

namespace {

// Notes every call as one line.
class RecordingBackEnd : public Aux::AnalyticsSDK
{
public:
    explicit RecordingBackEnd(std::vector<std::string>& journal, const char* name) : m_Journal(journal), m_Name(name) {}
    bool Start() override { return true; }
    void End() override { Note("end"); }
    void LogEvent(const Utils::String& name, const Utils::String& param) override { Note("event " + name + "/" + param); }
    void LogTimedEvent(const Utils::String& name, const Utils::String& param) override { Note("timed " + name); }
    void EndTimedEvent(const Utils::String& name) override { Note("end timed " + name); }
    void Reserved() override {}

private:
    void Note(const std::string& what) { m_Journal.push_back(m_Name + ": " + what); }
    std::vector<std::string>& m_Journal;
    std::string m_Name;
};

class Analytics : public testing::Test
{
protected:
    Analytics() : m_SavedKeys(Aux::InfoDictionary::getInstance()->GetAppInfo()) {}
    ~Analytics() override
    {
        for (const char* name : {"flurry", "zeta", "alpha"})
            Manager()->Unregister(name);
        Service()->Reset();
        Aux::InfoDictionary::getInstance()->SetAppInfo(m_SavedKeys);
    }
    static Aux::AnalyticsMgr* Manager() { return Aux::AnalyticsMgr::getInstance(); }
    static Aux::AnalyticsService* Service() { return Aux::AnalyticsService::getInstance(); }
    static void SetKey(const char* key)
    {
        Utils::ParamMap keys;
        if (key)
            keys["FlurryApiKey"] = key;
        Aux::InfoDictionary::getInstance()->SetAppInfo(keys);
    }

    std::vector<std::string> m_Journal;
    TestSupport::LogCapture m_Log;

private:
    Utils::ParamMap m_SavedKeys;
};

TEST_F(Analytics, EventsReachEveryBackEndInNameOrderAndAnEmptyNameIsDropped)
{
    RecordingBackEnd zeta(m_Journal, "zeta"), alpha(m_Journal, "alpha");
    EXPECT_TRUE(Manager()->Register("zeta", &zeta));
    EXPECT_TRUE(Manager()->Register("alpha", &alpha));
    EXPECT_FALSE(Manager()->Register("alpha", &zeta)); // a taken name keeps its first
    EXPECT_FALSE(Manager()->Register("other", nullptr));

    Manager()->LogEvent("level", "level3");
    Manager()->LogEvent("", "param");
    Manager()->LogEvent("", "");
    Manager()->LogEvent("revive", "");
    Manager()->EndAll();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"alpha: event level/level3", "zeta: event level/level3",
                                                   "alpha: event revive/", "zeta: event revive/", "alpha: end",
                                                   "zeta: end"}));
}

TEST_F(Analytics, WithoutAKeyNothingIsRegisteredAndEventsGoNowhere)
{
    for (const char* key : {static_cast<const char*>(nullptr), ""}) {
        SetKey(key);
        Manager()->RegisterFlurry();
        EXPECT_TRUE(Manager()->GetRegistry().empty());
        Manager()->LogEvent("level", "level2");
        EXPECT_EQ(Service()->GetSessionCount(), 0u);
        EXPECT_TRUE(Service()->GetRecords().empty());
    }
}

TEST_F(Analytics, TheBackEndStartsWithTheKeyLoggedMaskedAndRegistersOnce)
{
    SetKey("flurry-key-ABCD");
    Manager()->RegisterFlurry();
    Manager()->RegisterFlurry();
    ASSERT_EQ(Manager()->GetRegistry().size(), 1u);
    EXPECT_EQ(Manager()->GetRegistry().at("flurry"), Aux::FlurrySDK::getInstance());
    EXPECT_EQ(Service()->GetSessionKey(), "flurry-key-ABCD");
    EXPECT_TRUE(m_Log.has("FlurrySDK started @[****ABCD]"));
    for (const std::string& line : m_Log.lines())
        EXPECT_EQ(line.find("flurry-key"), std::string::npos) << line;

    Manager()->EndAll();
    EXPECT_TRUE(m_Log.has("FlurrySDK ended."));
}

TEST_F(Analytics, AParameterTravelsAsTheOneEntryParamAndNoParameterAsNone)
{
    SetKey("k123456");
    Manager()->RegisterFlurry();
    Manager()->LogEvent("revive", "stg1-2");
    Manager()->LogEvent("", "stg1-2"); // no name: dropped before the back end
    Manager()->LogEvent("level", "");
    Aux::FlurrySDK* const flurry = Aux::FlurrySDK::getInstance();
    flurry->LogTimedEvent("stage", "stg1-3");
    flurry->LogTimedEvent("boss", "");
    flurry->EndTimedEvent("stage");
    flurry->Reserved();

    const std::deque<AnalyticsRecord>& records = Service()->GetRecords();
    ASSERT_EQ(records.size(), 5u);
    const struct
    {
        AnalyticsRecord::Kind kind;
        const char* name;
        const char* param; // null: no parameter dictionary
    } expected[] = {
        {AnalyticsRecord::EVENT, "revive", "stg1-2"},
        {AnalyticsRecord::EVENT, "level", nullptr},
        {AnalyticsRecord::TIMED_EVENT, "stage", "stg1-3"},
        {AnalyticsRecord::TIMED_EVENT, "boss", nullptr},
        {AnalyticsRecord::END_TIMED_EVENT, "stage", nullptr},
    };
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].kind, expected[i].kind);
        EXPECT_EQ(records[i].name, expected[i].name);
        EXPECT_EQ(records[i].hasParams, expected[i].param != nullptr);
        if (expected[i].param)
            EXPECT_EQ(records[i].params, (Utils::ParamMap{{"Param", expected[i].param}}));
        else
            EXPECT_TRUE(records[i].params.empty());
    }
}

TEST_F(Analytics, TheServiceKeepsTheNewestRecordsOnly)
{
    for (u32 i = 0; i < Aux::AnalyticsService::MAX_RECORDS + 3; ++i)
        Service()->LogEvent(Utils::String::Format("e%u", i));
    ASSERT_EQ(Service()->GetRecords().size(), Aux::AnalyticsService::MAX_RECORDS);
    EXPECT_EQ(Service()->GetRecords().front().name, "e3");
}

TEST(MaskKey, ShowsTheLastFourCharactersOnly)
{
    EXPECT_EQ(Aux::MaskKey("abcdefgh"), "****efgh");
    EXPECT_EQ(Aux::MaskKey("abcde"), "****bcde");
    EXPECT_EQ(Aux::MaskKey("abcd"), "****");
    EXPECT_EQ(Aux::MaskKey(""), "****");
}

} // namespace
