// Object buttons: a game object from an object file as the button's look, its
// "#btn" entity as hit area, per-state cutscene sequences with fallbacks, a
// sequence played once, and exchanging the object.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/core_NodeLink.h"
#include "Engine/UI/core_ButtonClasses.h"
#include "Engine/UI/core_FuiObjButton.h"
#include "ObjFileFixtures.h"
#include "TestSupport/EngineRoot.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"

using Core::FuiButton;
using Core::FuiObjButton;
using ObjFileFixtures::TestObjLoader;

namespace {

// "button.obj": a 40 x 20 hit box on "#btn" around the object's origin, a
// "btnLabel" node, and the sequences "button_normal", "hover", "press", "on"
// and "once" (3 frames). "plain.obj": a 20 x 20 box and no cutscene.
// "nomarker.obj": a "#btn" node without an entity.
void FillButton(TestObjLoader& l)
{
    l.add(0, "Core.GameObject", "stored");
    l.add(1, "Core.Node", "#btn");
    l.add(2, "KfTest.Box")->add("HalfSize", Math::Vector3(20.0f, 10.0f, 1.0f));
    l.add(3, "Core.Node", "btnLabel");
    l.add(4, "Core.CutScene");
    l.child(1, 0);
    l.component(2, 1);
    l.child(3, 0);
    l.child(4, 0);
    u32 nId = 5;
    for (const char* name : {"button_normal", "hover", "press", "on", "once"}) {
        CU::IValueSet* values = l.add(nId, "Core.CutSceneSequence", name);
        if (std::string(name) == "once")
            values->add("MaxFrame", 3u);
        l.child(nId++, 4);
    }
}

void FillPlain(TestObjLoader& l)
{
    l.add(0, "Core.GameObject", "stored");
    l.add(1, "Core.Node", "#btn");
    l.add(2, "KfTest.Box")->add("HalfSize", Math::Vector3(10.0f, 10.0f, 1.0f));
    l.child(1, 0);
    l.component(2, 1);
}

void FillNoMarker(TestObjLoader& l)
{
    l.add(0, "Core.GameObject", "stored");
    l.add(1, "Core.Node", "#btn");
    l.child(1, 0);
}

class FuiObjButtonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pRoot.reset(new TestSupport::EngineRoot());
        ASSERT_TRUE(m_pRoot->IsReady());
        ImageLib::RegisterStandardCodecs();
        Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + "/core.lpk"))));
        Core::RegisterEngineClasses();
        m_ObjFiles.Set({
            {"button.obj", FillButton},
            {"plain.obj", FillPlain},
            {"nomarker.obj", FillNoMarker},
        });
        Core::Root::getInstance()->fFrameTime = 1.0f / 30.0f;
    }

    void TearDown() override
    {
        Handlers()->Dispatch();
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pRoot.reset();
    }

    static Core::HandlersMgr* Handlers() { return Core::HandlersMgr::getInstance(); }

    // A frame of cutscene time.
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Core::CutScene::UpdateRunningSequences();
    }

    static Core::Animation* Sequence(FuiObjButton* button, const char* name)
    {
        return button->GetButtonNode()->getCutScene()->getAnimation(name);
    }

    static bool Running(FuiObjButton* button, const char* name)
    {
        return button->GetButtonNode()->getCutScene()->isAnimationRunning(Sequence(button, name));
    }

    ObjFileFixtures::TestObjFiles m_ObjFiles;
    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
};

Core::MouseEventArgs ObjButtonTouch(u32 nPhase, float x, float y)
{
    return Core::MouseEventArgs(0, 0, nPhase, Math::Vector3(x, y, 0.0f), Math::Vector3(x, y, 0.0f));
}

TEST_F(FuiObjButtonTest, TheObjectGivesSizeAnchorLabelAndTheNormalSequence)
{
    FuiObjButton* button = FuiObjButton::Create(Math::Vector2(100.0f, 100.0f), "ob", "button.obj", true);
    ASSERT_NE(button, nullptr);
    Core::GameObject* object = button->GetButtonNode();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getName(), "btn");
    EXPECT_EQ(object->getParentNode(), button->GetContentNode());
    EXPECT_EQ(button->GetFileName(), "button.obj");
    EXPECT_EQ(button->GetSize(), Utils::Dim<float>(40.0f, 20.0f));
    EXPECT_EQ(button->GetAnchorPoint(), Math::Vector2(0.5f, 0.5f));
    EXPECT_EQ(object->getPosition(), Math::Vector3(20.0f, 10.0f, 0.0f)) << "its origin falls on the button's";
    EXPECT_FALSE(object->findNode(FuiObjButton::MARKER_NODE_NAME)->isVisible()) << "the hit marker is hidden";
    EXPECT_EQ(button->GetLabelNode(), object->findNode(FuiObjButton::LABEL_NODE_NAME));
    EXPECT_EQ(button->GetBehaviorType(), u32(FuiButton::BEHAVIOR_BOUNCE));
    EXPECT_TRUE(Running(button, "button_normal"));
    EXPECT_TRUE(Sequence(button, "button_normal")->isLooping());

    // The box spans x 80..120, y 95..105 around the button at (100, 100).
    EXPECT_TRUE(button->HitTest(Math::Vector2(100.0f, 100.0f)));
    EXPECT_TRUE(button->HitTest(Math::Vector2(119.0f, 104.0f)));
    EXPECT_FALSE(button->HitTest(Math::Vector2(121.0f, 100.0f)));

    // Pressed, it bounces to 0.9 (x 82..118) but still hits at full size.
    Core::MouseEventArgs down = ObjButtonTouch(Core::MouseEventArgs::PHASE_BEGAN, 100.0f, 100.0f);
    button->OnTouchBegan(&down);
    for (int i = 0; i < 15; ++i)
        Core::AnimationMgr::getInstance()->Update(0.02f);
    Core::Node* man = button->GetManipulationNode();
    EXPECT_NEAR(man->getScale().x, 0.9f, 1e-4f);
    EXPECT_TRUE(button->HitTest(Math::Vector2(119.0f, 104.0f)));
    EXPECT_FALSE(button->HitTest(Math::Vector2(121.0f, 100.0f)));
    EXPECT_NEAR(man->getScale().x, 0.9f, 1e-4f) << "the test puts the scale back";
    button->Release();
}

TEST_F(FuiObjButtonTest, NoObjectNoMarkerOrNoStoredFileMakeNoButton)
{
    EXPECT_EQ(FuiObjButton::Create(Math::Vector2(0.0f, 0.0f), "a", "missing.obj", false), nullptr);
    EXPECT_EQ(FuiObjButton::Create(Math::Vector2(0.0f, 0.0f), "b", "nomarker.obj", false), nullptr);

    CU::ComponentService* service = CU::ComponentService::getInstance();
    EXPECT_EQ(service->CreateObject("Core.FuiObjButton"), nullptr) << "no stored FileName";
    CU::IValueSet missing;
    missing.add("FileName", Utils::String("missing.obj"));
    EXPECT_EQ(service->CreateObject("Core.FuiObjButton", &missing), nullptr);

    CU::IValueSet values;
    values.add("FileName", Utils::String("button.obj"));
    values.add("HoverAnim", Utils::String("hover"));
    values.add("Scl", Math::Vector2(2.0f, 3.0f));
    FuiObjButton* made = dynamic_cast<FuiObjButton*>(service->CreateObject("Core.FuiObjButton", &values));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSize(), Utils::Dim<float>(40.0f, 20.0f));
    EXPECT_EQ(made->GetStateAnim(FuiButton::STATE_HOVER), "hover");
    EXPECT_EQ(made->getScale(), Math::Vector3(2.0f, 3.0f, 1.0f));
    EXPECT_EQ(made->GetResponder(), nullptr);
    made->Release();
}

TEST_F(FuiObjButtonTest, StatesPlayTheirSequencesOrFallBackWithoutRestarting)
{
    FuiObjButton* button = FuiObjButton::Create(Math::Vector2(0.0f, 0.0f), "ob", "button.obj", false);
    ASSERT_NE(button, nullptr);
    Frames(5);
    const float fNormalTime = Sequence(button, "button_normal")->getCurrentTime();
    ASSERT_GT(fNormalTime, 0.0f);

    button->ChangeState(FuiButton::STATE_NORMAL);
    EXPECT_EQ(Sequence(button, "button_normal")->getCurrentTime(), fNormalTime) << "a running normal sequence goes on";
    button->ChangeState(FuiButton::STATE_HOVER);
    EXPECT_EQ(Sequence(button, "button_normal")->getCurrentTime(), fNormalTime) << "no hover name: normal stands in";

    button->SetStateAnim(FuiButton::STATE_HOVER, "hover");
    EXPECT_FALSE(Running(button, "hover")) << "a state not showing only stores its name";

    Core::MouseEventArgs enter = ObjButtonTouch(Core::MouseEventArgs::PHASE_MOVED, 0.0f, 0.0f);
    button->OnTouchMoved(&enter, Core::FuiControl::MOVE_ENTERED);
    EXPECT_TRUE(Running(button, "hover"));
    EXPECT_FALSE(Running(button, "button_normal"));

    button->SetStateAnim(FuiButton::STATE_PRESSED, "press");
    Core::MouseEventArgs down = ObjButtonTouch(Core::MouseEventArgs::PHASE_BEGAN, 0.0f, 0.0f);
    button->OnTouchBegan(&down);
    EXPECT_TRUE(Running(button, "press"));
    EXPECT_FALSE(Running(button, "hover"));

    // Toggled without a toggle name the normal sequence shows; a name set while toggled plays at once.
    button->SetToggled(true);
    EXPECT_TRUE(Running(button, "button_normal"));
    button->SetStateAnim(FuiButton::STATE_TOGGLED, "on");
    EXPECT_TRUE(Running(button, "on"));
    Frames(3);
    const float fOnTime = Sequence(button, "on")->getCurrentTime();
    // No disabled name: the toggle sequence stands in and goes on.
    button->SetEnabled(false);
    EXPECT_EQ(button->GetState(), u32(FuiButton::STATE_DISABLED));
    EXPECT_TRUE(Running(button, "on"));
    EXPECT_EQ(Sequence(button, "on")->getCurrentTime(), fOnTime);
    button->SetEnabled(true);
    EXPECT_EQ(button->GetState(), u32(FuiButton::STATE_TOGGLED));

    for (const u32 bad : {5u, 0xFFFFFFFFu}) {
        button->SetStateAnim(bad, "press");
        button->ChangeState(bad);
        EXPECT_TRUE(Running(button, "on")) << bad;
        EXPECT_EQ(button->GetStateAnim(bad), "") << bad;
    }
    button->Release();
}

TEST_F(FuiObjButtonTest, APlayedSequenceEndsInTheNewNormalSequence)
{
    FuiObjButton* button = FuiObjButton::Create(Math::Vector2(0.0f, 0.0f), "ob", "button.obj", false);
    ASSERT_NE(button, nullptr);
    button->PlaySequence("once", "hover", "on");
    EXPECT_TRUE(Running(button, "once"));
    EXPECT_FALSE(Sequence(button, "once")->isLooping());
    EXPECT_FALSE(Running(button, "button_normal"));
    EXPECT_EQ(button->GetStateAnim(FuiButton::STATE_NORMAL), "hover");
    EXPECT_EQ(button->GetStateAnim(FuiButton::STATE_TOGGLED), "on");
    EXPECT_FALSE(Running(button, "hover")) << "the new names wait for the end";

    Frames(6);
    EXPECT_FALSE(Running(button, "once"));
    Handlers()->Dispatch();
    EXPECT_TRUE(Running(button, "hover"));
    EXPECT_TRUE(Sequence(button, "hover")->isLooping());

    // Without that sequence the names apply at once.
    button->PlaySequence("nothing", "press", "");
    EXPECT_TRUE(Running(button, "press"));
    EXPECT_EQ(button->GetStateAnim(FuiButton::STATE_TOGGLED), "");

    // A button gone before the end of the frame is not called.
    button->PlaySequence("once", "button_normal", "");
    Frames(6);
    button->Release();
    Handlers()->Dispatch();
}

TEST_F(FuiObjButtonTest, ExchangingTheObjectReleasesTheOldOneAndKeepsItOnBadFiles)
{
    FuiObjButton* button = FuiObjButton::Create(Math::Vector2(0.0f, 0.0f), "ob", "button.obj", false);
    ASSERT_NE(button, nullptr);
    Core::NodeLink old;
    old.set(button->GetButtonNode());

    button->SetFileName("plain.obj");
    EXPECT_EQ(old.get(), nullptr) << "the content node let go of the old object";
    ASSERT_NE(button->GetButtonNode(), nullptr);
    EXPECT_EQ(button->GetContentNode()->getChildNodes().size(), 1u);
    EXPECT_EQ(button->GetFileName(), "plain.obj");
    EXPECT_EQ(button->GetSize(), Utils::Dim<float>(20.0f, 20.0f));
    EXPECT_EQ(button->GetLabelNode(), nullptr);

    old.set(button->GetButtonNode());
    for (const char* bad : {"nomarker.obj", "missing.obj"}) {
        button->SetFileName(bad);
        EXPECT_EQ(old.get(), button->GetButtonNode()) << bad;
        EXPECT_EQ(button->GetFileName(), "plain.obj") << bad;
    }

    // No cutscene: states, sequences and enabling play nothing and keep the names.
    button->ChangeState(FuiButton::STATE_PRESSED);
    button->PlaySequence("once", "a", "b");
    button->SetEnabled(false);
    EXPECT_EQ(button->GetStateAnim(FuiButton::STATE_NORMAL), "a");
    EXPECT_TRUE(button->HitTest(Math::Vector2(9.0f, 9.0f)));
    button->Release();
}

} // namespace
