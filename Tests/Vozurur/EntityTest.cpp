// The entity base: its animations pause and resume with play, damage arrives
// at the end of the frame in posting order, and an animation restarted by
// name plays from its start.
#include <gtest/gtest.h>

#include <utility>

#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/Tweens/core_MoveToAnim.h"
#include "GameFixtures.h"
#include "TestSupport/NamedAnimatable.h"
#include "Vozurur/Entity/voz_AEntity.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Stage/voz_Chop.h"

namespace {

// An entity that writes down the messages it gets.
class RecordingEntity : public Vozurur::AEntity
{
public:
    static RecordingEntity* Create() { return new RecordingEntity(); }
    void onMessage(Core::Actor::AMsg* message) override
    {
        if (const Vozurur::HurtMsg* hurt = dynamic_cast<Vozurur::HurtMsg*>(message))
            m_Received.emplace_back(hurt->m_nType, hurt->m_nDamage);
    }
    std::vector<std::pair<u32, u32>> m_Received;

protected:
    ~RecordingEntity() override = default;
};

using TestSupport::NamedAnimatable;

// Kept by its owner (not released when it stops), doing nothing but taking time.
class KeptAnimation : public Core::Animation
{
public:
    explicit KeptAnimation(const char* name, float fLength)
    {
        m_Name = name;
        setTimeRange(0.0f, fLength);
    }
    bool isAutoRelease() const override { return false; }

protected:
    void apply(float) override {}
};

class EntityTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Core::ActorMgr::getInstance()->SetRunning(true);
        Core::ActorMgr::getInstance()->DispatchMessages();
        EXPECT_EQ(Core::AnimationMgr::getInstance()->GetCount(), 0u) << "a test left animations running";
    }

    static void Animate(float fSeconds) { Core::AnimationMgr::getInstance()->Update(fSeconds); }

    GameFixtures::GameClassesScope m_Classes;
};

TEST_F(EntityTest, PlayPausesAndResumesEveryAnimationOfTheEntitysObject)
{
    Core::GameObject* const object = Core::GameObject::create(Utils::String("monster"));
    Core::Node* const child = object->createChild(Utils::String("wing"));
    Core::Node* const grandchild = child->createChild(Utils::String("tip"));
    Vozurur::Chop* const entity = Vozurur::Chop::Create();
    object->addComponent(entity);
    entity->activate();

    const Math::Vector3 to(10.0f, 0.0f, 0.0f);
    object->runAnimation(Core::MoveToAnim::create(Math::Vector3::ZERO, to, false, 1.0f));
    child->runAnimation(Core::MoveToAnim::create(Math::Vector3::ZERO, to, false, 1.0f));
    grandchild->runAnimation(Core::MoveToAnim::create(Math::Vector3::ZERO, to, false, 1.0f));
    Animate(0.25f);
    for (const Core::Node* node : {static_cast<Core::Node*>(object), child, grandchild})
        EXPECT_FLOAT_EQ(node->getPosition().x, 2.5f) << node->getName();

    Core::Actor::pauseAll();
    Animate(0.25f);
    for (const Core::Node* node : {static_cast<Core::Node*>(object), child, grandchild}) {
        EXPECT_FLOAT_EQ(node->getPosition().x, 2.5f) << node->getName() << " froze";
        EXPECT_EQ(node->getRunningAnimations().size(), 1u) << node->getName() << " keeps its animation";
    }

    Core::Actor::resumeAll();
    Animate(0.25f);
    for (const Core::Node* node : {static_cast<Core::Node*>(object), child, grandchild})
        EXPECT_FLOAT_EQ(node->getPosition().x, 5.0f) << node->getName() << " went on from where it stopped";

    Animate(1.0f); // the tweens finish and go
    object->Release();
}

TEST_F(EntityTest, HurtMessagesArriveAtTheEndOfTheFrameInPostingOrder)
{
    RecordingEntity* const entity = RecordingEntity::Create();
    EXPECT_TRUE(entity->standsOnPlatforms());
    EXPECT_TRUE(entity->isClass(Utils::String("Vozurur.Entity")));

    Core::Actor::postMessage(entity, new Vozurur::HurtMsg(Vozurur::HurtMsg::TYPE_HIT, 7));
    Core::Actor::postMessage(entity, new Vozurur::HurtMsg(Vozurur::HurtMsg::TYPE_HIT, 10000));
    Core::Actor::postMessage(entity, new Vozurur::HurtMsg(3, 5));
    Core::ActorMgr::getInstance()->Update(0.016f);
    EXPECT_TRUE(entity->m_Received.empty()) << "nothing before the end of the frame";

    Core::ActorMgr::getInstance()->DispatchMessages();
    EXPECT_EQ(entity->m_Received, (std::vector<std::pair<u32, u32>>{{0, 7}, {0, 10000}, {3, 5}}));
    entity->Release();
}

TEST_F(EntityTest, RestartAnimationRewindsARunningAnimationAndIgnoresUnknownNames)
{
    NamedAnimatable* const target = new NamedAnimatable();
    KeptAnimation* const swing = new KeptAnimation("attack", 1.0f);
    ASSERT_TRUE(target->addAnimation(swing));

    target->playAnimation(Utils::String("attack"), true);
    Animate(0.4f);
    EXPECT_FLOAT_EQ(swing->getCurrentTime(), 0.4f);
    target->playAnimation(Utils::String("attack"), true);
    EXPECT_FLOAT_EQ(swing->getCurrentTime(), 0.4f) << "playing leaves a running animation where it is";

    target->restartAnimation(Utils::String("attack"), false);
    EXPECT_FLOAT_EQ(swing->getCurrentTime(), 0.0f);
    EXPECT_FALSE(swing->isLooping());
    EXPECT_TRUE(target->isAnimationRunning(swing));
    Animate(0.3f);
    EXPECT_FLOAT_EQ(swing->getCurrentTime(), 0.3f);

    // A finished animation plays again from its start.
    Animate(1.0f);
    EXPECT_TRUE(swing->isFinished());
    target->restartAnimation(Utils::String("attack"), true);
    EXPECT_FALSE(swing->isFinished());
    EXPECT_TRUE(target->isAnimationRunning(swing));
    EXPECT_TRUE(swing->isLooping());

    target->restartAnimation(Utils::String("missing"), true);
    EXPECT_EQ(target->getRunningAnimations().size(), 1u);
    EXPECT_FLOAT_EQ(swing->getCurrentTime(), 0.0f);
    target->Release();
}

} // namespace
