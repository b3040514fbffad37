#include <gtest/gtest.h>

#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Scene/core_Node.h"
#include "SceneFixtures.h"

using namespace SceneFixtures;

namespace {

Core::DeferredRelease* Deferred()
{
    return Core::DeferredRelease::getInstance();
}

class Counted : public Utils::RefCount
{
public:
    explicit Counted(int* pDeaths, Utils::RefCount* pNext = nullptr) : m_pDeaths(pDeaths), m_pNext(pNext) {}

protected:
    // Hands the next object to the set as it dies, as a dying node's actor might.
    ~Counted() override;

private:
    int* m_pDeaths;
    Utils::RefCount* m_pNext;
};

Counted::~Counted()
{
    ++*m_pDeaths;
    if (m_pNext)
        Deferred()->Add(m_pNext);
}

TEST(DeferredReleaseTest, FlushReleasesEachObjectOnce)
{
    int nDeaths = 0;
    Counted* single = new Counted(&nDeaths);
    Counted* shared = new Counted(&nDeaths);
    shared->AddRef();
    Deferred()->Add(single);
    Deferred()->Add(single);
    Deferred()->Add(shared);
    Deferred()->Add(nullptr);
    EXPECT_EQ(Deferred()->GetCount(), 2u);
    EXPECT_EQ(nDeaths, 0);
    Deferred()->Flush();
    EXPECT_EQ(nDeaths, 1);
    EXPECT_EQ(shared->GetRefCount(), 1u);
    EXPECT_EQ(Deferred()->GetCount(), 0u);
    Deferred()->Flush();
    EXPECT_EQ(nDeaths, 1);
    shared->Release();
}

TEST(DeferredReleaseTest, ObjectAddedDuringTheFlushWaitsForTheNext)
{
    int nDeaths = 0;
    Counted* later = new Counted(&nDeaths);
    Deferred()->Add(new Counted(&nDeaths, later));
    Deferred()->Flush();
    EXPECT_EQ(nDeaths, 1);
    EXPECT_TRUE(Deferred()->Contains(later));
    Deferred()->Flush();
    EXPECT_EQ(nDeaths, 2);
}

TEST(DeferredReleaseTest, NodeWhoseParentDiesFirstIsFreedOnce)
{
    // A monster asks for its node to go, then the level goes in the same frame.
    Core::Node* level = Core::Node::create(nullptr, "level");
    Core::Node* monster = level->createChild("monster");
    Core::Node* inner = monster->createChild("inner");
    TestEntity* entity = new TestEntity();
    monster->attachObject(entity);
    Deferred()->Add(monster);
    Deferred()->Add(inner);
    // The handed references were the level's: they go with it, and so do the nodes.
    level->Release();
    EXPECT_EQ(TestEntity::s_nAlive, 0);
    EXPECT_EQ(Deferred()->GetCount(), 0u);
    Deferred()->Flush();
    EXPECT_EQ(TestEntity::s_nAlive, 0);
}

TEST(DeferredReleaseTest, AddTakesNoReferenceOfItsOwn)
{
    int nDeaths = 0;
    Counted* object = new Counted(&nDeaths);
    object->AddRef();
    Deferred()->Add(object);
    EXPECT_EQ(object->GetRefCount(), 2u);
    Deferred()->Flush();
    EXPECT_EQ(object->GetRefCount(), 1u) << "one reference dropped, the caller's other one kept";
    object->Release();
    EXPECT_EQ(nDeaths, 1);
}

TEST(DeferredReleaseTest, ChildReleasedWithItsParentInTheSameFlushIsNotReleasedAgain)
{
    // Whatever the address order, the child dies with whichever goes first.
    for (int nRun = 0; nRun < 8; ++nRun) {
        Core::Node* level = Core::Node::create(nullptr, "level");
        Core::Node* parent = level->createChild("parent");
        parent->detachFromParent(); // the level's reference is ours now, to hand over
        Core::Node* child = parent->createChild("child"); // its one reference is the parent's
        child->attachObject(new TestEntity());
        Deferred()->Add(parent);
        Deferred()->Add(child);
        Deferred()->Flush();
        EXPECT_EQ(TestEntity::s_nAlive, 0);
        EXPECT_EQ(Deferred()->GetCount(), 0u);
        level->Release();
    }
}

TEST(DeferredReleaseTest, ChildAndParentInTheSameFlush)
{
    Core::Node* level = Core::Node::create(nullptr, "level");
    Core::Node* a = level->createChild("a");
    Core::Node* b = a->createChild("b");
    Deferred()->Add(b);
    Deferred()->Add(a);
    Deferred()->Flush();
    EXPECT_TRUE(level->getChildNodes().empty());
    level->Release();
}

} // namespace
