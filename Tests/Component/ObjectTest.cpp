#include <gtest/gtest.h>

#include "Component/cu_ComponentService.h"
#include "Component/cu_Value.h"
#include "TestClasses.h"

using TestClasses::Create;
using TestClasses::Entity;
using TestClasses::Hooked;
using TestClasses::Sprite;
using TestClasses::Tracked;

namespace {

class ObjectTest : public testing::Test
{
protected:
    void SetUp() override { m_nAliveBefore = Tracked::s_nAlive; }
    void TearDown() override { EXPECT_EQ(Tracked::s_nAlive, m_nAliveBefore) << "test objects leaked or over-released"; }
    int alive() const { return Tracked::s_nAlive - m_nAliveBefore; }

    TestClasses::Registration m_Classes;
    int m_nAliveBefore = 0;
};

} // namespace

TEST_F(ObjectTest, ConstructorsTakeTheirClasses)
{
    CU::Component* component = new CU::Component();
    CU::Object* object = new CU::Object();
    Sprite* sprite = Create<Sprite>();
    EXPECT_EQ(component->GetRefCount(), 1u);
    EXPECT_TRUE(component->isClass("CU.Component"));
    EXPECT_TRUE(object->isClass("CU.Object"));
    EXPECT_TRUE(object->isKindOf("CU.Component"));
    EXPECT_TRUE(sprite->isClass("Test.Sprite"));
    EXPECT_TRUE(sprite->isKindOf("Test.Entity"));
    EXPECT_TRUE(sprite->isKindOf(CU::FClass::hashName("CU.Object")));
    EXPECT_FALSE(sprite->isClass("Test.Entity"));
    EXPECT_FALSE(component->isInitialized());
    EXPECT_EQ(component->getOwner(), nullptr);
    EXPECT_EQ(component->getParent(), nullptr);
    component->Release();
    object->Release();
    sprite->Release();
}

TEST_F(ObjectTest, ListsTakeOverTheCallersReference)
{
    Entity* holder = Create<Entity>();
    Entity* component = Create<Entity>();
    Entity* child = Create<Entity>();
    ASSERT_TRUE(holder->addComponent(component));
    ASSERT_TRUE(holder->addChild(child));
    EXPECT_EQ(component->getOwner(), holder);
    EXPECT_EQ(child->getParent(), holder);
    EXPECT_EQ(component->GetRefCount(), 1u);
    EXPECT_FALSE(holder->addComponent(nullptr));

    holder->Release();
    EXPECT_EQ(alive(), 0) << "destroying the holder deleted what its lists held";
}

TEST_F(ObjectTest, RemoveWithoutReleaseHandsTheReferenceBack)
{
    Entity* holder = Create<Entity>();
    Entity* component = Create<Entity>();
    Entity* child = Create<Entity>();
    holder->addComponent(component);
    holder->addChild(child);

    EXPECT_TRUE(holder->removeComponent(component, false));
    EXPECT_TRUE(holder->removeChild(child, false));
    EXPECT_EQ(component->getOwner(), nullptr);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_TRUE(holder->getComponents().empty());
    EXPECT_TRUE(holder->getChildren().empty());
    holder->Release();
    EXPECT_EQ(alive(), 2);
    EXPECT_EQ(component->GetRefCount(), 1u);
    component->Release();
    child->Release();
}

TEST_F(ObjectTest, RemoveReleasesOnlyWhatTheListHeld)
{
    Entity* holder = Create<Entity>();
    Entity* stranger = Create<Entity>();
    stranger->AddRef(); // a second reference that must survive
    EXPECT_FALSE(holder->removeComponent(stranger, true));
    EXPECT_FALSE(holder->removeChild(stranger, true));
    EXPECT_EQ(stranger->GetRefCount(), 2u) << "a component that is not in the list keeps its references";

    holder->addComponent(stranger);
    EXPECT_TRUE(holder->removeComponent(stranger, true));
    EXPECT_EQ(stranger->GetRefCount(), 1u);
    stranger->Release();
    holder->Release();
}

TEST_F(ObjectTest, HooksAcceptRefuseAndReact)
{
    Hooked* holder = Create<Hooked>();
    Entity* part = Create<Entity>();

    holder->m_bAllowAdd = false;
    EXPECT_FALSE(holder->addComponent(part));
    EXPECT_FALSE(holder->addChild(part));
    EXPECT_EQ(part->getOwner(), nullptr);
    EXPECT_TRUE(holder->getComponents().empty());

    holder->m_bAllowAdd = true;
    holder->addComponent(part);
    holder->m_bAllowRemove = false;
    EXPECT_FALSE(holder->removeComponent(part, true));
    EXPECT_EQ(part->getOwner(), holder);
    holder->m_bAllowRemove = true;
    EXPECT_TRUE(holder->removeComponent(part, false));

    const std::vector<std::string> expected = {"canAddComponent", "canAddChild", "canAddComponent", "componentAdded",
                                               "canRemoveComponent", "canRemoveComponent", "componentRemoved"};
    EXPECT_EQ(holder->m_Events, expected);

    holder->addChild(part);
    holder->m_Events.clear();
    holder->m_bAllowRemove = false;
    holder->removeAllChildren(false); // does not ask
    EXPECT_EQ(holder->m_Events, std::vector<std::string>{"childRemoved"});
    EXPECT_EQ(part->getParent(), nullptr);
    part->Release();
    holder->Release();
}

TEST_F(ObjectTest, DestroyingAPartTakesItOutOfItsLists)
{
    // A part whose last reference goes while it is still listed leaves no
    // dangling entry behind (the holder's later destruction must not touch it).
    Hooked* owner = Create<Hooked>();
    Hooked* parent = Create<Hooked>();
    Entity* component = Create<Entity>();
    Entity* child = Create<Entity>();
    owner->addComponent(component);
    parent->addChild(child);
    owner->m_bAllowRemove = false; // destruction does not ask
    parent->m_bAllowRemove = false;

    component->Release();
    child->Release();
    EXPECT_TRUE(owner->getComponents().empty());
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_EQ(owner->m_Events.back(), "componentRemoved");
    EXPECT_EQ(parent->m_Events.back(), "childRemoved");
    owner->Release();
    parent->Release();
}

TEST_F(ObjectTest, FindAndRemoveByClass)
{
    Entity* holder = Create<Entity>();
    Sprite* sprite = Create<Sprite>();
    Entity* entity = Create<Entity>();
    holder->addComponent(sprite);
    holder->addComponent(entity);

    struct Case { const char* className; bool kindOf; CU::Component* expected; };
    const Case cases[] = {
        {"Test.Entity", true, sprite},   // a sprite is a kind of entity and comes first
        {"Test.Entity", false, entity},  // exact class
        {"Test.Sprite", false, sprite},
        {"CU.Object", false, nullptr},
        {"No.Such", true, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holder->findComponent(c.className, c.kindOf), c.expected) << c.className << " kindOf " << c.kindOf;
        const u32 id = CU::FClass::hashName(c.className);
        EXPECT_EQ(holder->findComponent(id, c.kindOf), c.expected) << c.className;
    }

    holder->removeComponentsByClass("Test.Entity", true, true);
    EXPECT_TRUE(holder->getComponents().empty());
    EXPECT_EQ(alive(), 1);

    holder->addChild(Create<Sprite>());
    holder->addChild(Create<Entity>());
    holder->removeChildrenByClass("Test.Sprite", false, true);
    ASSERT_EQ(holder->getChildren().size(), 1u);
    EXPECT_TRUE(holder->getChildren()[0]->isClass("Test.Entity"));
    EXPECT_NE(holder->findChild("Test.Entity", false), nullptr);
    holder->Release();
}

TEST_F(ObjectTest, CollectWalksDepthFirstParentsBeforeContents)
{
    Entity* root = Create<Entity>();
    Sprite* rootSprite = Create<Sprite>();
    Entity* child = Create<Entity>();
    Sprite* childSprite = Create<Sprite>();
    Sprite* grandChild = Create<Sprite>();
    root->addChild(child);
    root->addComponent(rootSprite);
    child->addComponent(childSprite);
    child->addChild(grandChild);

    std::vector<CU::Component*> sprites;
    root->collectByClass(sprites, "Test.Sprite", false);
    EXPECT_EQ(sprites, (std::vector<CU::Component*>{rootSprite, childSprite, grandChild}));

    std::vector<CU::Component*> entities;
    root->collectByClass(entities, "Test.Entity", true);
    EXPECT_EQ(entities, (std::vector<CU::Component*>{root, rootSprite, child, childSprite, grandChild}));

    std::vector<CU::Component*> exact;
    root->collectByClass(exact, "Test.Entity", false);
    EXPECT_EQ(exact, (std::vector<CU::Component*>{root, child}));

    std::vector<CU::Component*> none;
    root->collectByClass(none, "No.Such", true);
    EXPECT_TRUE(none.empty());
    root->Release();
}

TEST_F(ObjectTest, InitializeRunsEachHookOnce)
{
    Entity* root = Create<Entity>();
    Entity* early = Create<Entity>();
    Entity* child = Create<Entity>();
    root->addComponent(early);
    root->addChild(child);
    root->initialize();
    EXPECT_EQ(root->m_nInitCount, 1);
    EXPECT_EQ(early->m_nInitCount, 1);
    EXPECT_EQ(child->m_nInitCount, 1);

    Entity* late = Create<Entity>();
    Entity* grandChild = Create<Entity>();
    root->addComponent(late);
    child->addChild(grandChild);
    root->initialize();
    EXPECT_EQ(root->m_nInitCount, 1);
    EXPECT_EQ(early->m_nInitCount, 1);
    EXPECT_EQ(late->m_nInitCount, 1);
    EXPECT_EQ(child->m_nInitCount, 1);
    EXPECT_EQ(grandChild->m_nInitCount, 1) << "children are walked every time";
    EXPECT_TRUE(late->isInitialized());
    root->Release();
}

TEST_F(ObjectTest, UserValueIsOwned)
{
    Entity* entity = Create<Entity>();
    entity->setUserValue(CU::MakeValue("Tag", 7u));
    ASSERT_NE(entity->getUserValue(), nullptr);
    EXPECT_EQ(*entity->getUserValue()->as<u32>(), 7u);
    entity->setUserValue(CU::MakeValue("Tag", "seven")); // the first one is deleted (ASan checks)
    EXPECT_EQ(*entity->getUserValue()->as<Utils::String>(), "seven");
    entity->Release(); // and this one with the component
}

TEST_F(ObjectTest, AncestorsFollowOwnerAndParentLinks)
{
    Entity* root = Create<Entity>();
    Entity* child = Create<Entity>();
    Entity* component = Create<Entity>();
    root->addChild(child);
    child->addComponent(component);
    EXPECT_TRUE(component->hasAncestor(root));
    EXPECT_TRUE(component->hasAncestor(child));
    EXPECT_FALSE(root->hasAncestor(component));
    EXPECT_FALSE(root->hasAncestor(root));
    root->Release();
}
