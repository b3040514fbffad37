#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Tier0/Base/base_EventDispatcher.h"

namespace {

struct RecordingListener : Base::EventListener
{
    explicit RecordingListener(std::vector<int>* log, int id) : m_pLog(log), m_nId(id) {}
    void OnEvent(Base::EventArgs* args) override
    {
        m_pLog->push_back(m_nId);
        m_nKind = args->m_nKind;
    }
    std::vector<int>* m_pLog;
    int m_nId;
    u16 m_nKind = 0;
};

TEST(EventDispatcher, DeliversInRegistrationOrderOnceEach)
{
    std::vector<int> log;
    RecordingListener a(&log, 1);
    RecordingListener b(&log, 2);
    Base::EventDispatcher dispatcher;
    dispatcher.RegisterListener(&b);
    dispatcher.RegisterListener(&a);
    dispatcher.RegisterListener(&b);
    dispatcher.RegisterListener(nullptr);
    EXPECT_EQ(2u, dispatcher.GetListenerCount());

    Base::EventArgs args(Base::EVENT_RESIZE);
    dispatcher.ProcessEvent(&args);
    EXPECT_EQ((std::vector<int>{2, 1}), log);
    EXPECT_EQ(Base::EVENT_RESIZE, a.m_nKind);
    EXPECT_EQ(0, args.m_bHandled);
}

TEST(EventDispatcher, DisabledDispatchersAndListenersDeliverNothing)
{
    std::vector<int> log;
    RecordingListener a(&log, 1);
    RecordingListener b(&log, 2);
    Base::EventDispatcher dispatcher;
    dispatcher.RegisterListener(&a);
    dispatcher.RegisterListener(&b);
    Base::EventArgs args;
    a.SetEnabled(false);
    dispatcher.ProcessEvent(&args);
    EXPECT_EQ(std::vector<int>{2}, log);
    dispatcher.SetEnabled(false);
    dispatcher.ProcessEvent(&args);
    EXPECT_EQ(std::vector<int>{2}, log);
}

TEST(EventDispatcher, EitherSideMayGoFirst)
{
    std::vector<int> log;
    auto dispatcher = std::make_unique<Base::EventDispatcher>();
    Base::EventDispatcher other;
    {
        RecordingListener gone(&log, 1);
        dispatcher->RegisterListener(&gone);
        other.RegisterListener(&gone);
        EXPECT_TRUE(gone.IsRegisteredWith(dispatcher.get()));
    }
    EXPECT_EQ(0u, dispatcher->GetListenerCount());
    EXPECT_EQ(0u, other.GetListenerCount());

    RecordingListener stays(&log, 2);
    dispatcher->RegisterListener(&stays);
    dispatcher.reset();
    EXPECT_FALSE(stays.IsRegisteredWith(nullptr));
    Base::EventArgs args;
    other.RegisterListener(&stays);
    other.ProcessEvent(&args);
    EXPECT_EQ(std::vector<int>{2}, log);
}

} // namespace
