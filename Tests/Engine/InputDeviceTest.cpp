#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderDevice/rd_RenderContext.h"
#include "TestSupport/EngineRoot.h"
#include "UIFixtures.h"

using Core::MouseEventArgs;
using Core::PinchEventArgs;
using UIFixtures::EventRecorder;
using UIFixtures::HeardEvent;

namespace {

SDL_Event MouseButton(u32 type, u8 button, int x, int y, u32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, u32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the 320 x 480 view.
SDL_Event Finger(u32 type, i64 fingerId, float x, float y, i64 touchId = 7)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touchId;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x / 320.0f;
    e.tfinger.y = y / 480.0f;
    return e;
}

class InputDevice : public ::testing::Test
{
protected:
    void SetUp() override { m_Input.device().RegisterListener(&m_Heard); }

    Core::iOSInput& device() { return m_Input.device(); }
    Core::InputDelegate& view() { return m_Input.view(); }
    const std::vector<HeardEvent>& heard() const { return m_Heard.m_Events; }

    UIFixtures::ScreenScaleScope m_Scale{1.0f};
    UIFixtures::InputScope m_Input;
    EventRecorder m_Heard;
};

TEST_F(InputDevice, LeftMouseButtonIsTouchZeroInEngineUnits)
{
    // y grows upward in engine units: view point (10, 20) of a 480-point view is (10, 460).
    view().HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].kind, Base::EVENT_TOUCH);
    EXPECT_EQ(heard()[0].index, 0u);
    EXPECT_EQ(heard()[0].button, 0);
    EXPECT_EQ(heard()[0].phase, u32(MouseEventArgs::PHASE_BEGAN));
    EXPECT_EQ(heard()[0].position, Math::Vector3(10.0f, 460.0f, 0.0f));
    EXPECT_TRUE(device().IsTouchDown(0, 0));
    EXPECT_FALSE(device().IsTouchDown(0, -1)) << "only button 0 is ever down";
    EXPECT_EQ(device().GetTouchPosition(0), Math::Vector3(10.0f, 460.0f, 0.0f));

    // Moves within 8 units are not reported; the end then carries the began position.
    view().HandleEvent(MouseMotion(15, 20));
    EXPECT_EQ(heard().size(), 1u);
    view().HandleEvent(MouseMotion(30, 20));
    ASSERT_EQ(heard().size(), 2u);
    EXPECT_EQ(heard()[1].phase, u32(MouseEventArgs::PHASE_MOVED));
    EXPECT_EQ(heard()[1].button, MouseEventArgs::BUTTON_NONE);
    EXPECT_EQ(heard()[1].previous, Math::Vector3(10.0f, 460.0f, 0.0f));
    EXPECT_EQ(heard()[1].position, Math::Vector3(30.0f, 460.0f, 0.0f));

    view().HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 33, 22));
    ASSERT_EQ(heard().size(), 3u);
    EXPECT_EQ(heard()[2].phase, u32(MouseEventArgs::PHASE_ENDED));
    EXPECT_EQ(heard()[2].position, Math::Vector3(30.0f, 460.0f, 0.0f)) << "a small last move ends where last reported";
    EXPECT_FALSE(device().IsTouchDown(0, 0));
}

TEST_F(InputDevice, OtherButtonsAndMouseMadeFromTouchesAreSkipped)
{
    EXPECT_FALSE(view().HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20)));
    EXPECT_FALSE(view().HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(view().HandleEvent(MouseMotion(100, 100)));
    EXPECT_TRUE(heard().empty());
}

TEST_F(InputDevice, FingersWithAnyIdsGetTheElevenSlots)
{
    device().EnableMultiTouch(true);
    const i64 ids[12] = {1000000000000LL, -5, 77, 0, 3, 4, 123456789, 9, 10, 11, 0x7FFFFFFFFFFFFFFFLL, 42};
    for (int i = 0; i < 12; ++i)
        view().HandleEvent(Finger(SDL_FINGERDOWN, ids[i], 10.0f + 20.0f * float(i), 100.0f));
    ASSERT_EQ(heard().size(), 11u) << "the twelfth finger finds no slot";
    for (u32 i = 0; i < 11; ++i) {
        EXPECT_EQ(heard()[i].index, i);
        EXPECT_TRUE(device().IsTouchDown(i, 0));
    }
    // The slotless finger stays ignored for its whole life.
    view().HandleEvent(Finger(SDL_FINGERMOTION, 42, 300.0f, 300.0f));
    view().HandleEvent(Finger(SDL_FINGERUP, 42, 300.0f, 300.0f));
    EXPECT_EQ(heard().size(), 11u);

    // A freed slot is taken by the next finger.
    view().HandleEvent(Finger(SDL_FINGERUP, 77, 50.0f, 100.0f));
    ASSERT_EQ(heard().size(), 12u);
    EXPECT_EQ(heard()[11].index, 2u);
    EXPECT_EQ(heard()[11].phase, u32(MouseEventArgs::PHASE_ENDED));
    view().HandleEvent(Finger(SDL_FINGERDOWN, 555, 5.0f, 5.0f));
    ASSERT_EQ(heard().size(), 13u);
    EXPECT_EQ(heard()[12].index, 2u);

    // Queries outside the slots answer nothing.
    EXPECT_FALSE(device().IsTouchDown(11, 0));
    EXPECT_FALSE(device().IsTouchDown(0xFFFFFFFFu, 0));
    EXPECT_EQ(device().GetTouchPosition(1000), Math::Vector3::ZERO);
}

TEST_F(InputDevice, WithoutMultiTouchOnlyOneTouchIsTracked)
{
    view().HandleEvent(Finger(SDL_FINGERDOWN, 1, 10.0f, 10.0f));
    view().HandleEvent(Finger(SDL_FINGERDOWN, 2, 100.0f, 10.0f));
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_FALSE(device().IsTouchDown(1, 0));
}

TEST_F(InputDevice, DisabledDispatcherSendsNothingButKeepsState)
{
    device().SetEnabled(false);
    view().TouchBegan(5, 40.0f, 80.0f);
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(device().IsTouchDown(0, 0));
    EXPECT_EQ(device().GetTouchPosition(0), Math::Vector3(40.0f, 400.0f, 0.0f));
    device().SetEnabled(true);
    view().TouchEnded(5, 40.0f, 80.0f);
    EXPECT_EQ(heard().size(), 1u);
}

TEST_F(InputDevice, CancelledTouchEndsLikeALiftedOne)
{
    // Receivers such as pad buttons let go only on an end: a cancel sends one.
    view().TouchBegan(5, 40.0f, 80.0f);
    view().TouchCancelled(5, 60.0f, 80.0f);
    ASSERT_EQ(heard().size(), 2u);
    EXPECT_EQ(heard()[1].phase, u32(MouseEventArgs::PHASE_ENDED));
    EXPECT_EQ(heard()[1].button, 0);
    EXPECT_EQ(heard()[1].position, Math::Vector3(60.0f, 400.0f, 0.0f)) << "moved past the threshold: where it was";
    EXPECT_EQ(heard()[1].previous, Math::Vector3(40.0f, 400.0f, 0.0f));
    EXPECT_FALSE(device().IsTouchDown(0, 0));
    // The slot's next touch starts from where the cancelled one ended.
    view().TouchBegan(6, 10.0f, 10.0f);
    EXPECT_EQ(heard().back().previous, Math::Vector3(60.0f, 400.0f, 0.0f));
}

TEST_F(InputDevice, LosingTheFocusCancelsEveryTouch)
{
    device().EnableMultiTouch(true);
    device().EnableLongPress(true);
    view().HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    view().HandleEvent(Finger(SDL_FINGERDOWN, 4, 100.0f, 100.0f));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(view().HandleEvent(focus));
    ASSERT_EQ(heard().size(), 4u);
    EXPECT_EQ(heard()[2].index, 0u);
    EXPECT_EQ(heard()[2].phase, u32(MouseEventArgs::PHASE_ENDED));
    EXPECT_EQ(heard()[2].position, Math::Vector3(10.0f, 460.0f, 0.0f)) << "where it was last reported";
    EXPECT_EQ(heard()[3].index, 1u);
    EXPECT_EQ(heard()[3].phase, u32(MouseEventArgs::PHASE_ENDED));
    EXPECT_FALSE(device().IsTouchDown(0, 0));
    EXPECT_FALSE(device().IsTouchDown(1, 0));
    view().Update(2.0f);
    view().Update(2.0f);
    view().HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20));
    EXPECT_EQ(heard().size(), 4u) << "no second end, no long press after the cancel";
    view().HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    EXPECT_EQ(heard().back().index, 0u) << "the mouse gets touch 0 again";
}

TEST_F(InputDevice, LosingTheFocusMidPinchEndsThePinchAndSwallowsItsTouches)
{
    device().EnableMultiTouch(true);
    device().EnablePinch(true);
    view().HandleEvent(Finger(SDL_FINGERDOWN, 11, 100.0f, 240.0f));
    view().HandleEvent(Finger(SDL_FINGERDOWN, 12, 200.0f, 240.0f));
    view().HandleEvent(Finger(SDL_FINGERMOTION, 12, 250.0f, 240.0f));
    ASSERT_EQ(heard().back().kind, Base::EVENT_PINCH);
    const size_t nBefore = heard().size();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    view().HandleEvent(focus);
    ASSERT_EQ(heard().size(), nBefore + 1) << "the pinch ends; its touches end silently";
    EXPECT_EQ(heard().back().kind, Base::EVENT_PINCH);
    EXPECT_EQ(heard().back().phase, u32(PinchEventArgs::PHASE_ENDED));
    EXPECT_FALSE(device().IsGestureActive());
    EXPECT_FALSE(device().IsTouchDown(0, 0));
    EXPECT_FALSE(device().IsTouchDown(1, 0));
}

TEST_F(InputDevice, ATouchLiftedOutsideTheExclusiveRectanglesIsNoLongerDown)
{
    device().SetExclusiveRect(Utils::URect<float>(0.0f, 0.0f, 100.0f, 100.0f));
    view().TouchBegan(1, 50.0f, 400.0f);  // engine (50, 80): inside
    view().TouchEnded(1, 200.0f, 400.0f); // engine (200, 80): outside
    EXPECT_EQ(heard().size(), 1u) << "the end outside is not sent";
    EXPECT_FALSE(device().IsTouchDown(0, 0)) << "but the finger is up";
    EXPECT_EQ(device().GetTouchPosition(0), Math::Vector3(50.0f, 80.0f, 0.0f));
}

TEST_F(InputDevice, LongPressComesAFrameAfterTheHoldAndRepeats)
{
    device().EnableLongPress(true);
    view().TouchBegan(5, 40.0f, 80.0f);
    view().TouchMoved(5, 44.0f, 80.0f);  // within the threshold: the hold goes on
    const size_t nTouchEvents = heard().size();
    view().Update(0.5f);
    view().Update(0.5f);
    view().Update(0.25f);  // 1.25 s: recognised, nothing sent yet
    EXPECT_EQ(heard().size(), nTouchEvents);
    view().Update(0.015625f);
    ASSERT_EQ(heard().size(), nTouchEvents + 1);
    EXPECT_EQ(heard().back().kind, Base::EVENT_LONG_PRESS);
    EXPECT_EQ(heard().back().count, 0u);
    EXPECT_EQ(heard().back().position, Math::Vector3(40.0f, 400.0f, 0.0f));
    view().Update(0.0625f);
    EXPECT_EQ(heard().size(), nTouchEvents + 1);
    view().Update(0.0625f);
    ASSERT_EQ(heard().size(), nTouchEvents + 2);
    EXPECT_EQ(heard().back().count, 1u);
    view().TouchEnded(5, 40.0f, 80.0f);
    view().Update(1.0f);
    view().Update(1.0f);
    EXPECT_EQ(heard().back().kind, Base::EVENT_TOUCH) << "no long press after the touch ended";
}

TEST_F(InputDevice, MovingBeforeTheHoldIsRecognisedRestartsIt)
{
    device().EnableLongPress(true);
    view().TouchBegan(5, 40.0f, 80.0f);
    view().Update(1.0f);
    view().TouchMoved(5, 100.0f, 80.0f);
    view().Update(1.0f);
    ASSERT_EQ(heard().size(), 2u) << "1 s since the move: not yet recognised";
    view().Update(0.25f);
    EXPECT_EQ(heard().size(), 2u);
    view().Update(0.25f);
    ASSERT_EQ(heard().size(), 3u);
    EXPECT_EQ(heard().back().position, Math::Vector3(100.0f, 400.0f, 0.0f)) << "the hold started again where it moved";
}

TEST_F(InputDevice, RootUpdateDrivesTheLongPressTimer)
{
    device().EnableLongPress(true);
    view().TouchBegan(5, 40.0f, 80.0f);
    const float fSaved = Core::Root::getInstance()->fFrameTime;
    Core::Root::getInstance()->fFrameTime = 1.5f;
    device().Update();
    device().Update();
    Core::Root::getInstance()->fFrameTime = fSaved;
    EXPECT_EQ(heard().back().kind, Base::EVENT_LONG_PRESS);
}

TEST_F(InputDevice, TwoFingersPinchAndTheirEndsAreSwallowed)
{
    device().EnableMultiTouch(true);
    device().EnablePinch(true);
    view().HandleEvent(Finger(SDL_FINGERDOWN, 11, 100.0f, 240.0f));
    view().HandleEvent(Finger(SDL_FINGERDOWN, 12, 200.0f, 240.0f));
    ASSERT_EQ(heard().size(), 2u);
    EXPECT_FALSE(device().IsGestureActive());

    view().HandleEvent(Finger(SDL_FINGERMOTION, 12, 250.0f, 240.0f));
    ASSERT_EQ(heard().size(), 4u) << "the finger's move, then the pinch";
    EXPECT_EQ(heard()[3].kind, Base::EVENT_PINCH);
    EXPECT_EQ(heard()[3].phase, u32(PinchEventArgs::PHASE_BEGAN));
    EXPECT_FLOAT_EQ(heard()[3].scale, 1.5f);
    EXPECT_EQ(heard()[3].position, Math::Vector3(100.0f, 240.0f, 0.0f));
    EXPECT_EQ(heard()[3].previous, Math::Vector3(250.0f, 240.0f, 0.0f));
    EXPECT_TRUE(device().IsGestureActive());

    view().HandleEvent(Finger(SDL_FINGERMOTION, 11, 50.0f, 240.0f));
    ASSERT_EQ(heard().size(), 6u);
    EXPECT_EQ(heard()[5].phase, u32(PinchEventArgs::PHASE_CHANGED));
    EXPECT_FLOAT_EQ(heard()[5].scale, 2.0f);
    EXPECT_EQ(heard()[5].position, Math::Vector3(100.0f, 240.0f, 0.0f)) << "points where the gesture began";

    view().HandleEvent(Finger(SDL_FINGERUP, 12, 250.0f, 240.0f));
    ASSERT_EQ(heard().size(), 7u) << "the pinch ends; the finger's end is swallowed";
    EXPECT_EQ(heard()[6].phase, u32(PinchEventArgs::PHASE_ENDED));
    EXPECT_TRUE(device().IsGestureActive()) << "until every touch has lifted";
    view().HandleEvent(Finger(SDL_FINGERUP, 11, 50.0f, 240.0f));
    EXPECT_EQ(heard().size(), 7u);
    EXPECT_FALSE(device().IsGestureActive());

    // The next touch ends normally again.
    view().HandleEvent(Finger(SDL_FINGERDOWN, 13, 10.0f, 10.0f));
    view().HandleEvent(Finger(SDL_FINGERUP, 13, 10.0f, 10.0f));
    EXPECT_EQ(heard().back().phase, u32(MouseEventArgs::PHASE_ENDED));
}

TEST_F(InputDevice, NoPinchWhileItIsOff)
{
    device().EnableMultiTouch(true);
    view().HandleEvent(Finger(SDL_FINGERDOWN, 11, 100.0f, 240.0f));
    view().HandleEvent(Finger(SDL_FINGERDOWN, 12, 200.0f, 240.0f));
    view().HandleEvent(Finger(SDL_FINGERMOTION, 12, 300.0f, 240.0f));
    for (const HeardEvent& e : heard())
        EXPECT_EQ(e.kind, Base::EVENT_TOUCH);
}

TEST_F(InputDevice, ExclusiveRectanglesDropInputOutside)
{
    device().SetExclusiveRect(Utils::URect<float>(0.0f, 0.0f, 100.0f, 100.0f));
    view().TouchBegan(1, 50.0f, 400.0f);  // engine (50, 80): inside
    view().TouchBegan(2, 200.0f, 400.0f); // engine (200, 80): outside
    device().EnableMultiTouch(true);
    view().TouchBegan(3, 200.0f, 400.0f);
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].position, Math::Vector3(50.0f, 80.0f, 0.0f));
    device().ClearExclusiveRects();
    EXPECT_TRUE(device().GetExclusiveRects().empty());
}

TEST_F(InputDevice, ScreenScaleAndViewportMapPoints)
{
    UIFixtures::ScreenScaleScope scale(2.0f);
    view().SetViewport(2.0f, 10.0f, 20.0f);
    // X = (x s - ox) / k, Y = (s H - y s - oy) / k
    EXPECT_EQ(view().MapToGL(15.0f, 30.0f), Math::Vector3((30.0f - 10.0f) / 2.0f, (960.0f - 60.0f - 20.0f) / 2.0f, 0.0f));
}

} // namespace

namespace {

TEST_F(InputDevice, EventsPolledFromSdlReachTheView)
{
    // The events subsystem needs no window; the test pushes what a touch screen would.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event down = Finger(SDL_FINGERDOWN, 314159, 160.0f, 240.0f);
    SDL_Event up = Finger(SDL_FINGERUP, 314159, 160.0f, 240.0f);
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    SDL_Event event;
    while (SDL_PollEvent(&event))
        view().HandleEvent(event);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    ASSERT_EQ(heard().size(), 2u);
    EXPECT_EQ(heard()[0].index, 0u);
    EXPECT_EQ(heard()[0].position, Math::Vector3(160.0f, 240.0f, 0.0f));
    EXPECT_EQ(heard()[1].phase, u32(MouseEventArgs::PHASE_ENDED));
}

} // namespace

namespace {

// A 1136 x 640 surface at scale 1 running the 480 x 320 layout: the viewport
// is fitted at scale 2 with bars of 88 pixels left and right.
TEST(InputViewMapping, FollowsTheRenderContextsFittedViewport)
{
    UIFixtures::ScreenScaleScope scale(1.0f);
    Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
    info->SetDeviceType(Utils::SystemInfo::DEVICE_IPHONE);
    TestSupport::ENGINE_ROOT_DESC desc;
    desc.m_nWidth = 1136;
    desc.m_nHeight = 640;
    TestSupport::EngineRoot engine(desc);
    ASSERT_TRUE(engine.IsReady());
    Rd::RenderContext* const context = engine.GetContext();

    Core::iOSInput device;
    device.AttachView(1136.0f, 640.0f);
    EXPECT_TRUE(device.GetView()->IsRegisteredWith(context));
    EXPECT_EQ(device.GetView()->MapToGL(100.0f, 40.0f), Math::Vector3(100.0f, 600.0f, 0.0f)) << "not fitted yet";

    context->AdjustViewport();
    ASSERT_FLOAT_EQ(context->GetViewportScale(), 2.0f);
    const Core::ViewMapping& mapping = device.GetView()->GetMapping();
    EXPECT_EQ(mapping.fViewHeight, 640.0f);
    EXPECT_EQ(mapping.fViewportScale, 2.0f);
    EXPECT_EQ(mapping.fOriginX, 88.0f);
    EXPECT_EQ(mapping.fOriginY, 0.0f);
    // The layout's corners: the left bar's edge at the bottom, the right one's at the top.
    EXPECT_EQ(device.GetView()->MapToGL(88.0f, 640.0f), Math::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(device.GetView()->MapToGL(1048.0f, 0.0f), Math::Vector3(480.0f, 320.0f, 0.0f));
    EXPECT_EQ(mapping.MapToUI(480.0f, 320.0f), Math::Vector2(1048.0f, 0.0f));

    // A view laid over a context fitted before takes its viewport at once.
    Core::iOSInput later;
    later.AttachView(1136.0f, 640.0f);
    EXPECT_EQ(later.GetView()->GetMapping().fViewportScale, 2.0f);
    EXPECT_EQ(later.GetView()->GetMapping().fOriginX, 88.0f);
    const size_t nListeners = context->GetListenerCount();
    device.DetachView();
    EXPECT_EQ(context->GetListenerCount(), nListeners - 1) << "a view that goes stops listening";
}

} // namespace
