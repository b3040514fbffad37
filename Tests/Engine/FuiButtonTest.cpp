#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Engine/Render2D/core_Material2D.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/UI/core_ButtonClasses.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiSimpleButton.h"
#include "Engine/UI/core_FuiSpriteButton.h"
#include "Engine/Visual2D/core_SpriteAnim.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "TestSupport/EngineRoot.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "UIFixtures.h"

using Core::FuiButton;
using Core::FuiResponder;
using Core::FuiSimpleButton;
using Core::FuiSpriteButton;
using Core::MouseEventArgs;

namespace {

// Buttons draw with the shipped "core/white.tex": a device and the core package.
class FuiButtonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pRoot.reset(new TestSupport::EngineRoot());
        ASSERT_TRUE(m_pRoot->IsReady());
        ImageLib::RegisterStandardCodecs();
        Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        for (const char* archive : {"/shaders.lpk", "/core.lpk"})
            ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + archive))));
        Core::RegisterEngineClasses();
        Handlers()->Dispatch();
    }

    void TearDown() override
    {
        Handlers()->Dispatch();
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pRoot.reset();
    }

    static Core::HandlersMgr* Handlers() { return Core::HandlersMgr::getInstance(); }

    // An 80 x 30 button centred on (100, 100), covering x 60..140, y 85..115,
    // with recorders on callbacks 0, 1 and 15.
    FuiSimpleButton* MakeButton(bool bToggle)
    {
        FuiSimpleButton* button = FuiSimpleButton::Create(Math::Vector2(100.0f, 100.0f), Utils::Dim<float>(80.0f, 30.0f),
                                                          "btn", nullptr, false);
        button->SetToggleButton(bToggle);
        for (const i32 id : {0, 1, 15})
            FuiResponder::SetCallback(button, id, UIFixtures::MakeRecorder(&m_Calls));
        return button;
    }

    int Count(u64 id) const
    {
        int n = 0;
        for (const UIFixtures::Call& c : m_Calls)
            n += c.id == id ? 1 : 0;
        return n;
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
    UIFixtures::InputScope m_Input;
    std::vector<UIFixtures::Call> m_Calls;
};

MouseEventArgs Touch(u32 nPhase, const Math::Vector2& p, const Math::Vector2& prev)
{
    return MouseEventArgs(0, nPhase == MouseEventArgs::PHASE_MOVED ? -1 : 0, nPhase, Math::Vector3(p.x, p.y, 0.0f),
                          Math::Vector3(prev.x, prev.y, 0.0f));
}

bool SameColour(const Math::ColourValue& a, const Math::ColourValue& b)
{
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

FuiResponder* ResponderOf(Core::Node* node)
{
    return dynamic_cast<FuiResponder*>(node->findComponent("Core.FuiResponder", true));
}

TEST_F(FuiButtonTest, ToggleButtonFollowsDownUpSequences)
{
    const Math::Vector2 in(100.0f, 100.0f), in2(120.0f, 110.0f), out(200.0f, 100.0f);
    // 'd' down, 'u' up, 'm' move to the point; each step names its point.
    struct Step { char what; Math::Vector2 at; };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        bool toggled;
        int clicks;
    };
    const Case cases[] = {
        {"tap inside", {{'d', in}, {'u', in2}}, true, 1},
        {"release outside flips without a click", {{'d', in}, {'m', out}, {'u', out}}, true, 0},
        {"slide off and back", {{'d', in}, {'m', out}, {'m', in2}, {'u', in2}}, true, 1},
        {"two taps", {{'d', in}, {'u', in}, {'d', in2}, {'u', in2}}, false, 2},
        {"tap, then release outside", {{'d', in}, {'u', in}, {'d', in}, {'u', out}}, false, 1},
    };
    for (const Case& c : cases) {
        FuiSimpleButton* button = MakeButton(true);
        FuiResponder* responder = ResponderOf(button);
        ASSERT_NE(responder, nullptr);
        ASSERT_EQ(button->GetResponder(), responder) << "the button links the responder it is given";
        Math::Vector2 last = c.steps.front().at;
        // The responder fires a callback once per event object: each step gets its own.
        std::vector<std::unique_ptr<MouseEventArgs>> events;
        for (const Step& s : c.steps) {
            const u32 phase = s.what == 'd' ? MouseEventArgs::PHASE_BEGAN
                              : s.what == 'u' ? MouseEventArgs::PHASE_ENDED
                                              : MouseEventArgs::PHASE_MOVED;
            events.emplace_back(new MouseEventArgs(Touch(phase, s.at, last)));
            responder->HandleTouch(events.back().get());
            Handlers()->Dispatch();  // a frame per step: the queue keeps one call per target
            if (s.what == 'm') {
                EXPECT_TRUE(SameColour(button->GetBackground()->getColor(), FuiSimpleButton::DEFAULT_COLORS[2]))
                    << c.name << ": a pressed button keeps its look while the finger slides";
            }
            last = s.at;
        }
        Handlers()->Dispatch();
        EXPECT_EQ(button->IsToggled(), c.toggled) << c.name;
        EXPECT_FALSE(button->IsPressed()) << c.name;
        const u32 state = c.toggled ? FuiButton::STATE_TOGGLED : FuiButton::STATE_NORMAL;
        EXPECT_EQ(button->GetState(), state) << c.name;
        EXPECT_TRUE(SameColour(button->GetBackground()->getColor(), FuiSimpleButton::DEFAULT_COLORS[state])) << c.name;
        EXPECT_EQ(Count(1), c.clicks) << c.name;
        m_Calls.clear();
        button->Release();
    }
}

TEST_F(FuiButtonTest, HoverAndHidingFollowTheToggleFlag)
{
    FuiSimpleButton* button = MakeButton(false);
    FuiResponder* responder = ResponderOf(button);
    MouseEventArgs enter = Touch(MouseEventArgs::PHASE_MOVED, Math::Vector2(100.0f, 100.0f), Math::Vector2(0.0f, 0.0f));
    responder->HandleTouch(&enter);
    EXPECT_EQ(button->GetState(), u32(FuiButton::STATE_HOVER));
    button->setVisible(false);
    EXPECT_EQ(button->GetState(), u32(FuiButton::STATE_NORMAL)) << "hiding a hovered button returns it to normal";

    button->setVisible(true);
    button->SetToggled(true);
    EXPECT_TRUE(SameColour(button->GetBackground()->getColor(), FuiSimpleButton::DEFAULT_COLORS[3]));
    responder->HandleTouch(&enter);
    EXPECT_EQ(button->GetState(), u32(FuiButton::STATE_TOGGLED)) << "entering a toggled button keeps it toggled";
    // Not a toggle button: nothing clears the flag, so a release keeps the toggled look.
    MouseEventArgs down = Touch(MouseEventArgs::PHASE_BEGAN, Math::Vector2(100.0f, 100.0f), Math::Vector2(100.0f, 100.0f));
    MouseEventArgs up = Touch(MouseEventArgs::PHASE_ENDED, Math::Vector2(100.0f, 100.0f), Math::Vector2(100.0f, 100.0f));
    responder->HandleTouch(&down);
    responder->HandleTouch(&up);
    EXPECT_EQ(button->GetState(), u32(FuiButton::STATE_TOGGLED));
    EXPECT_FALSE(button->IsPressed());
    button->SetToggled(false);
    EXPECT_EQ(button->GetState(), u32(FuiButton::STATE_NORMAL));
    button->Release();
}

TEST_F(FuiButtonTest, SimpleButtonLayoutColoursAndStatesAboveFourAreIgnored)
{
    FuiSimpleButton* button = MakeButton(false);
    Core::Node* man = button->GetManipulationNode();
    ASSERT_NE(man, nullptr);
    EXPECT_EQ(man->getParentNode(), button);
    EXPECT_EQ(button->GetContentNode()->getParentNode(), man) << "the content hangs on the manipulation node";
    EXPECT_EQ(button->getKind(), u16(0x0204));
    Core::Node* bg = button->GetContentChild(FuiSimpleButton::BACKGROUND_NODE_NAME);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getPosition(), Math::Vector3(2.0f, 2.0f, 2.0f));
    const Utils::URect<float> box = button->GetBackground()->getLocalRect();
    EXPECT_NEAR(box.right - box.left, 76.0f, 1e-3f);
    EXPECT_NEAR(box.bottom - box.top, 26.0f, 1e-3f);
    EXPECT_NEAR(box.left, 0.0f, 1e-3f);
    EXPECT_TRUE(SameColour(button->GetOutlineColor(), FuiSimpleButton::DEFAULT_OUTLINE));
    EXPECT_TRUE(button->HitTest(Math::Vector2(61.0f, 86.0f)));
    EXPECT_FALSE(button->HitTest(Math::Vector2(59.0f, 100.0f)));

    button->ChangeState(FuiButton::STATE_DISABLED);
    EXPECT_TRUE(SameColour(button->GetBackground()->getColor(), FuiSimpleButton::DEFAULT_COLORS[4]));
    EXPECT_EQ(button->GetState(), u32(FuiButton::STATE_NORMAL)) << "ChangeState stores nothing";

    const Math::ColourValue before = button->GetBackground()->getColor();
    for (const u32 bad : {5u, 6u, 0xFFFFFFFFu}) {
        button->ChangeState(bad);
        button->SetStateColor(bad, Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_TRUE(SameColour(button->GetBackground()->getColor(), before)) << bad;
    }

    const Math::ColourValue red(1.0f, 0.0f, 0.0f, 1.0f);
    button->ChangeState(FuiButton::STATE_NORMAL);
    button->SetStateColor(FuiButton::STATE_NORMAL, red);
    EXPECT_TRUE(SameColour(button->GetBackground()->getColor(), red)) << "the current state's colour shows at once";

    button->Resize(Utils::Dim<float>(100.0f, 40.0f));
    const Utils::URect<float> resized = button->GetBackground()->getLocalRect();
    EXPECT_NEAR(resized.right - resized.left, 96.0f, 1e-3f);
    EXPECT_EQ(button->GetContentChild(FuiSimpleButton::LABEL_ANCHOR_NODE_NAME)->getPosition(),
              Math::Vector3(50.0f, 20.0f, 0.0f));
    button->Release();
}

TEST_F(FuiButtonTest, DisablingGraysFrameAndBackground)
{
    // The shipped 2D pipeline makes the "GrayScale" prefab.
    Core::RenderPipeline2D* const pipeline = Core::RenderPipeline2D::getInstance();
    pipeline->Initialize();
    Core::Material2D* const gray = Core::Material2D::Create("GrayScale");
    ASSERT_NE(nullptr, gray);
    gray->Release();
    FuiSimpleButton* button = MakeButton(false);
    auto* frame = dynamic_cast<Core::Simple2D*>(button->GetFrameEntity());
    ASSERT_NE(frame, nullptr);
    Core::Material2D* const standard = frame->getMaterial();
    button->SetEnabled(false);
    EXPECT_NE(frame->getMaterial(), standard);
    EXPECT_EQ("GrayScale", frame->getMaterial()->GetPrefab()->GetName());
    EXPECT_NE(button->GetBackground()->getMaterial(), standard);
    button->SetEnabled(true);
    EXPECT_EQ(frame->getMaterial(), standard);
    EXPECT_EQ(button->GetBackground()->getMaterial(), standard);
    button->Release();
    pipeline->Shutdown();
}

TEST_F(FuiButtonTest, LongPressShrinksAndTheReleaseScalesBack)
{
    FuiSimpleButton* button = MakeButton(false);
    FuiResponder* responder = ResponderOf(button);
    MouseEventArgs down = Touch(MouseEventArgs::PHASE_BEGAN, Math::Vector2(100.0f, 100.0f), Math::Vector2(100.0f, 100.0f));
    responder->HandleTouch(&down);
    button->OnLongPress(nullptr);
    Core::AnimationMgr* mgr = Core::AnimationMgr::getInstance();
    for (int i = 0; i < 10; ++i)
        mgr->Update(0.02f);
    EXPECT_NEAR(button->GetManipulationNode()->getScale().x, 0.8f, 1e-4f);
    Handlers()->Dispatch();
    EXPECT_EQ(Count(15), 1);

    MouseEventArgs up = Touch(MouseEventArgs::PHASE_ENDED, Math::Vector2(100.0f, 100.0f), Math::Vector2(100.0f, 100.0f));
    responder->HandleTouch(&up);
    EXPECT_EQ(button->GetManipulationNode()->getScale(), Math::Vector3::UNIT_SCALE);

    // A release in the middle of the shrink stops it.
    responder->HandleTouch(&down);
    button->OnLongPress(nullptr);
    mgr->Update(0.04f);
    responder->HandleTouch(&up);
    for (int i = 0; i < 5; ++i)
        mgr->Update(0.02f);
    EXPECT_EQ(button->GetManipulationNode()->getScale(), Math::Vector3::UNIT_SCALE);
    button->Release();
}

// Whatever the behaviour type, a long press's shrink does not outlive the
// release: a button whose states move it bounces back, any other snaps back.
TEST_F(FuiButtonTest, LongPressShrinkEndsWithTheReleaseForEveryButtonKind)
{
    FuiSimpleButton* simple = MakeButton(false);
    simple->SetBehaviorType(FuiButton::BEHAVIOR_BOUNCE); // its states only recolour
    FuiSpriteButton* sprite =
        FuiSpriteButton::Create(Math::Vector2(100.0f, 100.0f), "sb", Core::FuiView::DEFAULT_FRAME, nullptr, false);
    Core::AnimationMgr* mgr = Core::AnimationMgr::getInstance();
    MouseEventArgs down = Touch(MouseEventArgs::PHASE_BEGAN, Math::Vector2(100.0f, 100.0f), Math::Vector2(100.0f, 100.0f));
    for (FuiButton* button : {static_cast<FuiButton*>(simple), static_cast<FuiButton*>(sprite)}) {
        button->OnTouchBegan(&down);
        for (int i = 0; i < 15; ++i)
            mgr->Update(0.02f);
        button->OnLongPress(nullptr);
        for (int i = 0; i < 5; ++i)
            mgr->Update(0.02f);
        EXPECT_NEAR(button->GetManipulationNode()->getScale().x, 0.8f, 1e-4f);
        button->OnTouchEnded(&down, true, true);
        for (int i = 0; i < 12; ++i)
            mgr->Update(0.02f);
        EXPECT_NEAR(button->GetManipulationNode()->getScale().x, 1.0f, 1e-5f) << button->getName();
    }
    Handlers()->Dispatch();
    simple->Release();
    sprite->Release();
}

TEST_F(FuiButtonTest, BehaviourTypeResetsThePowerOnlyOnAChange)
{
    FuiSimpleButton* button = MakeButton(false);
    button->SetBehaviorType(FuiButton::BEHAVIOR_BOUNCE);
    EXPECT_EQ(button->GetBehaviorPower(), Math::Vector2(0.9f, 0.9f));
    button->SetBehaviorPower(Math::Vector2(0.7f, 0.7f));
    button->SetBehaviorType(FuiButton::BEHAVIOR_BOUNCE);
    EXPECT_EQ(button->GetBehaviorPower(), Math::Vector2(0.7f, 0.7f));
    button->SetBehaviorType(FuiButton::BEHAVIOR_OFFSET);
    EXPECT_EQ(button->GetBehaviorPower(), Math::Vector2(1.0f, 1.0f));
    button->SetBehaviorType(FuiButton::BEHAVIOR_BUILD_IN);
    EXPECT_EQ(button->GetBehaviorPower(), Math::Vector2(1.0f, 1.0f));
    button->Release();
}

TEST_F(FuiButtonTest, MadeByClassName)
{
    CU::Component* made = CU::ComponentService::getInstance()->CreateObject("Core.FuiSimpleButton");
    FuiSimpleButton* button = dynamic_cast<FuiSimpleButton*>(made);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetSize(), Utils::Dim<float>(80.0f, 30.0f));
    EXPECT_EQ(button->GetResponder(), nullptr);
    EXPECT_TRUE(button->isKindOf("Core.FuiView"));
    EXPECT_EQ(CU::ComponentService::getInstance()->CreateObject("Core.FuiButton"), nullptr);
    button->Release();
}

// The bounce behaviour of sprite buttons against the simple button's recolouring:
// a press scales "man" to the power over 0.2 s, the release back to (1, 1).
TEST_F(FuiButtonTest, SpriteButtonBouncesBackToFullScaleAfterTheRelease)
{
    FuiSpriteButton* sprite =
        FuiSpriteButton::Create(Math::Vector2(100.0f, 100.0f), "sb", Core::FuiView::DEFAULT_FRAME, nullptr, true);
    EXPECT_EQ(sprite->GetSize(), Utils::Dim<float>(4.0f, 4.0f)) << "an image frame gives the button its size";
    EXPECT_EQ(sprite->GetBehaviorType(), u32(FuiButton::BEHAVIOR_BOUNCE));
    EXPECT_EQ(sprite->GetBehaviorPower(), Math::Vector2(0.9f, 0.9f));
    FuiSimpleButton* simple = MakeButton(false);
    Core::AnimationMgr* mgr = Core::AnimationMgr::getInstance();
    const auto step = [mgr](int n) {
        for (int i = 0; i < n; ++i)
            mgr->Update(0.02f);
    };
    MouseEventArgs down = Touch(MouseEventArgs::PHASE_BEGAN, Math::Vector2(100.0f, 100.0f), Math::Vector2(100.0f, 100.0f));
    MouseEventArgs up = Touch(MouseEventArgs::PHASE_ENDED, Math::Vector2(100.0f, 100.0f), Math::Vector2(100.0f, 100.0f));
    for (FuiButton* button : {static_cast<FuiButton*>(sprite), static_cast<FuiButton*>(simple)})
        ResponderOf(button)->HandleTouch(&down);
    step(5);
    const float fHalfway = sprite->GetManipulationNode()->getScale().x;
    EXPECT_LT(fHalfway, 1.0f);
    EXPECT_GT(fHalfway, 0.9f);
    step(6);
    EXPECT_NEAR(sprite->GetManipulationNode()->getScale().x, 0.9f, 1e-5f);
    EXPECT_NEAR(sprite->GetManipulationNode()->getScale().y, 0.9f, 1e-5f);
    EXPECT_EQ(simple->GetManipulationNode()->getScale(), Math::Vector3::UNIT_SCALE) << "simple buttons only recolour";
    EXPECT_TRUE(SameColour(simple->GetBackground()->getColor(), FuiSimpleButton::DEFAULT_COLORS[2]));
    EXPECT_TRUE(sprite->HitTest(Math::Vector2(101.9f, 101.9f))) << "the shrunken button hits at full size";

    for (FuiButton* button : {static_cast<FuiButton*>(sprite), static_cast<FuiButton*>(simple)})
        ResponderOf(button)->HandleTouch(&up);
    step(5);
    EXPECT_GT(sprite->GetManipulationNode()->getScale().x, 0.9f);
    EXPECT_LT(sprite->GetManipulationNode()->getScale().x, 1.0f) << "0.1 s after the release it is on its way";
    step(6);
    EXPECT_NEAR(sprite->GetManipulationNode()->getScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(sprite->GetManipulationNode()->getScale().y, 1.0f, 1e-5f);
    EXPECT_TRUE(SameColour(simple->GetBackground()->getColor(), FuiSimpleButton::DEFAULT_COLORS[0]));
    Handlers()->Dispatch();
    sprite->Release();
    simple->Release();
}

TEST_F(FuiButtonTest, SpriteButtonOffsetMovesByThePowerInPixels)
{
    UIFixtures::ScreenScaleScope scale(2.0f);
    FuiSpriteButton* button =
        FuiSpriteButton::Create(Math::Vector2(0.0f, 0.0f), "sb", Core::FuiView::DEFAULT_FRAME, nullptr, false);
    button->SetBehaviorType(FuiButton::BEHAVIOR_OFFSET);
    EXPECT_EQ(button->GetBehaviorPower(), Math::Vector2(1.0f, 1.0f));
    MouseEventArgs down = Touch(MouseEventArgs::PHASE_BEGAN, Math::Vector2(0.0f, 0.0f), Math::Vector2(0.0f, 0.0f));
    button->OnTouchBegan(&down);
    EXPECT_EQ(button->GetManipulationNode()->getPosition(), Math::Vector3(2.0f, -2.0f, 0.0f));
    button->OnTouchEnded(&down, false, false);
    EXPECT_EQ(button->GetManipulationNode()->getPosition(), Math::Vector3::ZERO);
    button->Release();
}

// Each state's sprite animation in the build-in behaviour; only normal or
// toggle with a movement; none while "IgnoreBtnAnms" is set.
TEST_F(FuiButtonTest, SpriteButtonStateAnimations)
{
    FuiSpriteButton* button =
        FuiSpriteButton::Create(Math::Vector2(0.0f, 0.0f), "sb", Core::FuiView::DEFAULT_FRAME, nullptr, false);
    auto* frame = dynamic_cast<Core::Sprite*>(button->GetFrameEntity());
    ASSERT_NE(frame, nullptr);
    for (const char* name : FuiSpriteButton::STATE_ANIMATIONS) {
        Core::SpriteAnim* anim = new Core::SpriteAnim();
        anim->setName(name);
        ASSERT_TRUE(frame->addAnimation(anim));
    }
    std::vector<Utils::String> names;
    button->GetAnimationNames(names);
    EXPECT_EQ(names.size(), 5u);

    button->SetBehaviorType(FuiButton::BEHAVIOR_BUILD_IN);
    for (u32 state = 0; state < FuiButton::STATE_COUNT; ++state) {
        button->ChangeState(state);
        EXPECT_EQ(button->GetAnimName(), FuiSpriteButton::STATE_ANIMATIONS[state]) << state;
    }
    button->SetIgnoreAnimations(true);
    button->SetAnimName("", true);
    button->ChangeState(FuiButton::STATE_PRESSED);
    EXPECT_EQ(button->GetAnimName(), "") << "IgnoreBtnAnms plays no state animation";
    button->SetAnimName("button_hover", true);
    EXPECT_EQ(button->GetAnimName(), "button_hover");
    EXPECT_TRUE(frame->getAnimation("button_hover")->isLooping());
    button->SetAnimName("no such", true);
    EXPECT_EQ(button->GetAnimName(), "button_hover");
    button->SetBehaviorType(FuiButton::BEHAVIOR_BUILD_IN);
    EXPECT_FALSE(button->GetIgnoreAnimations()) << "build-in clears it also when it was the type";

    button->SetBehaviorType(FuiButton::BEHAVIOR_BOUNCE);
    button->ChangeState(FuiButton::STATE_HOVER);
    EXPECT_EQ(button->GetAnimName(), "button_normal") << "with a movement hover shows normal";
    button->SetToggled(true);
    EXPECT_EQ(button->GetAnimName(), "button_toggle");

    button->SetFlipX(true);
    EXPECT_TRUE(button->GetFlipX());
    EXPECT_TRUE(frame->getFlipX());
    button->Release();
}

TEST_F(FuiButtonTest, SpriteButtonMadeByClassNameNeedsItsImageFile)
{
    CU::ComponentService* service = CU::ComponentService::getInstance();
    EXPECT_EQ(service->CreateObject("Core.FuiSpriteButton"), nullptr) << "no stored ImageFile";
    CU::IValueSet values;
    values.add("ImageFile", Utils::String(Core::FuiView::DEFAULT_FRAME));
    values.add("Size", Utils::Dim<float>(60.0f, 20.0f));
    values.add("BehaviorType", u32(FuiButton::BEHAVIOR_OFFSET));
    auto* button = dynamic_cast<FuiSpriteButton*>(service->CreateObject("Core.FuiSpriteButton", &values));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetFrameName(), Core::FuiView::DEFAULT_FRAME);
    EXPECT_EQ(button->GetSize(), Utils::Dim<float>(60.0f, 20.0f));
    EXPECT_EQ(button->GetContentChild(FuiSpriteButton::LABEL_ANCHOR_NODE_NAME)->getPosition(),
              Math::Vector3(30.0f, 10.0f, 0.0f));
    EXPECT_EQ(button->GetBehaviorPower(), Math::Vector2(1.0f, 1.0f));
    button->Release();
}

} // namespace
