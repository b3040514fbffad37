// Sequences and tracks: frame stepping at 30 frames a second, event handlers
// at the end of the frame, frame-0 pre-runs, loop wraps, replays that restore
// authored targets, clones, and the faults mended on the way (released
// targets, loops of every sound track).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CutSceneFixtures.h"
#include "Engine/CutScene/core_CsTransformCommands.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Node.h"
#include "Tier0/Utils/util_Callback.h"

using namespace CutSceneFixtures;
using Core::CutSceneTrack;
using Math::Vector3;

namespace {

class CutSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Core::RegisterEngineClasses();
        m_pCutScene = Core::CutScene::create();
    }
    void TearDown() override
    {
        Utils::SafeRelease(m_pCutScene);
        Core::HandlersMgr::getInstance()->Dispatch();
        EXPECT_TRUE(Core::CutScene::GetRunningSequences().empty());
    }

    // The sequence as a child of the test's cutscene (which owns it).
    Core::CutSceneSequence* Adopt(Core::CutSceneSequence* sequence)
    {
        m_pCutScene->addChild(sequence);
        return sequence;
    }

    // An event command at the frame whose handler records (frame, tick).
    void AddEvent(CutSceneTrack* track, u32 nFrame)
    {
        Core::CsCommandArgs* event = AddCommand(track, MakeCommand("Core.CsCmd_Event", nFrame));
        event->setEventHandler(MakeHandler([this, nFrame] { m_Fired.push_back({nFrame, m_nTick}); }));
    }

    // Frames until the sequence leaves the running list (bounded); the tick count.
    int RunToEnd(Core::CutSceneSequence* sequence, float dt, int nLimit = 10000)
    {
        while (IsListed(sequence) && m_nTick < nLimit) {
            ++m_nTick;
            Frame(dt);
        }
        return m_nTick;
    }

    struct Firing
    {
        u32 frame;
        int tick;
    };
    std::vector<u32> FiredFrames() const
    {
        std::vector<u32> frames;
        for (const Firing& firing : m_Fired)
            frames.push_back(firing.frame);
        return frames;
    }

    Core::CutScene* m_pCutScene = nullptr;
    std::vector<Firing> m_Fired;
    int m_nTick = 0;
};

std::vector<u32> Range(u32 nFirst, u32 nLast)
{
    std::vector<u32> frames;
    for (u32 n = nFirst; n <= nLast; ++n)
        frames.push_back(n);
    return frames;
}

// ---- frame stepping -------------------------------------------------------------------

TEST_F(CutSceneTest, EventsUpToMaxFrameFireOnceInFrameOrderAndTheRunEndsAtTickMaxFramePlusOne)
{
    for (const u32 nMaxFrame : {0u, 1u, 2u, 30u, 60u, 90u, 150u}) {
        SCOPED_TRACE(nMaxFrame);
        m_Fired.clear();
        m_nTick = 0;
        Core::CutSceneSequence* sequence = Adopt(MakeSequence(nMaxFrame, "run"));
        CutSceneTrack* events = AddTrack(sequence, CutSceneTrack::TYPE_EVENT);
        // Added backwards and past the end: sorting orders them, frames past MaxFrame never run.
        for (u32 nFrame = nMaxFrame + 3; nFrame-- > 0;)
            AddEvent(events, nFrame);
        sequence->SortCommands();
        int nCompletedAt = 0;
        sequence->setCompletionHandler(MakeHandler([&] { nCompletedAt = m_nTick; }));

        m_pCutScene->playAnimation("run", false);
        ASSERT_TRUE(IsListed(sequence));
        EXPECT_EQ(RunToEnd(sequence, 0.1f), int(nMaxFrame) + 1);
        EXPECT_EQ(nCompletedAt, int(nMaxFrame) + 1);
        EXPECT_FALSE(IsListed(sequence));
        EXPECT_TRUE(sequence->isFinished());

        EXPECT_EQ(FiredFrames(), Range(0, nMaxFrame));
        for (const Firing& firing : m_Fired) {
            // Frame k is reached once k frames of time have passed, at most one frame a tick.
            EXPECT_GE(firing.tick, std::max(1, int(firing.frame))) << "frame " << firing.frame;
            EXPECT_LE(firing.tick, int(firing.frame) + 1) << "frame " << firing.frame;
        }
        m_pCutScene->removeChild(sequence, true);
    }
}

TEST_F(CutSceneTest, ShortFramesFollowTheClockAndLongFramesAreCappedAtOneFrame)
{
    Core::CutSceneSequence* sequence = Adopt(MakeSequence(60, "run"));
    CutSceneTrack* events = AddTrack(sequence, CutSceneTrack::TYPE_EVENT);
    for (const u32 nFrame : {0u, 30u, 60u})
        AddEvent(events, nFrame);
    m_pCutScene->playAnimation("run", false);
    // Two seconds of 1/60 s frames, give or take the rounding of the sum.
    const int nTicks = RunToEnd(sequence, 1.0f / 60.0f);
    EXPECT_GE(nTicks, 120);
    EXPECT_LE(nTicks, 121);
    ASSERT_EQ(FiredFrames(), (std::vector<u32>{0, 30, 60}));
    EXPECT_EQ(m_Fired[0].tick, 1);
    EXPECT_GE(m_Fired[1].tick, 60);
    EXPECT_LE(m_Fired[1].tick, 61);
    // Frame 60 stands 0.0002 s before the end: the last tick or the one before.
    EXPECT_GE(m_Fired[2].tick, nTicks - 1);
}

TEST_F(CutSceneTest, ExecuteFramePreRunsItsFramesOnceAndNothingAtOrPastMaxFrame)
{
    Core::CutSceneSequence* sequence = Adopt(MakeSequence(60, "OnShow"));
    CutSceneTrack* events = AddTrack(sequence, CutSceneTrack::TYPE_EVENT);
    for (const u32 nFrame : {0u, 0u, 10u, 59u, 60u})
        AddEvent(events, nFrame);

    sequence->ExecuteFrame(60);
    Core::HandlersMgr::getInstance()->Dispatch();
    EXPECT_TRUE(m_Fired.empty()) << "frame 60 is not below MaxFrame";

    sequence->ExecuteFrame(0);
    Core::HandlersMgr::getInstance()->Dispatch();
    EXPECT_EQ(FiredFrames(), (std::vector<u32>{0, 0}));
    EXPECT_EQ(sequence->getCurrentTime(), 0.0f) << "time untouched";
    EXPECT_FALSE(sequence->isPlaying());

    m_pCutScene->playAnimation("OnShow", false);
    RunToEnd(sequence, 0.1f);
    EXPECT_EQ(FiredFrames(), (std::vector<u32>{0, 0, 10, 59, 60})) << "frame 0 does not run again";

    // A finished sequence's indexes stand at the end: frame 59 brings nothing new.
    m_Fired.clear();
    sequence->ExecuteFrame(59);
    Core::HandlersMgr::getInstance()->Dispatch();
    EXPECT_TRUE(m_Fired.empty());
}

TEST_F(CutSceneTest, LoopWrapResetsBeforeApplyingSoFramesPastTheLastAppliedDoNotRun)
{
    Core::Node* node = Core::Node::create(nullptr, "panel");
    Core::CutSceneSequence* sequence = Adopt(MakeSequence(60, "idle"));
    CutSceneTrack* events = AddTrack(sequence, CutSceneTrack::TYPE_EVENT);
    for (const u32 nFrame : {0u, 59u, 60u})
        AddEvent(events, nFrame);
    CutSceneTrack* panel = AddTrack(sequence, CutSceneTrack::TYPE_TARGET, node);
    CU::IValueSet* hide = Values();
    hide->add("Visible", false);
    AddCommand(panel, MakeCommand("Core.CsCmd_NodeVisible", 30, hide));

    m_pCutScene->playAnimation("idle", true);
    while (m_Fired.size() < 2 && m_nTick < 100) {
        ++m_nTick;
        Frame(0.1f);
    }
    ASSERT_LT(m_nTick, 100);
    EXPECT_FALSE(node->isVisible());

    // From 1.99 s to 2.02 s in one tick: the wrap comes before frame 60 is applied.
    sequence->setCurrentTime(1.99f);
    Frame(0.03f);
    EXPECT_EQ(FiredFrames(), (std::vector<u32>{0, 59, 0}));
    EXPECT_NEAR(sequence->getCurrentTime(), 0.02f, 1e-4f);
    EXPECT_TRUE(node->isVisible()) << "the wrap restored the authored visibility";
    EXPECT_TRUE(IsListed(sequence)) << "a looping sequence never finishes";

    m_pCutScene->stopAllAnimations();
    EXPECT_FALSE(IsListed(sequence));
    node->Release();
}

// ---- targets restored on replay ---------------------------------------------------------

class CutSceneMoveTest : public CutSceneTest
{
protected:
    void SetUp() override
    {
        CutSceneTest::SetUp();
        m_pNode = Core::Node::create(nullptr, "button", Vector3(5.0f, 5.0f, 0.0f));
        m_pSequence = Adopt(MakeSequence(60, "OnShow"));
        CutSceneTrack* track = AddTrack(m_pSequence, CutSceneTrack::TYPE_TARGET, m_pNode);
        CU::IValueSet* move = Values();
        move->add("From", Vector3(0.0f, 0.0f, 0.0f));
        move->add("To", Vector3(10.0f, 20.0f, 0.0f));
        move->add("Duration", 0.5f);
        m_pMove = AddCommand(track, MakeCommand("Core.CsCmd_MoveTo", 5, move));
    }
    void TearDown() override
    {
        Utils::SafeRelease(m_pNode);
        CutSceneTest::TearDown();
    }

    size_t RunningMoves() const { return m_pNode->getRunningAnimationsOfType("MoveToAnim").size(); }

    Core::Node* m_pNode = nullptr;
    Core::CutSceneSequence* m_pSequence = nullptr;
    Core::CsCommandArgs* m_pMove = nullptr;
};

TEST_F(CutSceneMoveTest, MoveFromFrameFiveEndsAtToAndAReplaysFirstTickRestoresTheAuthoredPosition)
{
    m_pCutScene->playAnimation("OnShow", false);
    for (m_nTick = 1; m_nTick <= 4; ++m_nTick)
        Frame(1.0f / 30.0f);
    EXPECT_EQ(m_pNode->getPosition(), Vector3(5.0f, 5.0f, 0.0f)) << "untouched before frame 5";
    EXPECT_EQ(RunningMoves(), 0u);
    RunToEnd(m_pSequence, 1.0f / 30.0f);
    EXPECT_EQ(RunningMoves(), 0u) << "the tween ended and was released";
    EXPECT_NEAR(m_pNode->getPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(m_pNode->getPosition().y, 20.0f, 1e-4f);

    m_pCutScene->playAnimation("OnShow", false);
    Core::Root* root = Core::Root::getInstance();
    root->fFrameTime = 1.0f / 30.0f;
    Core::CutScene::UpdateRunningSequences();
    EXPECT_EQ(m_pNode->getPosition(), Vector3(5.0f, 5.0f, 0.0f));
    EXPECT_TRUE(m_pNode->isTransformDirty());
    m_pCutScene->stopAllAnimations();
}

TEST_F(CutSceneMoveTest, ReplayStopsAMoveStillRunningFromTheLastRun)
{
    m_pMove->setParam<float>(Core::CsCmd_MoveTo::DURATION, 10.0f);
    m_pCutScene->playAnimation("OnShow", false);
    RunToEnd(m_pSequence, 0.1f);
    ASSERT_EQ(RunningMoves(), 1u) << "the ten-second move outlives its two-second sequence";

    m_pCutScene->playAnimation("OnShow", false);
    Frame(0.1f);
    EXPECT_EQ(RunningMoves(), 0u);
    EXPECT_EQ(m_pNode->getPosition(), Vector3(5.0f, 5.0f, 0.0f));
    m_pCutScene->stopAllAnimations();
}

TEST_F(CutSceneMoveTest, ATargetReleasedWhileItsSequenceRunsIsNoLongerReached)
{
    m_pMove->setParam<float>(Core::CsCmd_MoveTo::DURATION, 10.0f);
    CutSceneTrack* track = m_pSequence->getTracks()[0];
    CutSceneTrack* copy = track->Clone();
    m_pSequence->addChild(copy);
    m_pCutScene->playAnimation("OnShow", true);
    for (m_nTick = 1; m_nTick <= 10; ++m_nTick)
        Frame(0.1f);
    ASSERT_EQ(RunningMoves(), 2u);

    Utils::SafeRelease(m_pNode); // the control goes while the sequence runs
    EXPECT_EQ(track->getTarget(), nullptr);
    EXPECT_EQ(copy->getTarget(), nullptr);
    // Frames, a loop wrap (a reset of the targets) and a replay all pass it by.
    for (int i = 0; i < 80; ++i)
        Frame(0.1f);
    m_pCutScene->stopAllAnimations();
    m_pCutScene->playAnimation("OnShow", false);
    RunToEnd(m_pSequence, 0.1f, m_nTick + 100);
    EXPECT_FALSE(IsListed(m_pSequence));
}

// ---- clones -----------------------------------------------------------------------------

TEST_F(CutSceneTest, ACloneRunsIndependentlyOfItsSource)
{
    Core::Node* node = Core::Node::create(nullptr, "icon");
    Core::CutSceneSequence* source = Adopt(MakeSequence(90, "play"));
    CutSceneTrack* events = AddTrack(source, CutSceneTrack::TYPE_EVENT);
    AddEvent(events, 90);
    CutSceneTrack* icon = AddTrack(source, CutSceneTrack::TYPE_TARGET, node);
    CU::IValueSet* hide = Values();
    hide->add("Visible", false);
    Core::CsCommandArgs* hideCommand = AddCommand(icon, MakeCommand("Core.CsCmd_NodeVisible", 90, hide));

    Core::CutSceneSequence* clone = static_cast<Core::CutSceneSequence*>(source->clone());
    clone->setName("copy");
    Adopt(clone);
    ASSERT_EQ(clone->getTracks().size(), 2u);
    EXPECT_EQ(clone->getMaxFrame(), 90u);
    EXPECT_FLOAT_EQ(clone->getLength(), 3.0f);
    EXPECT_EQ(clone->getEventTrack(), clone->getTracks()[0]);
    const CutSceneTrack* iconCopy = clone->getTracks()[1];
    EXPECT_EQ(iconCopy->getTarget(), node);
    EXPECT_EQ(iconCopy->getAffectMask(), u32(Core::CsCommandArgs::AFFECT_NODE_VISIBILITY));
    ASSERT_EQ(iconCopy->getCommands().size(), 1u);
    EXPECT_NE(iconCopy->getCommands()[0], hideCommand);
    EXPECT_EQ(clone->getEventTrack()->getCommands()[0]->getEventHandler(), nullptr) << "handlers are not copied";

    m_pCutScene->playAnimation("copy", false);
    EXPECT_EQ(RunToEnd(clone, 0.1f), 91) << "three seconds, frame 90 included";
    EXPECT_FALSE(node->isVisible()) << "the copy's frame-90 command ran";
    EXPECT_TRUE(m_Fired.empty()) << "the source's handler is not the copy's";
    EXPECT_EQ(source->getCurrentTime(), 0.0f);
    EXPECT_EQ(source->getTracks()[1]->getNextIndex(), 0u);

    node->setVisible(true);
    hideCommand->setParam<bool>(Core::CsCmd_NodeVisi::VISIBLE, true);
    EXPECT_FALSE(iconCopy->getCommands()[0]->param<bool>(Core::CsCmd_NodeVisi::VISIBLE));
    m_nTick = 0;
    m_pCutScene->playAnimation("play", false);
    RunToEnd(source, 0.1f);
    EXPECT_EQ(FiredFrames(), (std::vector<u32>{90}));
    EXPECT_TRUE(node->isVisible());
    node->Release();
}

// ---- tracks -----------------------------------------------------------------------------

TEST_F(CutSceneTest, TracksSortByFrameKeepTheirTypeLinksAndAnOddTypeRunsNothing)
{
    Core::Node* node = Core::Node::create(nullptr, "n");
    Core::CutSceneSequence* sequence = Adopt(MakeSequence(30, "s"));
    CutSceneTrack* sounds1 = AddTrack(sequence, CutSceneTrack::TYPE_NO_TARGET);
    CutSceneTrack* sounds2 = AddTrack(sequence, CutSceneTrack::TYPE_NO_TARGET);
    CutSceneTrack* events = AddTrack(sequence, CutSceneTrack::TYPE_EVENT);
    CutSceneTrack* odd = AddTrack(sequence, 7, node);
    EXPECT_EQ(sequence->getTargetlessTrack(), sounds2);
    EXPECT_EQ(sequence->getEventTrack(), events);

    for (const u32 nFrame : {10u, 0u, 5u})
        AddEvent(events, nFrame);
    AddCommand(events, MakeCommand("Core.CsCmd_Event", 1)); // no handler: passed over
    CU::IValueSet* hide = Values();
    hide->add("Visible", false);
    AddCommand(odd, MakeCommand("Core.CsCmd_NodeVisible", 0, hide));
    sequence->SortCommands();
    std::vector<u32> order;
    for (const Core::CsCommandArgs* command : events->getCommands())
        order.push_back(command->getCmdFrame());
    EXPECT_EQ(order, (std::vector<u32>{0, 1, 5, 10}));

    m_pCutScene->playAnimation("s", false);
    RunToEnd(sequence, 0.1f);
    EXPECT_EQ(FiredFrames(), (std::vector<u32>{0, 5, 10}));
    EXPECT_TRUE(node->isVisible()) << "a track of another type runs nothing";

    sequence->removeChild(sounds2, true);
    EXPECT_EQ(sequence->getTargetlessTrack(), nullptr);
    EXPECT_EQ(sequence->getTracks().size(), 3u);
    (void)sounds1;
    node->Release();
}

// The owner an end handler was last called with, and what handlers answer.
Core::Node* g_pEndedOwner = nullptr;
bool g_bEndHandlerKeeps = false;

bool RecordEndedOwner(Core::Node& owner)
{
    g_pEndedOwner = &owner;
    return g_bEndHandlerKeeps;
}

TEST_F(CutSceneTest, AFinishedSequenceHandsAFlaggedOwnerToItsEndHandlerOrTheEndOfFrameRelease)
{
    const struct
    {
        const char* m_Name;
        bool m_bFlagged, m_bHandler, m_bKeeps;
        bool m_bReleased;
    } cases[] = {
        {"not flagged", false, false, false, false},
        {"flagged", true, false, false, true},
        {"flagged, the handler keeps it", true, true, true, false},
        {"flagged, the handler lets it go", true, true, false, true},
        {"a handler without the flag", false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Name);
        g_pEndedOwner = nullptr;
        g_bEndHandlerKeeps = c.m_bKeeps;
        Core::GameObject* effect = Core::GameObject::create("effect");
        Core::CutScene* cutScene = Core::CutScene::create();
        effect->addChild(cutScene);
        EXPECT_EQ(cutScene->getGameObject(), effect);
        cutScene->setReleaseOwner(c.m_bFlagged);
        cutScene->setOwnerEndHandler(c.m_bHandler ? &RecordEndedOwner : nullptr);
        Core::CutSceneSequence* sequence = MakeSequence(3, "play");
        cutScene->addChild(sequence);
        cutScene->playAnimation("play", false);
        for (int i = 0; i < 4; ++i) {
            Core::Root::getInstance()->fFrameTime = 0.1f;
            Core::CutScene::UpdateRunningSequences();
        }
        EXPECT_FALSE(IsListed(sequence));
        EXPECT_EQ(Core::DeferredRelease::getInstance()->Contains(effect), c.m_bReleased);
        EXPECT_EQ(g_pEndedOwner, c.m_bFlagged && c.m_bHandler ? effect : nullptr) << "asked once, when flagged";
        Core::DeferredRelease::getInstance()->Flush();
        if (!c.m_bReleased)
            effect->Release();
    }
}

// ---- looping sounds ----------------------------------------------------------------------

class CutSceneSoundTest : public CutSceneTest
{
protected:
    void SetUp() override
    {
        CutSceneTest::SetUp();
        Core::Root::getInstance()->pAudioDevice = &m_Audio;
    }
    void TearDown() override
    {
        CutSceneTest::TearDown();
        Core::Root::getInstance()->pAudioDevice = nullptr;
    }

    // Two sound tracks, each with a looping sound and a one-shot.
    Core::CutSceneSequence* MakeSounds()
    {
        Core::CutSceneSequence* sequence = Adopt(MakeSequence(10, "fx"));
        for (const char* file : {"wind.ogg", "rain.ogg"}) {
            CutSceneTrack* track = AddTrack(sequence, CutSceneTrack::TYPE_NO_TARGET);
            CU::IValueSet* loop = Values();
            loop->add("SoundFile", Utils::String(file));
            loop->add("Loop", true);
            AddCommand(track, MakeCommand("Core.CsCmd_PlaySound", 0, loop));
            CU::IValueSet* once = Values();
            once->add("SoundFile", Utils::String("click.wav"));
            AddCommand(track, MakeCommand("Core.CsCmd_PlaySound", 1, once));
        }
        m_Audio.m_Pool.m_Calls.clear();
        return sequence;
    }

    // The loops stopped, each once (a cutscene's destruction stops them as it
    // stops the sequence and again as the sequence dies; a second stop is harmless).
    std::vector<std::string> Stops() const
    {
        std::vector<std::string> stops;
        for (const std::string& call : m_Audio.m_Pool.m_Calls) {
            if (call.compare(0, 5, "stop ") == 0 && std::find(stops.begin(), stops.end(), call) == stops.end())
                stops.push_back(call);
        }
        return stops;
    }

    RecordingAudio m_Audio;
};

TEST_F(CutSceneSoundTest, LoopsOfEverySoundTrackStopWhenTheSequenceEnds)
{
    const std::vector<std::string> bothStopped = {"stop wind.ogg", "stop rain.ogg"};
    enum Ending { FINISH, STOP, REPLAY, DESTROY };
    for (const Ending ending : {FINISH, STOP, REPLAY, DESTROY}) {
        SCOPED_TRACE(int(ending));
        Core::CutSceneSequence* sequence = MakeSounds();
        m_pCutScene->playAnimation("fx", false);
        Frame(0.1f);
        Frame(0.1f);
        EXPECT_EQ(m_Audio.m_Pool.m_Calls, (std::vector<std::string>{"loop wind.ogg", "play click.wav",
                                                                     "loop rain.ogg", "play click.wav"}));
        EXPECT_TRUE(Stops().empty());
        switch (ending) {
        case FINISH:
            RunToEnd(sequence, 0.1f);
            break;
        case STOP:
            m_pCutScene->stopAnimation(sequence);
            break;
        case REPLAY:
            RunToEnd(sequence, 0.1f);
            m_pCutScene->playAnimation("fx", false);
            m_Audio.m_Pool.m_Calls.clear();
            Frame(0.1f); // the replay's reset
            break;
        case DESTROY:
            // The cutscene goes with its running sequence.
            m_pCutScene->Release();
            m_pCutScene = Core::CutScene::create();
            sequence = nullptr;
            break;
        }
        EXPECT_EQ(Stops(), bothStopped);
        m_pCutScene->stopAllAnimations();
        if (sequence)
            m_pCutScene->removeChild(sequence, true);
    }
}

} // namespace
