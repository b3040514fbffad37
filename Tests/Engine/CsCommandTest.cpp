// Cutscene commands: their classes and parameter tables as files see them,
// copies, what each does to its target, and the faults mended (commands on no
// target or a target of the wrong class, durations of zero or less).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "Component/cu_ComponentService.h"
#include "CutSceneFixtures.h"
#include "Engine/CutScene/core_CsTransformCommands.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_DirectionalLight.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/core_Node.h"
#include "SceneFixtures.h"
#include "Tier0/Utils/util_Callback.h"

using namespace CutSceneFixtures;
using Core::CsCommandArgs;
using Math::Vector3;

namespace {

const float DEG = 0.017453292f;

// A 3D-like entity that keeps named animations, as sprites and models do.
class AnimatedEntity : public SceneFixtures::TestEntity
{
protected:
    void onChildAdded(CU::Component* child) override
    {
        if (Core::Animation* animation = dynamic_cast<Core::Animation*>(child))
            registerAnimation(animation);
    }
};

class CsCommandTest : public ::testing::Test
{
protected:
    void SetUp() override { Core::RegisterEngineClasses(); }
    void TearDown() override
    {
        Core::HandlersMgr::getInstance()->Dispatch();
        EXPECT_EQ(Core::AnimationMgr::getInstance()->GetCount(), 0u);
    }

    static void Tick(float dt) { Core::AnimationMgr::getInstance()->Update(dt); }
    // The quaternion of a turn about Z, compared up to sign.
    static void ExpectTurn(const Math::Quaternion& q, float fDegrees)
    {
        const Math::Quaternion expected(fDegrees * DEG, Vector3::UNIT_Z);
        EXPECT_NEAR(std::fabs(q.dot(expected)), 1.0f, 1e-4f) << "expected a turn of " << fDegrees << " degrees";
    }
};

// ---- classes and parameter tables ------------------------------------------------------

struct CommandClassCase
{
    const char* className;
    const char* commandName;
    u32 mask;
    const char* targetClass; // registered name, or null for none
    std::vector<std::string> keys; // after "CmdFrame"
};

TEST_F(CsCommandTest, EveryCommandClassIsCreatableByNameWithItsNameMaskTargetAndParameters)
{
    const std::vector<CommandClassCase> cases = {
        {"Core.CsCmd_PlaySound", "PlaySound", 0, nullptr, {"SoundFile", "Loop", "Volume", "Pitch"}},
        {"Core.CsCmd_StopSound", "StopSound", 0, nullptr, {"SoundFile"}},
        {"Core.CsCmd_NodeVisible", "SetNodeVisible", 8, "Core.Node", {"Visible"}},
        {"Core.CsCmd_EntityVisible", "SetEntityVisible", 16, "Core.Entity", {"Visible"}},
        {"Core.CsCmd_PlayAnim", "PlayAnim", 32, "Core.Entity", {"AnimName", "Loop", "Speed", "Transitted", "Duration"}},
        {"Core.CsCmd_StopAnim", "StopAnim", 0, "Core.Entity", {"AnimName"}},
        {"Core.CsCmd_Play2DPar", "PlayPar", 0, "Core.ParticleSystem2D", {}},
        {"Core.CsCmd_Stop2DPar", "StopPar", 0, "Core.ParticleSystem2D", {}},
        {"Core.CsCmd_ProgressTo", "ProgressTo", 0, "Core.ProgressTimer", {"From", "To", "Duration"}},
        {"Core.CsCmd_FadeIn", "FadeIn", 64, "Core.Entity2D", {"Duration"}},
        {"Core.CsCmd_FadeOut", "FadeOut", 64, "Core.Entity2D", {"Duration"}},
        {"Core.CsCmd_ColorRange", "ColorRange", 64, "Core.Entity2D", {"From", "To", "Duration", "Cycle", "Loop"}},
        {"Core.CsCmd_Lightness", "Lightness", 128, "Core.Entity2D", {"From", "To", "Duration", "Cycle"}},
        {"Core.CsCmd_Event", "Event", 0, nullptr, {}},
        {"Core.CsCmd_RigidPath", "RigidPath", 0, nullptr, {}},
        {"Core.CsCmd_MoveTo", "MoveTo", 1, "Core.Node", {"From", "To", "Duration", "Loop", "Modifier", "Param"}},
        {"Core.CsCmd_RotTo2", "RotTo2", 2, "Core.Node", {"From", "To", "Duration", "Loop", "Modifier", "Param"}},
        {"Core.CsCmd_ScaleTo", "ScaleTo", 4, "Core.Node", {"From", "To", "Duration", "Loop", "Modifier", "Param"}},
        {"Core.CsCmd_CycleMove", "CycleMove", 1, "Core.Node", {"From", "To", "Duration", "Loop"}},
        {"Core.CsCmd_CycleRot2", "CycleRot2", 2, "Core.Node", {"From", "To", "Duration", "Loop"}},
        {"Core.CsCmd_CycleScale", "CycleScale", 4, "Core.Node", {"From", "To", "Duration", "Loop"}},
        {"Core.CsCmd_ShakeAnim", "ShakeAnim", 1, "Core.Node", {"Amplitude", "Dampening", "ShakeNum", "Duration", "Loop"}},
        {"Core.CsCmd_RotBy2", "RotBy2", 2, "Core.Node", {"AngleSpeed", "Duration"}},
        {"Core.CsCmd_RotBy", "RotBy", 2, "Core.Node", {"Axis", "AngleSpeed", "Duration"}},
    };
    CU::ComponentService* service = CU::ComponentService::getInstance();
    for (const CommandClassCase& c : cases) {
        SCOPED_TRACE(c.className);
        const CU::FClass* descriptor = service->FindClass(c.className);
        ASSERT_NE(descriptor, nullptr);
        EXPECT_TRUE(descriptor->isKindOf(Utils::String("Core.CsCommandArgs")));
        std::vector<std::string> keys;
        for (const Utils::String& key : descriptor->getPropertyKeys())
            keys.push_back(key.c_str());
        std::vector<std::string> expected = {"CmdFrame"};
        expected.insert(expected.end(), c.keys.begin(), c.keys.end());
        EXPECT_EQ(keys, expected);

        CsCommandArgs* command = MakeCommand(c.className, 7);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->getClass(), descriptor);
        EXPECT_EQ(command->getCmdFrame(), 7u);
        EXPECT_EQ(std::string(command->GetCommandName().c_str()), c.commandName);
        EXPECT_EQ(command->AffectMask(), c.mask);
        const CU::FClass* target = command->TargetClass();
        if (c.targetClass && service->FindClass(c.targetClass))
            EXPECT_EQ(target, service->FindClass(c.targetClass));
        else
            EXPECT_EQ(target, nullptr) << "none, or not registered yet";
        // The value set holds the parameters in order; the sound file's value is "FileName".
        const CU::IValueSet* params = command->getParameters();
        ASSERT_EQ(params ? params->size() : 0u, c.keys.size());
        for (u32 i = 0; i < c.keys.size(); ++i) {
            const std::string name = params->at(i)->getName().c_str();
            EXPECT_EQ(name, c.keys[i] == "SoundFile" ? "FileName" : c.keys[i]);
        }
        command->Release();
    }
    EXPECT_EQ(service->FindClass("Core.CsCommandArgs")->getPropertyKeys().size(), 1u);
}

// Execute reads parameters by the positions its enum names: each must be the
// position its parameter takes in the list.
struct PositionCheck
{
    template <class T> void add(u32 nIndex, const char* szKey, const T&, u32 = 0)
    {
        EXPECT_EQ(nIndex, m_nCount) << szKey;
        ++m_nCount;
    }
    u32 m_nCount = 0;
};

template <class... Commands> void CheckPositions()
{
    (
        [] {
            PositionCheck check;
            Commands::declareParameters(check);
        }(),
        ...);
}

TEST_F(CsCommandTest, ParameterEnumsNameThePositionsOfTheParameterLists)
{
    CheckPositions<Core::CsCmd_PlaySound, Core::CsCmd_StopSound, Core::CsCmd_NodeVisi, Core::CsCmd_EntityVisi,
                   Core::CsCmd_PlayAnim, Core::CsCmd_StopAnim, Core::CsCmd_ProgressTo, Core::CsCmd_FadeIn,
                   Core::CsCmd_FadeOut, Core::CsCmd_ColorRange, Core::CsCmd_Lightness, Core::CsCmd_MoveTo,
                   Core::CsCmd_RotTo2, Core::CsCmd_ScaleTo, Core::CsCmd_CycleMove, Core::CsCmd_CycleRot2,
                   Core::CsCmd_CycleScale, Core::CsCmd_Shake, Core::CsCmd_RotBy2, Core::CsCmd_RotBy>();
}

TEST_F(CsCommandTest, DefaultsAndStoredValuesOfOtherTypesOrUnknownKeysAreIgnored)
{
    CU::IValueSet* values = Values();
    values->add("From", 3.0f);                          // wrong type: the default stays
    values->add("To", Vector3(1.0f, 2.0f, 3.0f));       // taken
    values->add("Modifier", u32(4));                    // not a CycleMove property: dropped
    CsCommandArgs* cycle = MakeCommand("Core.CsCmd_CycleMove", 0, values);
    EXPECT_EQ(cycle->param<Vector3>(Core::CsCmd_CycleMove::FROM), Vector3::ZERO);
    EXPECT_EQ(cycle->param<Vector3>(Core::CsCmd_CycleMove::TO), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(cycle->getParameters()->size(), 4u);
    cycle->Release();

    CsCommandArgs* scale = MakeCommand("Core.CsCmd_ScaleTo", 0);
    EXPECT_EQ(scale->param<Vector3>(Core::CsCmd_ScaleTo::FROM), Vector3(0.1f));
    EXPECT_EQ(scale->param<float>(Core::CsCmd_ScaleTo::PARAM), 1.0f);
    scale->Release();
    CsCommandArgs* lightness = MakeCommand("Core.CsCmd_Lightness", 0);
    EXPECT_EQ(lightness->param<float>(Core::CsCmd_Lightness::FROM), -1.0f);
    lightness->Release();
    CsCommandArgs* play = MakeCommand("Core.CsCmd_PlayAnim", 0);
    EXPECT_TRUE(play->param<bool>(Core::CsCmd_PlayAnim::LOOP));
    EXPECT_FLOAT_EQ(play->param<float>(Core::CsCmd_PlayAnim::DURATION), 0.1f);
    play->Release();
}

TEST_F(CsCommandTest, EditorHintsListTheEasingNamesAndShowParamForPowerCurvesOnly)
{
    const CU::FClass* descriptor = CU::ComponentService::getInstance()->FindClass("Core.CsCmd_MoveTo");
    CsCommandArgs* move = MakeCommand("Core.CsCmd_MoveTo", 0);
    const CU::IProperty* modifier = descriptor->findProperty("Modifier");
    std::vector<Utils::String> names;
    modifier->getChoices(move, names);
    ASSERT_EQ(names.size(), 19u);
    EXPECT_EQ(names[0], "None");
    EXPECT_EQ(names[3], "EaseInOut");
    EXPECT_EQ(names[18], "EaseBackInOut");
    EXPECT_EQ(modifier->getFlags(), 1u);
    const CU::IProperty* param = descriptor->findProperty("Param");
    for (const u32 nMode : {0u, 1u, 2u, 3u, 4u, 12u}) {
        move->setParam<u32>(Core::CsCmd_MoveTo::MODIFIER, nMode);
        EXPECT_EQ(param->isVisible(move), nMode >= 1 && nMode <= 3) << nMode;
    }
    EXPECT_FALSE(descriptor->findProperty("CmdFrame")->isVisible(move));
    move->Release();
}

TEST_F(CsCommandTest, AClonesValuesAreItsOwnAndItCarriesNoHandlerOrTrack)
{
    CU::IValueSet* values = Values();
    values->add("To", Vector3(1.0f, 2.0f, 3.0f));
    CsCommandArgs* move = MakeCommand("Core.CsCmd_MoveTo", 12, values);
    Core::CutSceneTrack* track = Core::CutSceneTrack::create(0);
    track->addChild(move);
    move->setEventHandler(MakeHandler([] {}));

    CsCommandArgs* copy = move->Clone();
    EXPECT_EQ(copy->getClass(), move->getClass());
    EXPECT_EQ(copy->getCmdFrame(), 12u);
    EXPECT_EQ(copy->param<Vector3>(Core::CsCmd_MoveTo::TO), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy->getEventHandler(), nullptr);
    EXPECT_EQ(copy->getTrack(), nullptr);
    copy->setParam(Core::CsCmd_MoveTo::TO, Vector3(9.0f));
    EXPECT_EQ(move->param<Vector3>(Core::CsCmd_MoveTo::TO), Vector3(1.0f, 2.0f, 3.0f));
    copy->Release();

    CsCommandArgs* path = MakeCommand("Core.CsCmd_RigidPath", 0);
    CsCommandArgs* pathCopy = path->Clone();
    ASSERT_NE(path->getKeyframeTrack(), nullptr);
    ASSERT_NE(pathCopy->getKeyframeTrack(), nullptr);
    EXPECT_NE(path->getKeyframeTrack(), pathCopy->getKeyframeTrack());
    path->Release();
    pathCopy->Release();
    track->Release();
}

// ---- sounds ------------------------------------------------------------------------------

TEST_F(CsCommandTest, SoundsPreloadWhenLoadedAndPlayOnThePoolOnlyWhenThereIsOne)
{
    RecordingAudio audio;
    Core::Root::getInstance()->pAudioDevice = &audio;
    CU::IValueSet* values = Values();
    values->add("SoundFile", Utils::String("sound/hero-jump.ogg"));
    values->add("Volume", 0.5f);
    CsCommandArgs* play = MakeCommand("Core.CsCmd_PlaySound", 0, values);
    CU::IValueSet* stopValues = Values();
    stopValues->add("SoundFile", Utils::String("sound/wind.ogg"));
    CsCommandArgs* stop = MakeCommand("Core.CsCmd_StopSound", 0, stopValues);
    EXPECT_EQ(audio.m_Pool.m_Calls, (std::vector<std::string>{"preload sound/hero-jump.ogg"}));

    play->Execute(nullptr);
    play->setParam<bool>(Core::CsCmd_PlaySound::LOOP, true);
    play->Execute(nullptr);
    stop->Execute(nullptr);
    EXPECT_EQ(audio.m_Pool.m_Calls, (std::vector<std::string>{"preload sound/hero-jump.ogg", "play sound/hero-jump.ogg",
                                                                "loop sound/hero-jump.ogg", "stop sound/wind.ogg"}));

    Core::Root::getInstance()->pAudioDevice = nullptr;
    play->Execute(nullptr); // no device: nothing, no failure
    stop->Execute(nullptr);
    play->Release();
    stop->Release();
}

// ---- targets of the right class only -----------------------------------------------------

enum TargetKind { NO_TARGET, PLAIN_NODE, NODE_WITH_3D_ENTITY, NODE_WITH_LIGHT, NODE_WITH_2D_ENTITY };

struct TargetCase
{
    const char* className;
    TargetKind target;
    bool acts;
};

TEST_F(CsCommandTest, CommandsActOnlyOnATargetOfTheirClass)
{
    const std::vector<TargetCase> cases = {
        {"Core.CsCmd_MoveTo", NO_TARGET, false},           {"Core.CsCmd_MoveTo", PLAIN_NODE, true},
        {"Core.CsCmd_NodeVisible", NO_TARGET, false},      {"Core.CsCmd_NodeVisible", PLAIN_NODE, true},
        {"Core.CsCmd_EntityVisible", PLAIN_NODE, false},   {"Core.CsCmd_EntityVisible", NODE_WITH_3D_ENTITY, true},
        {"Core.CsCmd_FadeIn", NO_TARGET, false},           {"Core.CsCmd_FadeIn", PLAIN_NODE, false},
        {"Core.CsCmd_FadeIn", NODE_WITH_3D_ENTITY, false}, {"Core.CsCmd_FadeIn", NODE_WITH_2D_ENTITY, true},
        {"Core.CsCmd_FadeOut", NODE_WITH_LIGHT, false},    {"Core.CsCmd_FadeOut", NODE_WITH_2D_ENTITY, true},
        {"Core.CsCmd_ColorRange", NODE_WITH_LIGHT, false}, // coloured, but not a 2D entity
        {"Core.CsCmd_EntityVisible", NODE_WITH_LIGHT, true},
        {"Core.CsCmd_ColorRange", NODE_WITH_3D_ENTITY, false}, {"Core.CsCmd_ColorRange", NODE_WITH_2D_ENTITY, true},
        {"Core.CsCmd_Lightness", NODE_WITH_3D_ENTITY, false}, {"Core.CsCmd_Lightness", NODE_WITH_2D_ENTITY, true},
        {"Core.CsCmd_ProgressTo", NODE_WITH_2D_ENTITY, false}, // not a progress timer
        {"Core.CsCmd_Play2DPar", NODE_WITH_2D_ENTITY, false},  // not a particle system
        {"Core.CsCmd_Stop2DPar", NODE_WITH_3D_ENTITY, false},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " on kind " + std::to_string(int(c.target)));
        Core::Node* node = c.target == NO_TARGET ? nullptr : Core::Node::create(nullptr, "n");
        Core::Entity* entity = nullptr;
        if (c.target == NODE_WITH_3D_ENTITY)
            entity = new SceneFixtures::TestEntity();
        else if (c.target == NODE_WITH_LIGHT)
            entity = Core::DirectionalLight::create();
        else if (c.target == NODE_WITH_2D_ENTITY)
            entity = new Quad2D();
        if (entity)
            node->attachObject(entity);
        CU::IValueSet* values = Values();
        values->add("Visible", false);
        CsCommandArgs* command = MakeCommand(c.className, 0, values);
        command->Execute(node);

        // Acting shows as a hidden node or entity, or a tween running on either.
        const bool bActed = node && (!node->isVisible() || !node->getRunningAnimations().empty() ||
                                     (entity && (!entity->isVisible() || !entity->getRunningAnimations().empty())));
        EXPECT_EQ(bActed, c.acts);
        command->Release();
        if (node) {
            node->stopAllAnimations();
            if (entity)
                entity->stopAllAnimations();
            node->Release();
        }
    }
}

// ---- durations of zero or less -----------------------------------------------------------

TEST_F(CsCommandTest, ADurationOfZeroOrLessLandsAtOnceWithoutATween)
{
    for (const float fDuration : {0.0f, -1.0f, std::nanf("")}) {
        SCOPED_TRACE(fDuration);
        Core::Node* node = Core::Node::create(nullptr, "n", Vector3(5.0f));
        Quad2D* quad = new Quad2D();
        node->attachObject(quad);
        auto run = [&](const char* className, CU::IValueSet* values) {
            values->add("Duration", fDuration);
            CsCommandArgs* command = MakeCommand(className, 0, values);
            command->Execute(node);
            command->Release();
        };
        CU::IValueSet* move = Values();
        move->add("To", Vector3(1.0f, 2.0f, 3.0f));
        run("Core.CsCmd_MoveTo", move);
        EXPECT_EQ(node->getPosition(), Vector3(1.0f, 2.0f, 3.0f));
        run("Core.CsCmd_CycleMove", Values());
        EXPECT_EQ(node->getPosition(), Vector3::ZERO) << "a cycle ends where it began";
        run("Core.CsCmd_ScaleTo", Values());
        EXPECT_EQ(node->getScale(), Vector3::UNIT_SCALE);
        run("Core.CsCmd_RotTo2", Values());
        ExpectTurn(node->getOrientation(), 90.0f);
        run("Core.CsCmd_ShakeAnim", Values());
        run("Core.CsCmd_RotBy2", Values());
        run("Core.CsCmd_RotBy", Values());
        EXPECT_EQ(node->getPosition(), Vector3::ZERO);
        ExpectTurn(node->getOrientation(), 90.0f);
        run("Core.CsCmd_FadeOut", Values());
        EXPECT_EQ(quad->getColor().a, 0.0f);
        run("Core.CsCmd_FadeIn", Values());
        EXPECT_EQ(quad->getColor().a, 1.0f);
        CU::IValueSet* colour = Values();
        colour->add("To", Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
        run("Core.CsCmd_ColorRange", colour);
        EXPECT_EQ(quad->getColor(), Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
        run("Core.CsCmd_Lightness", Values());
        EXPECT_EQ(quad->getLightness(), 1.0f);
        EXPECT_TRUE(node->getRunningAnimations().empty());
        EXPECT_TRUE(quad->getRunningAnimations().empty());
        node->Release();
    }
}

// ---- transforms --------------------------------------------------------------------------

TEST_F(CsCommandTest, RotTo2TakesTheLongArcWhereCycleRot2TakesTheShortOne)
{
    struct ArcCase
    {
        const char* className;
        float fTime;     // seconds into the one-second tween
        float fDegrees;  // expected turn about Z
    };
    const std::vector<ArcCase> cases = {
        {"Core.CsCmd_RotTo2", 0.5f, 135.0f},     // halfway along 0 → 270 counter-clockwise
        {"Core.CsCmd_RotTo2", 1.0f, 270.0f},
        {"Core.CsCmd_CycleRot2", 0.25f, -45.0f}, // halfway to 270 = −90 the short way
        {"Core.CsCmd_CycleRot2", 0.5f, -90.0f},
        {"Core.CsCmd_CycleRot2", 1.0f, 0.0f},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " at " + std::to_string(c.fTime));
        Core::Node* node = Core::Node::create(nullptr, "n");
        CU::IValueSet* values = Values();
        values->add("To", 270.0f);
        CsCommandArgs* command = MakeCommand(c.className, 0, values);
        command->Execute(node);
        EXPECT_EQ(command->param<float>(Core::CsCmd_RotTo2::TO), 270.0f) << "stored in degrees";
        Tick(c.fTime);
        ExpectTurn(node->getOrientation(), c.fDegrees);
        command->Release();
        node->stopAllAnimations();
        node->Release();
    }
}

TEST_F(CsCommandTest, MoveToStartsFromFromEasesAndEndsAtTo)
{
    Core::Node* node = Core::Node::create(nullptr, "n", Vector3(5.0f, 5.0f, 0.0f));
    CsCommandArgs* move = MakeCommand("Core.CsCmd_MoveTo", 0);
    move->Execute(node);
    Tick(0.5f);
    EXPECT_EQ(node->getPosition(), Vector3(50.0f, 50.0f, 0.0f)) << "from (0,0,0), not from where it stood";
    Tick(0.6f);
    EXPECT_EQ(node->getPosition(), Vector3(100.0f, 100.0f, 0.0f));
    EXPECT_TRUE(node->getRunningAnimations().empty());

    move->setParam<u32>(Core::CsCmd_MoveTo::MODIFIER, 1);
    move->setParam<float>(Core::CsCmd_MoveTo::PARAM, 2.0f);
    move->Execute(node);
    Tick(0.5f);
    EXPECT_NEAR(node->getPosition().x, 25.0f, 1e-3f) << "a quarter of the way at half the time";
    node->stopAllAnimations();
    move->Release();
    node->Release();
}

// ---- content on entities -----------------------------------------------------------------

TEST_F(CsCommandTest, PlayAnimRestartsTheNamedAnimationAndStopAnimStopsIt)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    AnimatedEntity* entity = new AnimatedEntity();
    node->attachObject(entity);
    SceneFixtures::TestAnimation* walk = new SceneFixtures::TestAnimation(1.0f, false, true);
    walk->setName("walk");
    entity->addAnimation(walk);

    CU::IValueSet* values = Values();
    values->add("AnimName", Utils::String("walk"));
    values->add("Speed", 2.0f);
    values->add("Loop", false);
    CsCommandArgs* play = MakeCommand("Core.CsCmd_PlayAnim", 0, values);
    walk->setCurrentTime(0.7f);
    play->Execute(node);
    EXPECT_TRUE(entity->isAnimationRunning(walk));
    EXPECT_EQ(walk->getCurrentTime(), 0.0f);
    EXPECT_EQ(walk->getSpeed(), 2.0f);
    EXPECT_FALSE(walk->isLooping());

    CU::IValueSet* stopValues = Values();
    stopValues->add("AnimName", Utils::String("walk"));
    CsCommandArgs* stop = MakeCommand("Core.CsCmd_StopAnim", 0, stopValues);
    stop->Execute(node);
    EXPECT_FALSE(entity->isAnimationRunning(walk));

    // A blend plays only on a 2D skeleton; an unknown name plays nothing.
    play->setParam<bool>(Core::CsCmd_PlayAnim::TRANSITTED, true);
    play->Execute(node);
    EXPECT_FALSE(entity->isAnimationRunning(walk));
    play->setParam<bool>(Core::CsCmd_PlayAnim::TRANSITTED, false);
    play->setParam(Core::CsCmd_PlayAnim::ANIM_NAME, Utils::String("run"));
    play->Execute(node);
    EXPECT_TRUE(entity->getRunningAnimations().empty());

    play->Release();
    stop->Release();
    node->Release();
}

TEST_F(CsCommandTest, ATrackResetRestoresTheAuthoredColourLightnessAndVisibility)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    Quad2D* quad = new Quad2D();
    quad->setRestColor(Math::ColourValue(0.5f, 0.5f, 0.5f, 1.0f));
    node->attachObject(quad);
    Core::CutSceneTrack* track = Core::CutSceneTrack::create(Core::CutSceneTrack::TYPE_TARGET);
    track->setTarget(node);
    CU::IValueSet* hide = Values();
    hide->add("Visible", false);
    track->addChild(MakeCommand("Core.CsCmd_NodeVisible", 0, hide));
    track->addChild(MakeCommand("Core.CsCmd_FadeOut", 0));
    track->addChild(MakeCommand("Core.CsCmd_Lightness", 0));
    EXPECT_EQ(track->getAffectMask(), 8u | 64u | 128u);

    track->ExecuteUpTo(0);
    Tick(0.5f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(quad->getRunningAnimations().size(), 2u);
    EXPECT_NEAR(quad->getColor().a, 0.5f, 1e-4f);

    track->Reset();
    EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(quad->getRunningAnimations().empty());
    EXPECT_EQ(quad->getColor(), Math::ColourValue(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(quad->getLightness(), 0.0f);
    track->Release();
    node->Release();
}

// ---- tweens made once ----------------------------------------------------------------------

// A fade that counts the tweens it makes.
class CountingFadeOut : public Core::CsCmd_FadeOut
{
public:
    static const u32 KEPT = KEPT_TWEENS;
    mutable int m_nMade = 0;

protected:
    Core::Animation* makeTween() const override
    {
        ++m_nMade;
        return CsCmd_FadeOut::makeTween();
    }
};

// A command makes its tween on its first run, or ahead when prepared, and
// later runs rerun that one from its start once nothing else runs it.
TEST_F(CsCommandTest, ATweenIsMadeOnceAndRerunFromItsStart)
{
    for (const bool bPrepared : {false, true}) {
        SCOPED_TRACE(bPrepared ? "prepared ahead" : "made on the first run");
        Core::Node* node = Core::Node::create(nullptr, "n");
        Quad2D* quad = new Quad2D();
        node->attachObject(quad);
        CountingFadeOut* command = new CountingFadeOut();
        if (bPrepared) {
            command->prepareTween();
            command->prepareTween(); // one is kept already
            EXPECT_EQ(command->m_nMade, 1);
        }
        command->Execute(node);
        EXPECT_EQ(command->m_nMade, 1);
        ASSERT_EQ(quad->getRunningAnimations().size(), 1u);
        const Core::Animation* const tween = quad->getRunningAnimations().front();
        Tick(2.0f);
        EXPECT_EQ(quad->getColor().a, 0.0f);
        ASSERT_TRUE(quad->getRunningAnimations().empty());

        quad->setColor(Math::ColourValue::White);
        command->Execute(node);
        EXPECT_EQ(command->m_nMade, 1);
        ASSERT_EQ(quad->getRunningAnimations().size(), 1u);
        EXPECT_EQ(quad->getRunningAnimations().front(), tween);
        Tick(0.5f);
        EXPECT_NEAR(quad->getColor().a, 0.5f, 1e-4f) << "rerun from its start";

        // Still running: another run needs a tween of its own.
        command->Execute(node);
        EXPECT_EQ(command->m_nMade, 2);
        quad->stopAllAnimations();
        command->Release();
        node->Release();
    }
}

// Runs that overlap (a sequence replayed before its fade is over) each need a
// tween; once they have overlapped, the tweens are kept and overlapping runs
// again ask for no memory. More runs at once than a command keeps still run,
// on tweens of their own.
TEST_F(CsCommandTest, OverlappingRunsRerunTheTweensKeptFromEarlierOverlaps)
{
    struct Case
    {
        u32 nOverlapping;
        int nMadeAgain; // tweens made by the second round of that many runs
    };
    const u32 KEPT = CountingFadeOut::KEPT;
    for (const Case& c : {Case{2, 0}, Case{KEPT, 0}, Case{KEPT + 2, 2}}) {
        SCOPED_TRACE(testing::Message() << c.nOverlapping << " runs at once");
        Core::Node* node = Core::Node::create(nullptr, "n");
        Quad2D* quad = new Quad2D();
        node->attachObject(quad);
        CountingFadeOut* command = new CountingFadeOut();
        std::vector<const Core::Animation*> firstTweens;
        for (u32 i = 0; i < c.nOverlapping; ++i) {
            command->Execute(node);
            Tick(0.05f); // each run starts a twentieth of the fade after the one before
        }
        EXPECT_EQ(command->m_nMade, int(c.nOverlapping));
        for (const Core::Animation* const tween : quad->getRunningAnimations())
            firstTweens.push_back(tween);
        Tick(2.0f);
        ASSERT_TRUE(quad->getRunningAnimations().empty());

        quad->setColor(Math::ColourValue::White);
        unsigned long long allocations = 0;
        for (u32 i = 0; i < c.nOverlapping; ++i) {
            const TestAlloc::AllocationCount count;
            command->Execute(node);
            allocations += count.count();
            Tick(0.05f);
        }
        EXPECT_EQ(command->m_nMade, int(c.nOverlapping) + c.nMadeAgain);
        if (c.nMadeAgain == 0) {
            EXPECT_EQ(allocations, 0u);
        }
        // The kept ones rerun from their start; the latest run, ticked last, is a twentieth in.
        ASSERT_EQ(quad->getRunningAnimations().size(), size_t(c.nOverlapping));
        for (u32 i = 0; i < std::min(c.nOverlapping, KEPT); ++i)
            EXPECT_NE(std::find(firstTweens.begin(), firstTweens.end(), quad->getRunningAnimations()[i]),
                      firstTweens.end());
        EXPECT_NEAR(quad->getColor().a, 0.95f, 1e-4f);
        Tick(2.0f);
        EXPECT_EQ(quad->getColor().a, 0.0f);
        command->Release();
        node->Release();
    }
}

TEST_F(CsCommandTest, EventCommandsDoNothingWhenExecutedAndReplaceTheirHandler)
{
    CsCommandArgs* event = MakeCommand("Core.CsCmd_Event", 10);
    int nFirst = 0;
    int nSecond = 0;
    event->setEventHandler(MakeHandler([&] { ++nFirst; }));
    event->setEventHandler(MakeHandler([&] { ++nSecond; }));
    event->Execute(nullptr);
    Core::HandlersMgr::getInstance()->Dispatch();
    EXPECT_EQ(nFirst + nSecond, 0);

    Core::CutSceneTrack* track = Core::CutSceneTrack::create(Core::CutSceneTrack::TYPE_EVENT);
    track->addChild(event);
    track->ExecuteUpTo(9);
    Core::HandlersMgr::getInstance()->Dispatch();
    EXPECT_EQ(nSecond, 0);
    track->ExecuteUpTo(10);
    track->ExecuteUpTo(11);
    Core::HandlersMgr::getInstance()->Dispatch();
    EXPECT_EQ(nFirst, 0);
    EXPECT_EQ(nSecond, 1);
    track->Release();
}

} // namespace
