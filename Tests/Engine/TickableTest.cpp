#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Scene/core_TickableMgr.h"
#include "Engine/Scene/core_TickableObject.h"

namespace {

// Logs its ticks and runs an optional action inside its tick.
class Probe : public Core::TickableObject
{
public:
    Probe(std::string name, std::vector<std::string>* log) : m_Name(std::move(name)), m_pLog(log) {}
    void tick(float fFrameTime) override
    {
        m_fLastTime = fFrameTime;
        m_pLog->push_back(m_Name);
        if (m_OnTick)
            m_OnTick();
    }

    std::string m_Name;
    std::vector<std::string>* m_pLog;
    float m_fLastTime = 0.0f;
    std::function<void()> m_OnTick;
};

class Tickables : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(Mgr()->GetCount(), 0u) << "a previous test left objects on the list"; }
    void TearDown() override { EXPECT_EQ(Mgr()->GetCount(), 0u); }
    static Core::TickableMgr* Mgr() { return Core::TickableMgr::getInstance(); }

    std::vector<std::string> m_Log;
};

} // namespace

TEST_F(Tickables, TickedOncePerFrameInRegistrationOrder)
{
    Probe a("a", &m_Log), b("b", &m_Log), c("c", &m_Log);
    b.enableTick();
    a.enableTick();
    c.enableTick();
    a.enableTick();  // a second enable changes nothing
    EXPECT_EQ(Mgr()->GetCount(), 3u);

    Mgr()->Update(0.025f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(a.m_fLastTime, 0.025f);

    b.disableTick();
    b.disableTick();  // not registered: nothing
    EXPECT_FALSE(b.isTickEnabled());
    m_Log.clear();
    Mgr()->Update(0.01f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"a", "c"}));
    a.disableTick();
    c.disableTick();
}

TEST_F(Tickables, DestructionLeavesTheList)
{
    {
        Probe a("a", &m_Log);
        a.enableTick();
        EXPECT_TRUE(Mgr()->Contains(&a));
    }
    Mgr()->Update(0.01f);
    EXPECT_TRUE(m_Log.empty());

    Mgr()->Add(nullptr);
    Probe stranger("s", &m_Log);
    Mgr()->Remove(&stranger);  // not in the list: ignored
    EXPECT_EQ(Mgr()->GetCount(), 0u);
}

TEST_F(Tickables, TickMayDeleteObjectsStillAheadInTheWalk)
{
    Probe* first = new Probe("first", &m_Log);
    Probe* second = new Probe("second", &m_Log);
    Probe* third = new Probe("third", &m_Log);
    first->enableTick();
    second->enableTick();
    third->enableTick();
    // The first tick frees the next object; the walk must not touch it again.
    first->m_OnTick = [&] {
        delete second;
        second = nullptr;
    };
    Mgr()->Update(0.01f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(Mgr()->GetCount(), 2u);
    delete first;
    delete third;
}

TEST_F(Tickables, TickMayDeleteItselfAndObjectsBehind)
{
    Probe* a = new Probe("a", &m_Log);
    Probe* b = new Probe("b", &m_Log);
    Probe* c = new Probe("c", &m_Log);
    a->enableTick();
    b->enableTick();
    c->enableTick();
    b->m_OnTick = [&] {
        delete a;  // already ticked
        delete b;  // the node under the walk
    };
    Mgr()->Update(0.01f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Mgr()->GetCount(), 1u);

    m_Log.clear();
    Mgr()->Update(0.01f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"c"}));
    delete c;
}

TEST_F(Tickables, ObjectsAddedDuringTheWalkTickInIt)
{
    Probe a("a", &m_Log), late("late", &m_Log);
    a.enableTick();
    a.m_OnTick = [&] { late.enableTick(); };
    Mgr()->Update(0.01f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"a", "late"}));
    a.disableTick();
    late.disableTick();
}
