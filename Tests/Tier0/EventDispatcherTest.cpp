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

// A listener that, on its event, unregisters one listener and registers another.
struct ChangingListener : RecordingListener
{
    ChangingListener(std::vector<int>* log, int id) : RecordingListener(log, id) {}
    void OnEvent(Base::EventArgs* args) override
    {
        RecordingListener::OnEvent(args);
        if (m_pDispatcher && m_pGoes)
            m_pDispatcher->UnregisterListener(m_pGoes);
        if (m_pDispatcher && m_pComes)
            m_pDispatcher->RegisterListener(m_pComes);
    }
    Base::EventDispatcher* m_pDispatcher = nullptr;
    Base::EventListener* m_pGoes = nullptr;
    Base::EventListener* m_pComes = nullptr;
};

// Listeners 0..n-1 in order; listener 1 changes the list while the event is
// delivered. A listener that goes before its turn is skipped; one that comes
// during the event hears the next one. The same with few listeners and with
// more than a dispatch keeps on the stack.
TEST(EventDispatcher, ListenersChangedDuringAnEventKeepTheWalkInOrder)
{
    struct Case
    {
        const char* name;
        int listeners;
        int goes;  // index listener 1 unregisters, or -1
        int comes; // id of a new listener registered by listener 1, or 0
    };
    const Case cases[] = {
        {"itself", 3, 1, 0},
        {"a later one", 3, 2, 0},
        {"an earlier one", 3, 0, 0},
        {"a new one comes", 3, -1, 99},
        {"a later one of many", 40, 30, 0},
        {"itself, one of many, and a new one comes", 40, 1, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> log;
        std::vector<std::unique_ptr<ChangingListener>> listeners;
        Base::EventDispatcher dispatcher;
        for (int i = 0; i < c.listeners; ++i) {
            listeners.push_back(std::make_unique<ChangingListener>(&log, i));
            dispatcher.RegisterListener(listeners.back().get());
        }
        RecordingListener newcomer(&log, c.comes);
        ChangingListener& changer = *listeners[1];
        changer.m_pDispatcher = &dispatcher;
        changer.m_pGoes = c.goes >= 0 ? listeners[size_t(c.goes)].get() : nullptr;
        changer.m_pComes = c.comes ? &newcomer : nullptr;

        Base::EventArgs args;
        dispatcher.ProcessEvent(&args);
        std::vector<int> expected;
        for (int i = 0; i < c.listeners; ++i)
            if (i != c.goes || i <= 1)
                expected.push_back(i);
        EXPECT_EQ(expected, log);

        changer.m_pDispatcher = nullptr;
        log.clear();
        dispatcher.ProcessEvent(&args);
        expected.clear();
        for (int i = 0; i < c.listeners; ++i)
            if (i != c.goes)
                expected.push_back(i);
        if (c.comes)
            expected.push_back(c.comes);
        EXPECT_EQ(expected, log) << "the next event";
    }
}

} // namespace
