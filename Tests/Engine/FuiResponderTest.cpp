#include <gtest/gtest.h>

#include "Component/cu_ComponentService.h"
#include "Component/cu_Value.h"
#include "TestSupport/StubAudioDevice.h"
#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/UI/core_FuiControl.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_UIClasses.h"
#include "UIFixtures.h"

using Core::FuiControl;
using Core::FuiResponder;
using Core::LongPressEventArgs;
using Core::MouseEventArgs;
using Core::PinchEventArgs;
using UIFixtures::Call;

namespace {

// A flat box entity for plain nodes.
class BoxEntity : public Core::Entity
{
public:
    BoxEntity(float w, float h) : m_Box(0.0f, 0.0f, 0.0f, w, h, 0.0f) {}
    const Math::AABB& getBoundingBox() override { return m_Box; }

private:
    Math::AABB m_Box;
};

// A control hit inside (0, 0)-(100, 50) of its own space that records its hooks.
class TestControl : public FuiControl
{
public:
    TestControl() : FuiControl("ctl") {}

    Core::FuiRect GetLocalRect() override { return Core::FuiRect(0.0f, 0.0f, 100.0f, 50.0f); }
    bool HitTest(const Math::Vector2& p) override
    {
        const Math::Vector3 local = getWorldMatrix().inverse() * Math::Vector3(p.x, p.y, 0.0f);
        return GetLocalRect().contains(local.x, local.y);
    }
    bool OnTouchEnded(MouseEventArgs* args, bool bClick, bool bInside) override
    {
        m_Ends.push_back({bClick, bInside});
        return FuiControl::OnTouchEnded(args, bClick, bInside);
    }
    void OnTouchMoved(MouseEventArgs*, u32 nState) override { m_Moves.push_back(nState); }
    void OnLongPress(LongPressEventArgs*) override { ++m_nLongPresses; }
    void OnPinch(PinchEventArgs* args) override { m_Pinches.push_back(args->m_fScale); }
    void OnEnabledChanged(bool bEnabled) override { m_EnabledChanges.push_back(bEnabled); }
    void OnTick(float fTime, float fPrev) override { m_Ticks.push_back({fTime, fPrev}); }

    struct End { bool click, inside; };
    std::vector<End> m_Ends;
    std::vector<u32> m_Moves;
    int m_nLongPresses = 0;
    std::vector<float> m_Pinches;
    std::vector<bool> m_EnabledChanges;
    std::vector<std::pair<float, float>> m_Ticks;
};

MouseEventArgs Touch(u32 nPhase, float x, float y, float px = 0.0f, float py = 0.0f, u32 nIndex = 0)
{
    return MouseEventArgs(nIndex, nPhase == MouseEventArgs::PHASE_MOVED ? -1 : 0, nPhase, Math::Vector3(x, y, 0.0f),
                          Math::Vector3(px, py, 0.0f));
}

class Responder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Core::RegisterEngineClasses();
        Handlers()->Dispatch();  // whatever an earlier test left
    }
    void TearDown() override { Handlers()->Dispatch(); }

    static Core::HandlersMgr* Handlers() { return Core::HandlersMgr::getInstance(); }

    // A plain node 100 x 50 at (10, 20), a responder holding callbacks 0, 1 and 15.
    Core::Node* MakePlainNode(const std::vector<i32>& ids = {0, 1, 15})
    {
        Core::Node* node = Core::Node::create(nullptr, "plain", Math::Vector3(10.0f, 20.0f, 0.0f));
        node->attachObject(new BoxEntity(100.0f, 50.0f));
        for (const i32 id : ids)
            FuiResponder::SetCallback(node, id, UIFixtures::MakeRecorder(&m_Calls));
        return node;
    }
    static FuiResponder* ResponderOf(Core::Node* node)
    {
        return dynamic_cast<FuiResponder*>(node->findComponent("Core.FuiResponder", true));
    }
    std::vector<u64> CalledIds() const
    {
        std::vector<u64> ids;
        for (const Call& c : m_Calls)
            ids.push_back(c.id);
        return ids;
    }

    UIFixtures::InputScope m_Input;
    std::vector<Call> m_Calls;
};

TEST_F(Responder, AccurateTapWithinFiveUnitsTimesTheScreenScaleIsAClick)
{
    struct Case { float scale; float dx; float dy; bool click; };
    const Case cases[] = {
        {1.0f, 5.0f, 5.0f, true},   {1.0f, -5.0f, 0.0f, true},  {1.0f, 5.5f, 0.0f, false}, {1.0f, 0.0f, -5.5f, false},
        {2.0f, 10.0f, 10.0f, true}, {2.0f, 10.5f, 0.0f, false}, {2.0f, 0.0f, 10.5f, false},
        {3.0f, 15.0f, -15.0f, true}, {3.0f, 15.5f, 0.0f, false},
    };
    for (const Case& c : cases) {
        UIFixtures::ScreenScaleScope scale(c.scale);
        Core::Node* node = MakePlainNode();
        FuiResponder* responder = ResponderOf(node);
        responder->SetAccurateHit(true);

        MouseEventArgs down = Touch(MouseEventArgs::PHASE_BEGAN, 50.0f, 40.0f);
        EXPECT_TRUE(responder->HandleTouch(&down));
        EXPECT_EQ(down.m_bHandled, 0) << "an accurate touch-down leaves the event to responders below";
        EXPECT_EQ(down.m_nFlags, u32(MouseEventArgs::FLAG_ACCURATE_CLAIMED));
        MouseEventArgs up = Touch(MouseEventArgs::PHASE_ENDED, 50.0f + c.dx, 40.0f + c.dy);
        EXPECT_TRUE(responder->HandleTouch(&up));
        EXPECT_EQ(up.m_bHandled, 1);

        EXPECT_TRUE(m_Calls.empty()) << "callbacks wait for the end of the frame";
        Handlers()->Dispatch();
        const std::vector<u64> expected = c.click ? std::vector<u64>{0, 1} : std::vector<u64>{0};
        EXPECT_EQ(CalledIds(), expected) << "scale " << c.scale << " offset " << c.dx << ", " << c.dy;
        for (const Call& call : m_Calls)
            EXPECT_EQ(call.sender, u64(reinterpret_cast<uintptr_t>(node))) << "the owner node is the sender";
        m_Calls.clear();
        node->Release();
        // The frame ends: the queue forgets the released node, whose address the next one may get.
        Handlers()->Dispatch();
    }
}

TEST_F(Responder, ControlReleaseAlwaysFiresClickAndTellsTheHookWhatItWas)
{
    struct Case { float scale; float dx; bool click; };
    const Case cases[] = {{1.0f, 5.0f, true}, {1.0f, 6.0f, false}, {2.0f, 10.0f, true},
                          {2.0f, 10.5f, false}, {3.0f, 15.0f, true}, {3.0f, 16.0f, false}};
    for (const Case& c : cases) {
        UIFixtures::ScreenScaleScope scale(c.scale);
        TestControl* control = new TestControl();
        FuiResponder::SetCallback(control, FuiResponder::CB_CLICK, UIFixtures::MakeRecorder(&m_Calls));
        FuiResponder* responder = ResponderOf(control);
        control->SetResponder(responder);  // what views and buttons do when it is added
        responder->SetAccurateHit(true);

        MouseEventArgs down = Touch(MouseEventArgs::PHASE_BEGAN, 20.0f, 20.0f);
        responder->HandleTouch(&down);
        MouseEventArgs up = Touch(MouseEventArgs::PHASE_ENDED, 20.0f + c.dx, 20.0f);
        EXPECT_TRUE(responder->HandleTouch(&up));
        ASSERT_EQ(control->m_Ends.size(), 1u);
        EXPECT_EQ(control->m_Ends[0].click, c.click) << "scale " << c.scale << " dx " << c.dx;
        EXPECT_TRUE(control->m_Ends[0].inside);
        Handlers()->Dispatch();
        EXPECT_EQ(CalledIds(), std::vector<u64>{1}) << "the base release hook fires 1 on every release";
        m_Calls.clear();
        control->Release();
        Handlers()->Dispatch(); // the frame ends, see above
    }
}

TEST_F(Responder, ReleaseOutsideCountsOnlyWhenSticky)
{
    for (const bool bSticky : {false, true}) {
        TestControl* control = new TestControl();
        FuiResponder::SetCallback(control, FuiResponder::CB_CLICK, UIFixtures::MakeRecorder(&m_Calls));
        FuiResponder* responder = ResponderOf(control);
        responder->SetSticky(bSticky);
        MouseEventArgs up = Touch(MouseEventArgs::PHASE_ENDED, 500.0f, 500.0f);
        responder->HandleTouch(&up);
        ASSERT_EQ(control->m_Ends.size(), 1u);
        EXPECT_EQ(control->m_Ends[0].click, bSticky);
        EXPECT_FALSE(control->m_Ends[0].inside);
        control->Release();
        Handlers()->Dispatch(); // the frame ends, see above

        Core::Node* node = MakePlainNode({1});
        ResponderOf(node)->SetSticky(bSticky);
        MouseEventArgs upNode = Touch(MouseEventArgs::PHASE_ENDED, 500.0f, 500.0f);
        ResponderOf(node)->HandleTouch(&upNode);
        Handlers()->Dispatch();
        EXPECT_EQ(m_Calls.size(), bSticky ? 1u : 0u);
        m_Calls.clear();
        node->Release();
        Handlers()->Dispatch(); // the frame ends, see above
    }
}

TEST_F(Responder, AccurateResponderLeavesTheTouchDownToTheNextOneOnly)
{
    Core::Node* top = MakePlainNode({0});
    Core::Node* below = MakePlainNode({0});
    Core::Node* other = MakePlainNode({0});
    ResponderOf(top)->SetAccurateHit(true);
    ResponderOf(other)->SetAccurateHit(true);

    MouseEventArgs down = Touch(MouseEventArgs::PHASE_BEGAN, 50.0f, 40.0f);
    EXPECT_TRUE(ResponderOf(top)->HandleTouch(&down));
    EXPECT_FALSE(ResponderOf(other)->HandleTouch(&down)) << "a second accurate responder does not take it";
    down.m_nFlags = MouseEventArgs::FLAG_ACCURATE_CLAIMED;  // as the first left it
    EXPECT_TRUE(ResponderOf(below)->HandleTouch(&down));
    EXPECT_EQ(down.m_bHandled, 1);
    Handlers()->Dispatch();
    ASSERT_GE(m_Calls.size(), 2u);
    top->Release();
    below->Release();
    other->Release();
}

TEST_F(Responder, OneEventFiresOneOfTheIdsUpToTwoAndTheQueueKeepsOneCopy)
{
    Core::Node* first = MakePlainNode({1});
    Core::Node* second = MakePlainNode({1});
    MouseEventArgs up = Touch(MouseEventArgs::PHASE_ENDED, 50.0f, 40.0f);
    EXPECT_TRUE(ResponderOf(first)->FireCallback(FuiResponder::CB_CLICK, &up, 0));
    EXPECT_FALSE(ResponderOf(second)->FireCallback(FuiResponder::CB_CLICK, &up, 0));
    EXPECT_TRUE(ResponderOf(second)->FireCallback(FuiResponder::CB_LONG_PRESS, &up, 0) == false) << "no id 15 stored";

    // Two events, same id and parameter, one frame: queued once.
    MouseEventArgs again = Touch(MouseEventArgs::PHASE_ENDED, 50.0f, 40.0f);
    EXPECT_TRUE(ResponderOf(first)->FireCallback(FuiResponder::CB_CLICK, &again, 0));
    Handlers()->Dispatch();
    EXPECT_EQ(CalledIds(), std::vector<u64>{1});
    first->Release();
    second->Release();
}

TEST_F(Responder, MovesAreClassifiedAndFired)
{
    struct Case { float px, py, x, y; i32 code; bool handled; };
    const Case cases[] = {
        {20.0f, 30.0f, 60.0f, 40.0f, FuiResponder::TOUCH_MOVED_INSIDE, true},
        {0.0f, 0.0f, 60.0f, 40.0f, FuiResponder::TOUCH_MOVED_IN, true},
        {60.0f, 40.0f, 0.0f, 0.0f, FuiResponder::TOUCH_MOVED_OUT, true},
        {0.0f, 0.0f, 200.0f, 0.0f, FuiResponder::TOUCH_MOVED_OUTSIDE, false},
    };
    Core::Node* node = MakePlainNode({3, 4, 5, 6});
    m_Input.view().TouchBegan(9, 1.0f, 1.0f);  // touch 0 is down
    for (const Case& c : cases) {
        MouseEventArgs move = Touch(MouseEventArgs::PHASE_MOVED, c.x, c.y, c.px, c.py);
        EXPECT_EQ(ResponderOf(node)->ClassifyTouch(&move), c.code);
        EXPECT_TRUE(ResponderOf(node)->HandleTouch(&move));
        EXPECT_EQ(move.m_bHandled != 0, c.handled) << c.code;
        Handlers()->Dispatch();
        ASSERT_EQ(m_Calls.size(), 1u);
        EXPECT_EQ(m_Calls[0].id, u64(c.code));
        EXPECT_EQ(m_Calls[0].param, 0u) << "moves carry button -1, which is never down";
        m_Calls.clear();
    }
    MouseEventArgs downOutside = Touch(MouseEventArgs::PHASE_BEGAN, 500.0f, 500.0f);
    EXPECT_EQ(ResponderOf(node)->ClassifyTouch(&downOutside), FuiResponder::TOUCH_NONE);
    MouseEventArgs downInside = Touch(MouseEventArgs::PHASE_BEGAN, 11.0f, 21.0f);
    EXPECT_EQ(ResponderOf(node)->ClassifyTouch(&downInside), FuiResponder::TOUCH_DOWN_INSIDE);
    node->Release();

    // A control gets the move state in its hook.
    TestControl* control = new TestControl();
    FuiResponder::SetCallback(control, 3, UIFixtures::MakeRecorder(&m_Calls));
    for (const Case& c : cases) {
        MouseEventArgs move = Touch(MouseEventArgs::PHASE_MOVED, c.x - 10.0f, c.y - 20.0f, c.px - 10.0f, c.py - 20.0f);
        ResponderOf(control)->HandleTouch(&move);
    }
    EXPECT_EQ(control->m_Moves, (std::vector<u32>{0, 1, 2, 3}));
    control->Release();
}

TEST_F(Responder, TypeAndEnabledDecideWhetherTouchesAreTaken)
{
    TestControl* control = new TestControl();
    FuiResponder* responder = FuiResponder::Create();
    control->addComponent(responder);
    MouseEventArgs down = Touch(MouseEventArgs::PHASE_BEGAN, 10.0f, 10.0f);
    EXPECT_FALSE(responder->IsActive());
    EXPECT_FALSE(responder->HandleTouch(&down)) << "type 1 without callbacks";
    responder->SetResponderType(FuiResponder::TYPE_ALWAYS);
    EXPECT_TRUE(responder->IsActive());
    EXPECT_TRUE(responder->HandleTouch(&down));

    control->SetEnabled(false);
    control->SetEnabled(false);
    EXPECT_EQ(control->m_EnabledChanges, std::vector<bool>{false}) << "only a change is reported";
    MouseEventArgs again = Touch(MouseEventArgs::PHASE_BEGAN, 10.0f, 10.0f);
    EXPECT_FALSE(responder->HandleTouch(&again));
    control->Release();
}

TEST_F(Responder, TouchIndexesBeyondTheSlotsAreIgnored)
{
    Core::Node* node = MakePlainNode();
    for (const u32 nIndex : {11u, 12u, 0xFFFFFFFFu}) {
        MouseEventArgs down = Touch(MouseEventArgs::PHASE_BEGAN, 50.0f, 40.0f, 0.0f, 0.0f, nIndex);
        EXPECT_FALSE(ResponderOf(node)->HandleTouch(&down));
        MouseEventArgs move = Touch(MouseEventArgs::PHASE_MOVED, 50.0f, 40.0f, 0.0f, 0.0f, nIndex);
        EXPECT_FALSE(ResponderOf(node)->HandleTouch(&move));
        LongPressEventArgs hold(nIndex, Math::Vector3(50.0f, 40.0f, 0.0f), 0);
        EXPECT_FALSE(ResponderOf(node)->HandleLongPress(&hold));
    }
    Handlers()->Dispatch();
    EXPECT_TRUE(m_Calls.empty());
    node->Release();
}

TEST_F(Responder, LongPressReachesTheCallbackOrTheControlHook)
{
    Core::Node* node = MakePlainNode({15});
    LongPressEventArgs hold(0, Math::Vector3(50.0f, 40.0f, 0.0f), 0);
    EXPECT_TRUE(ResponderOf(node)->HandleLongPress(&hold));
    EXPECT_EQ(hold.m_bHandled, 1);
    LongPressEventArgs outside(0, Math::Vector3(500.0f, 40.0f, 0.0f), 1);
    EXPECT_FALSE(ResponderOf(node)->HandleLongPress(&outside));
    ResponderOf(node)->SetSticky(true);
    EXPECT_TRUE(ResponderOf(node)->HandleLongPress(&outside)) << "sticky takes it outside too";
    Handlers()->Dispatch();
    EXPECT_EQ(CalledIds(), std::vector<u64>{15});
    node->Release();

    TestControl* control = new TestControl();
    FuiResponder::SetCallback(control, FuiResponder::CB_CLICK, UIFixtures::MakeRecorder(&m_Calls));
    LongPressEventArgs onControl(0, Math::Vector3(10.0f, 10.0f, 0.0f), 0);
    EXPECT_FALSE(ResponderOf(control)->HandleLongPress(&onControl)) << "no callback under 15";
    EXPECT_EQ(control->m_nLongPresses, 0);
    FuiResponder::SetCallback(control, FuiResponder::CB_LONG_PRESS, UIFixtures::MakeRecorder(&m_Calls));
    EXPECT_TRUE(ResponderOf(control)->HandleLongPress(&onControl));
    EXPECT_EQ(control->m_nLongPresses, 1);
    control->SetEnabled(false);
    EXPECT_FALSE(ResponderOf(control)->HandleLongPress(&onControl));
    control->Release();
}

TEST_F(Responder, PinchReachesTheControlHookOnly)
{
    TestControl* control = new TestControl();
    FuiResponder* responder = FuiResponder::Create();
    control->addComponent(responder);
    PinchEventArgs pinch(1.5f, PinchEventArgs::PHASE_CHANGED, Math::Vector3::ZERO, Math::Vector3::UNIT_X);
    EXPECT_TRUE(responder->HandlePinch(&pinch));
    EXPECT_EQ(pinch.m_bHandled, 1);
    EXPECT_EQ(control->m_Pinches, std::vector<float>{1.5f});
    control->Release();

    Core::Node* node = MakePlainNode();
    PinchEventArgs other(2.0f, PinchEventArgs::PHASE_BEGAN, Math::Vector3::ZERO, Math::Vector3::UNIT_X);
    EXPECT_FALSE(ResponderOf(node)->HandlePinch(&other));
    node->Release();
}

TEST_F(Responder, InputDeviceTouchesDriveAClick)
{
    // The whole path: SDL-free view calls, the device, a listener handing touches to the responder.
    struct Forward : public Base::EventListener
    {
        void OnEvent(Base::EventArgs* args) override
        {
            if (auto* touch = dynamic_cast<MouseEventArgs*>(args))
                m_pResponder->HandleTouch(touch);
        }
        FuiResponder* m_pResponder = nullptr;
    } forward;
    Core::Node* node = MakePlainNode({0, 1});
    forward.m_pResponder = ResponderOf(node);
    m_Input.device().RegisterListener(&forward);
    m_Input.view().TouchBegan(77, 50.0f, 440.0f);  // engine (50, 40)
    m_Input.view().TouchEnded(77, 52.0f, 441.0f);
    Handlers()->Dispatch();
    EXPECT_EQ(CalledIds(), (std::vector<u64>{0, 1}));
    node->Release();
}

TEST_F(Responder, CallbackRunNowMayReplaceItsOwnEntry)
{
    Core::Node* node = MakePlainNode({});
    UIFixtures::CallRecorder* recorder = nullptr;
    FuiResponder::SetCallback(node, FuiResponder::CB_FOCUS_MOVED, UIFixtures::MakeRecorder(&m_Calls, &recorder));
    std::vector<Call> later;
    recorder->m_OnCall = [&] {
        // Drops the map's reference of the wrapper that is running.
        FuiResponder::SetCallback(node, FuiResponder::CB_FOCUS_MOVED, UIFixtures::MakeRecorder(&later));
        m_Calls.push_back(Call{99, 0, 0});  // still running: the recorder is alive
    };
    MouseEventArgs move = Touch(MouseEventArgs::PHASE_MOVED, 1.0f, 1.0f);
    EXPECT_TRUE(ResponderOf(node)->InvokeCallbackNow(FuiResponder::CB_FOCUS_MOVED, u64(reinterpret_cast<uintptr_t>(&move))));
    ASSERT_EQ(m_Calls.size(), 2u);
    EXPECT_EQ(m_Calls[0].id, 2u);
    EXPECT_EQ(m_Calls[0].param, u64(reinterpret_cast<uintptr_t>(&move)));
    EXPECT_EQ(m_Calls[1].id, 99u);
    EXPECT_TRUE(ResponderOf(node)->InvokeCallbackNow(FuiResponder::CB_FOCUS_MOVED, 0));
    EXPECT_EQ(later.size(), 1u);
    EXPECT_FALSE(ResponderOf(node)->InvokeCallbackNow(FuiResponder::CB_CLICK, 0));
    node->Release();
}

TEST_F(Responder, SetCallbackOwnsTheWrappers)
{
    bool bDeleted = false;
    struct Flagged : public Utils::CFunctionPtr
    {
        explicit Flagged(bool* deleted) : m_pDeleted(deleted) {}
        ~Flagged() override { *m_pDeleted = true; }
        u64 invoke(u64, u64, u64) override { return 0; }
        bool* m_pDeleted;
    };
    FuiResponder::SetCallback(nullptr, 1, new Utils::CFuncPtrWrapper(new Flagged(&bDeleted)));
    EXPECT_TRUE(bDeleted) << "a null node drops the wrapper";

    Core::Node* node = Core::Node::create(nullptr, "n");
    bDeleted = false;
    FuiResponder::SetCallback(node, 1, new Utils::CFuncPtrWrapper(new Flagged(&bDeleted)));
    FuiResponder* responder = ResponderOf(node);
    ASSERT_NE(responder, nullptr) << "made on demand";
    EXPECT_NE(responder->GetCallback(1), nullptr);
    FuiResponder::SetCallback(node, 1, UIFixtures::MakeRecorder(&m_Calls));
    EXPECT_TRUE(bDeleted) << "the replaced wrapper is released";
    EXPECT_EQ(ResponderOf(node), responder) << "the same responder is used again";
    FuiResponder::SetCallback(node, 1, nullptr);
    EXPECT_EQ(responder->GetCallback(1), nullptr);
    EXPECT_FALSE(responder->FireCallback(1, nullptr, 0));
    node->Release();
}

TEST_F(Responder, PendingCallsOfADestroyedResponderAreSkipped)
{
    Core::Node* node = MakePlainNode();
    MouseEventArgs down = Touch(MouseEventArgs::PHASE_BEGAN, 50.0f, 40.0f);
    ResponderOf(node)->HandleTouch(&down);
    node->Release();
    Handlers()->Dispatch();
    EXPECT_TRUE(m_Calls.empty());
}

class FakePool : public Ad::AudioPool
{
public:
    u32 Preload(const Utils::String& name) override { m_Preloaded.push_back(name); return 0; }
    void Clear() override {}
    u32 Play(const Utils::String& name, float fVolume, float fPitch) override
    {
        m_Played.push_back(name);
        EXPECT_EQ(fVolume, 1.0f);
        EXPECT_EQ(fPitch, 1.0f);
        return 0;
    }
    u32 PlayLoop(const Utils::String&, float, float) override { return 0; }
    void StopLoop(const Utils::String&) override {}

    std::vector<Utils::String> m_Preloaded;
    std::vector<Utils::String> m_Played;
};

class FakeAudio : public TestSupport::StubAudioDevice
{
public:
    Ad::AudioPool* GetPool() override { return &m_Pool; }
    FakePool m_Pool;
};

TEST_F(Responder, ClickPlaysTheSoundFileThroughTheAudioPool)
{
    FakeAudio audio;
    Core::Root* root = Core::Root::getInstance();
    Ad::AudioDevice* const previous = root->pAudioDevice;
    root->pAudioDevice = &audio;

    Core::Node* node = MakePlainNode({0, 1});
    FuiResponder* responder = ResponderOf(node);
    responder->SetSoundFile("sound/click.ogg");
    responder->SetSoundFile("sound/click.ogg");
    EXPECT_EQ(audio.m_Pool.m_Preloaded.size(), 1u) << "the same name is not preloaded again";
    MouseEventArgs down = Touch(MouseEventArgs::PHASE_BEGAN, 50.0f, 40.0f);
    responder->HandleTouch(&down);
    EXPECT_TRUE(audio.m_Pool.m_Played.empty()) << "only callback 1 plays";
    MouseEventArgs up = Touch(MouseEventArgs::PHASE_ENDED, 50.0f, 40.0f);
    responder->HandleTouch(&up);
    ASSERT_EQ(audio.m_Pool.m_Played.size(), 1u);
    EXPECT_EQ(audio.m_Pool.m_Played[0], "sound/click.ogg");

    // No audio device: the name is kept, nothing plays.
    root->pAudioDevice = nullptr;
    responder->SetSoundFile("sound/other.ogg");
    EXPECT_EQ(responder->GetSoundFile(), "sound/other.ogg");
    MouseEventArgs up2 = Touch(MouseEventArgs::PHASE_ENDED, 50.0f, 40.0f);
    responder->HandleTouch(&up2);
    root->pAudioDevice = previous;
    node->Release();
}

TEST_F(Responder, MadeByClassNameWithItsProperties)
{
    CU::ComponentService* service = CU::ComponentService::getInstance();
    CU::Component* made = service->CreateObject("Core.FuiResponder");
    FuiResponder* responder = dynamic_cast<FuiResponder*>(made);
    ASSERT_NE(responder, nullptr);
    EXPECT_EQ(responder->GetResponderType(), u32(FuiResponder::TYPE_WITH_CALLBACKS));
    const CU::FClass* descriptor = responder->getClass();
    const std::vector<Utils::String> keys = {"ResponderType", "AccurateHit", "IsSticky", "SoundFile"};
    EXPECT_EQ(descriptor->getPropertyKeys(), keys);
    CU::TValue<bool> sticky("IsSticky", true);
    EXPECT_TRUE(descriptor->setProperty(responder, &sticky));
    EXPECT_TRUE(responder->IsSticky());
    made->Release();
    EXPECT_EQ(service->CreateObject("Core.FuiControl"), nullptr) << "the control class is abstract";
}

TEST_F(Responder, ControlClockAndKind)
{
    TestControl* control = new TestControl();
    EXPECT_EQ(control->getKind(), u16(0x0200));
    EXPECT_TRUE(control->isControl());
    EXPECT_TRUE(control->isKindOf("Core.Node"));
    control->Tick(0.25f);
    control->Tick(0.5f);
    EXPECT_EQ(control->GetLocalTime(), 0.75f);
    ASSERT_EQ(control->m_Ticks.size(), 2u);
    EXPECT_EQ(control->m_Ticks[1], std::make_pair(0.75f, 0.25f));
    control->SetScreenRect(Core::FuiRect(100.0f, 50.0f, 300.0f, 150.0f));
    EXPECT_EQ(control->GetNormalizedClipRect(Utils::Dim<int>(400, 200)), Core::FuiRect(0.25f, 0.25f, 0.75f, 0.75f));
    control->Release();
}

TEST_F(Responder, RotationPropertyReadsDegrees)
{
    TestControl* control = new TestControl();
    const CU::FClass* descriptor = CU::ComponentService::getInstance()->FindClass("Core.FuiControl");
    ASSERT_NE(descriptor, nullptr);
    const std::vector<Utils::String> keys = {"Name", "InitVisible", "Pos", "Rot"};
    EXPECT_EQ(descriptor->getPropertyKeys(), keys);
    struct Case { float in; float out; };
    const Case cases[] = {{0.0f, 0.0f}, {45.0f, 45.0f}, {-90.0f, -90.0f}, {180.0f, 180.0f},
                          {359.0f, 359.0f}, {-359.0f, -359.0f}, {450.0f, -270.0f}};
    for (const Case& c : cases) {
        CU::TValue<float> rot("Rot", c.in);
        EXPECT_TRUE(descriptor->setProperty(control, &rot));
        CU::IValue* read = descriptor->findProperty("Rot")->createValue(control);
        ASSERT_NE(read, nullptr);
        EXPECT_NEAR(static_cast<CU::TValue<float>*>(read)->getValue(), c.out, 1e-3f) << c.in;
        delete read;
        EXPECT_EQ(control->getInitialOrientation(), control->getOrientation());
    }
    CU::TValue<Math::Vector2> pos("Pos", Math::Vector2(12.0f, -3.0f));
    EXPECT_TRUE(descriptor->setProperty(control, &pos));
    EXPECT_EQ(control->getPosition(), Math::Vector3(12.0f, -3.0f, 0.0f));
    EXPECT_EQ(control->getInitialPosition(), Math::Vector3(12.0f, -3.0f, 0.0f));
    control->Release();
}

} // namespace
