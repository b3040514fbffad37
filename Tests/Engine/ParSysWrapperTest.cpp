// The particle-file wrapper: its node, the by-name map, starting and stopping
// the whole effect, and hanging its node under the owner it is attached to.
#include <gtest/gtest.h>

#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_ParSysWrapper.h"
#include "Engine/Visual3D/core_ParticleAffector.h"
#include "Engine/Visual3D/core_ParticleEmitter.h"
#include "Engine/Visual3D/core_ParticleRenderer_Billboard.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"

using namespace Core;

namespace {

// A wrapper whose node carries one system with an emitter, an affector and a
// renderer, all filed by name.
struct WrappedEffect
{
    ParSysWrapper* wrapper = ParSysWrapper::create(static_cast<Node*>(nullptr));
    ParticleSystem* system = ParticleSystem::create();
    ParticleEmitter_Point* emitter = ParticleEmitter_Point::create();
    ParticleAffector_FixedAcceleration* affector = ParticleAffector_FixedAcceleration::create();
    ParticleRenderer_Billboard* renderer = ParticleRenderer_Billboard::create();

    WrappedEffect()
    {
        Node* const child = Node::create(wrapper->getWrapperNode(), Utils::String("Fire"));
        child->attachObject(system);
        system->m_StepLength = 0.25f;
        emitter->m_fEmissionRate = 4.0f;
        emitter->m_fTTL = 1000.0f;
        emitter->m_fDurationTime = 1000.0f;
        emitter->restart();
        system->addComponent(emitter);
        system->addComponent(affector);
        system->setRenderer(renderer);
        wrapper->addNamedObject(Utils::String("emit"), emitter);
        wrapper->addNamedObject(Utils::String("push"), affector);
        wrapper->addNamedObject(Utils::String("draw"), renderer);
    }
    ~WrappedEffect() { wrapper->Release(); }
};

TEST(ParSysWrapperTest, ANullNodeGivesAnUnnamedNodeAndNamesKeepTheirFirstObject)
{
    WrappedEffect effect;
    EXPECT_EQ(effect.wrapper->getWrapperNode()->getName(), "Unnamed");
    EXPECT_EQ(effect.wrapper->getWrapperNode()->getParentNode(), nullptr);
    EXPECT_TRUE(effect.wrapper->isClass("Core.ParSysWrapper"));
    EXPECT_TRUE(effect.wrapper->getAutoStart());
    EXPECT_FALSE(effect.wrapper->isCullable());

    effect.wrapper->addNamedObject(Utils::String("emit"), effect.affector);
    EXPECT_EQ(effect.wrapper->findNamedObject(Utils::String("emit")), effect.emitter);
    EXPECT_EQ(effect.wrapper->getNamedObjects().size(), 3u);
    EXPECT_EQ(effect.wrapper->findNamedObject(Utils::String("none")), nullptr);

    Node* const given = Node::create(nullptr, Utils::String("Given"));
    ParSysWrapper* const over = ParSysWrapper::create(given); // takes the reference
    EXPECT_EQ(over->getWrapperNode(), given);
    over->Release();
}

TEST(ParSysWrapperTest, StopLetsParticlesRunOutAndStartBeginsAfresh)
{
    WrappedEffect effect;
    effect.system->tick(0.5f);
    EXPECT_EQ(effect.system->getActiveCount(), 2u);

    effect.wrapper->stop();
    EXPECT_FALSE(effect.emitter->isEnabled());
    EXPECT_FALSE(effect.affector->isEnabled());
    effect.system->tick(0.5f);
    EXPECT_EQ(effect.system->getActiveCount(), 2u) << "no new particles; the live ones stay";

    effect.wrapper->start();
    EXPECT_TRUE(effect.emitter->isEnabled());
    EXPECT_TRUE(effect.affector->isEnabled());
    effect.system->tick(0.25f);
    EXPECT_EQ(effect.system->getActiveCount(), 3u);
}

TEST(ParSysWrapperTest, AttachingHangsTheWrapperNodeUnderTheOwner)
{
    ParSysWrapper* const wrapper = ParSysWrapper::create(Node::create(nullptr, Utils::String("Smoke")));
    Node* const owner = Node::create(nullptr, Utils::String("Owner"));
    Node* const sibling = Node::create(owner, Utils::String("Other"));
    owner->attachObject(wrapper);
    EXPECT_EQ(wrapper->getNode(), owner);
    EXPECT_EQ(wrapper->getWrapperNode()->getParentNode(), owner);
    EXPECT_EQ(owner->getChildNodes().size(), 2u);

    EXPECT_EQ(owner->detachObject(), wrapper);
    EXPECT_EQ(wrapper->getNode(), nullptr);
    EXPECT_EQ(wrapper->getWrapperNode()->getParentNode(), nullptr);
    EXPECT_EQ(owner->getChildNodes().size(), 1u);
    EXPECT_EQ(sibling->getParentNode(), owner);

    owner->attachObject(wrapper); // again, then released with the owner
    EXPECT_EQ(wrapper->getWrapperNode()->getParentNode(), owner);
    owner->Release();
}

TEST(ParSysWrapperTest, AFileWithoutALoaderGivesNoWrapper)
{
    EXPECT_EQ(ParSysWrapper::create(Utils::String("fx/missing.nohandler")), nullptr);
}

} // namespace
