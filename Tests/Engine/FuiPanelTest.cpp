#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Component/cu_Class.h"
#include "Component/cu_ComponentService.h"
#include "Component/cu_Property.h"
#include "Engine/UI/core_ButtonClasses.h"
#include "Engine/UI/core_FuiPanel.h"
#include "Engine/UI/core_FuiView.h"
#include "TestSupport/EngineRoot.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"

using Core::FuiPanel;
using Core::FuiScaleBox;
using Core::FuiSizeBox;
using Core::FuiView;

namespace {

class FuiPanelTest : public testing::Test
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
    }

    void TearDown() override
    {
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pRoot.reset();
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
};

TEST_F(FuiPanelTest, SizeBoxFitsItsViewsByMode)
{
    struct Case { u32 mode; float width, height; Utils::Dim<float> view; };
    const Case cases[] = {
        {FuiPanel::FIT_FILL_CONTENT, 400.0f, 100.0f, {400.0f, 100.0f}},
        {FuiPanel::FIT_FIT_ASPECT, 400.0f, 100.0f, {100.0f, 100.0f}},
        {FuiPanel::FIT_FILL_ASPECT, 400.0f, 100.0f, {400.0f, 400.0f}},
        {7u, 400.0f, 100.0f, {30.0f, 20.0f}},  // an unknown mode fits nothing
    };
    for (const Case& c : cases) {
        FuiSizeBox* box = FuiSizeBox::Create(Math::Vector2(10.0f, 20.0f), Math::Vector2(200.0f, 100.0f), "box");
        box->SetFitMode(c.mode);
        FuiView* a = FuiView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(30.0f, 20.0f), "a");
        FuiView* b = FuiView::Create(Math::Vector2(5.0f, 5.0f), Utils::Dim<float>(30.0f, 20.0f), "b");
        Core::Node* plain = Core::Node::create(nullptr, "plain");
        box->addChild(a);
        box->addChild(b);
        box->addChild(plain);
        ASSERT_EQ(a->getParentNode(), box->GetContentNode());
        ASSERT_EQ(plain->getParentNode(), box->GetContentNode());

        box->Rescale(2.0f, 1.0f);
        EXPECT_EQ(box->GetSize(), Math::Vector2(c.width, c.height)) << c.mode;
        EXPECT_EQ(box->getPosition(), Math::Vector3(20.0f, 20.0f, 0.0f)) << c.mode;
        EXPECT_EQ(a->GetSize(), c.view) << c.mode;
        EXPECT_EQ(b->GetSize(), c.view) << c.mode;
        EXPECT_EQ(plain->getScale(), Math::Vector3::UNIT_SCALE);
        // The new place reaches the content's world transform.
        EXPECT_EQ(a->getDerivedPosition(), Math::Vector3(20.0f, 20.0f, 0.0f)) << c.mode;
        box->Release();
    }
}

TEST_F(FuiPanelTest, DockFlagsAndScaleBox)
{
    FuiScaleBox* box = FuiScaleBox::Create(Math::Vector2(10.0f, 20.0f), Math::Vector2(200.0f, 100.0f), "scale");
    EXPECT_EQ(box->GetDockFlags(), 51u);
    box->SetFitMode(FuiPanel::FIT_FILL_ASPECT);
    box->Rescale(0.5f, 2.0f);
    EXPECT_EQ(box->GetContentNode()->getScale(), Math::Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(box->GetSize(), Math::Vector2(100.0f, 200.0f));
    EXPECT_EQ(box->getPosition(), Math::Vector3(5.0f, 40.0f, 0.0f));

    // Without width and height only the docked position moves.
    box->SetDockW(false);
    box->SetDockH(false);
    box->SetDockY(false);
    box->Rescale(2.0f, 2.0f);
    EXPECT_EQ(box->getPosition(), Math::Vector3(10.0f, 40.0f, 0.0f));
    EXPECT_EQ(box->GetSize(), Math::Vector2(100.0f, 200.0f));
    EXPECT_EQ(box->GetContentNode()->getScale(), Math::Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(box->GetDockFlags(), 1u);

    // Nested panels stay direct children.
    FuiSizeBox* inner = FuiSizeBox::Create(Math::Vector2(0.0f, 0.0f), Math::Vector2(10.0f, 10.0f), "inner");
    box->addChild(inner);
    EXPECT_EQ(inner->getParentNode(), box);
    box->Release();
}

TEST_F(FuiPanelTest, MadeByClassNameWithIntegerSize)
{
    CU::ComponentService* service = CU::ComponentService::getInstance();
    FuiSizeBox* box = dynamic_cast<FuiSizeBox*>(service->CreateObject("Core.FuiSizeBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetSize(), Math::Vector2(200.0f, 100.0f));
    EXPECT_EQ(box->GetFitMode(), 0u);
    box->SetSize(Math::Vector2(10.7f, 3.2f));
    const CU::TProperty<Utils::Dim<int>>* size = box->getClass()->findProperty<Utils::Dim<int>>("Size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->getValue(box), Utils::Dim<int>(10, 3)) << "read back toward zero";
    box->Release();
    FuiScaleBox* scale = dynamic_cast<FuiScaleBox*>(service->CreateObject("Core.FuiScaleBox"));
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetFitMode(), 1u);
    scale->Release();
    EXPECT_EQ(service->CreateObject("Core.FuiPanel"), nullptr);
}

} // namespace
