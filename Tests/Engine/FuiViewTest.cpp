#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Component/cu_ComponentService.h"
#include "Component/cu_Value.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/UI/core_UIClasses.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteSheet.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "RenderDevice/rd_Texture.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/TexfWriter.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Math/math_Math.h"

using Core::FuiView;

namespace {

// Frames are sprites and nine-slice sheets: a render device for their
// pictures, the shipped "core/white.tex" and a ".frm" frame over a 20 x 20 picture.
class FuiViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pRoot.reset(new TestSupport::EngineRoot());
        ASSERT_TRUE(m_pRoot->IsReady());
        ImageLib::RegisterStandardCodecs();
        m_Folder = TestSupport::MakeTempFolder("views");
        const TestSupport::Bytes pixels(20 * 20 * 4, 0xFF);
        TestSupport::WriteFile(m_Folder + "/ui/panel.tex",
                               TestSupport::WriteTexfV1(TestSupport::TexfFace(11, TestSupport::WriteRawf(4, 20, 20, false, pixels))));
        TestSupport::WriteFile(m_Folder + "/ui/panel.frm",
                               std::string("<frame image=\"ui/panel.tex\"><top_left txarea=\"0,0,5,5\"/>"
                                           "<bottom_left txarea=\"0,15,5,20\"/><bottom_right txarea=\"15,15,20,20\"/></frame>"));
        Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + "/core.lpk"))));
        ASSERT_EQ(0u, fileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.c_str())));
    }

    void TearDown() override
    {
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pRoot.reset();
        if (!m_Folder.empty())
            TestSupport::RemoveTree(m_Folder);
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
    std::string m_Folder;
};

// Scale, then turn about z, then move: how a node places its children.
struct Placement
{
    float x, y;          // position
    float degrees;       // turn about z
    float sx, sy;        // scale

    Math::Vector2 toLocal(const Math::Vector2& p) const
    {
        const float r = -degrees * Math::PI / 180.0f;
        const float dx = p.x - x, dy = p.y - y;
        return Math::Vector2((std::cos(r) * dx - std::sin(r) * dy) / sx, (std::sin(r) * dx + std::cos(r) * dy) / sy);
    }
    void apply(Core::Node* node) const
    {
        node->setPosition(Math::Vector3(x, y, 0.0f));
        node->setOrientation(Math::Quaternion(degrees * Math::PI / 180.0f, Math::Vector3::UNIT_Z));
        node->setScale(Math::Vector3(sx, sy, 1.0f));
    }
};

FuiView* MakeByClassName()
{
    Core::RegisterEngineClasses();
    return dynamic_cast<FuiView*>(CU::ComponentService::getInstance()->CreateObject("Core.FuiView"));
}

TEST_F(FuiViewTest, MadeByClassNameHitsUnderAnyTransform)
{
    struct Case { Placement parent; Placement view; Math::Vector2 anchor; };
    const Case cases[] = {
        {{0, 0, 0, 1, 1}, {0, 0, 0, 1, 1}, {0.0f, 0.0f}},
        {{0, 0, 0, 1, 1}, {300, 200, 30, 1, 1}, {0.5f, 0.5f}},
        {{0, 0, 0, 1, 1}, {50, 400, -120, 2, 0.5f}, {1.0f, 0.0f}},
        {{0, 0, 0, 1, 1}, {-20, 10, 90, 1.5f, 1.5f}, {0.25f, 0.75f}},
        {{100, 100, 45, 2, 2}, {30, -40, 200, 0.75f, 1.25f}, {0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        Core::Node* parent = Core::Node::create(nullptr, "parent");
        c.parent.apply(parent);
        FuiView* view = MakeByClassName();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetSize(), Utils::Dim<float>(200.0f, 100.0f));
        parent->addChild(view);
        c.view.apply(view);
        view->SetAnchorPoint(c.anchor);

        const float fLeft = -c.anchor.x * 200.0f, fBottom = -c.anchor.y * 100.0f;
        int nHits = 0, nMisses = 0;
        for (float sy = -600.0f; sy <= 800.0f; sy += 9.7f) {
            for (float sx = -600.0f; sx <= 800.0f; sx += 9.7f) {
                const Math::Vector2 local = c.view.toLocal(c.parent.toLocal(Math::Vector2(sx, sy)));
                const float dx = std::min(std::fabs(local.x - fLeft), std::fabs(local.x - fLeft - 200.0f));
                const float dy = std::min(std::fabs(local.y - fBottom), std::fabs(local.y - fBottom - 100.0f));
                if (dx < 0.01f || dy < 0.01f)
                    continue;  // too close to an edge for two ways of computing to agree
                const bool bInside = local.x >= fLeft && local.x <= fLeft + 200.0f && local.y >= fBottom &&
                                     local.y <= fBottom + 100.0f;
                ASSERT_EQ(view->HitTest(Math::Vector2(sx, sy)), bInside)
                    << "view at " << c.view.x << ", " << c.view.y << " point " << sx << ", " << sy;
                ++(bInside ? nHits : nMisses);
            }
        }
        EXPECT_GT(nHits, 50);
        EXPECT_GT(nMisses, 50);
        parent->Release();
    }
}

TEST_F(FuiViewTest, EdgesAreInside)
{
    FuiView* view = MakeByClassName();
    Placement{100, 50, 0, 2, 2}.apply(view);
    view->SetAnchorPoint(Math::Vector2(0.5f, 0.5f));
    // The frame covers x -100..300, y -50..150 on the screen.
    const struct { float x, y; bool hit; } points[] = {
        {300, 150, true}, {-100, -50, true}, {300, 0, true}, {0, 150, true}, {-100, 149, true},
        {300.5f, 0, false}, {0, -50.5f, false}, {-100.5f, 150, false}, {100, 150.5f, false},
    };
    for (const auto& p : points)
        EXPECT_EQ(view->HitTest(Math::Vector2(p.x, p.y)), p.hit) << p.x << ", " << p.y;
    view->UpdateScreenRect();
    EXPECT_EQ(view->GetScreenRect(), Core::FuiRect(-100.0f, -50.0f, 300.0f, 150.0f));
    EXPECT_EQ(view->GetLocalRect(), Core::FuiRect(-100.0f, -50.0f, 100.0f, 50.0f));

    view->setScale(Math::Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(view->HitTest(Math::Vector2(100.0f, 50.0f))) << "a collapsed view hits nothing";
    view->Release();
}

class CountingView : public FuiView
{
public:
    CountingView() : FuiView("counting", Utils::Dim<float>(200.0f, 100.0f)) { SetFrameName(Utils::String()); }
    void OnResize() override { ++m_nResizes; }
    void OnAnchorPointChanged(const Math::Vector2&) override { ++m_nAnchorChanges; }
    int m_nResizes = 0;
    int m_nAnchorChanges = 0;
};

TEST_F(FuiViewTest, AnchorMovesTheContentNode)
{
    Core::RegisterEngineClasses();
    CountingView* view = new CountingView();
    Core::Node* content = view->GetContentNode();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getName(), "#cnt");
    EXPECT_EQ(content->getPosition(), Math::Vector3::ZERO);
    view->SetAnchorPoint(Math::Vector2(0.5f, 0.5f));
    EXPECT_EQ(content->getPosition(), Math::Vector3(-100.0f, -50.0f, 0.0f));
    EXPECT_EQ(view->m_nAnchorChanges, 1);
    view->SetAnchorPoint(Math::Vector2(0.5f, 0.5f));
    EXPECT_EQ(view->m_nAnchorChanges, 1) << "the same anchor changes nothing";

    view->SetSize(Utils::Dim<float>(40.0f, 20.0f));
    EXPECT_EQ(content->getPosition(), Math::Vector3(-20.0f, -10.0f, 0.0f));
    EXPECT_EQ(view->m_nResizes, 1) << "SetSize does not call OnResize (the frame did once)";
    view->Resize(Utils::Dim<float>(40.0f, 20.0f));
    EXPECT_EQ(view->m_nResizes, 2);
    EXPECT_EQ(view->GetLocalRect(), Core::FuiRect(-20.0f, -10.0f, 20.0f, 10.0f));
    view->Release();
}

TEST_F(FuiViewTest, FrameNameDefaultsToTheWhiteImageAndKeepsTheLook)
{
    Core::RegisterEngineClasses();
    CountingView* view = new CountingView();
    EXPECT_EQ(view->GetFrameName(), "core/white.tex");
    EXPECT_EQ(view->m_nResizes, 1);
    view->SetFrameName("core/white.tex");
    EXPECT_EQ(view->m_nResizes, 1) << "the same frame is not rebuilt";

    const Math::ColourValue colour(0.5f, 0.25f, 1.0f, 0.75f);
    view->SetColor(colour);
    view->SetRestColor(Math::ColourValue(0.0f, 1.0f, 0.0f, 1.0f));
    view->SetFrameName("ui/panel.frm");
    EXPECT_EQ(view->GetFrameName(), "ui/panel.frm");
    EXPECT_EQ(view->m_nResizes, 2);
    EXPECT_EQ(view->GetColor(), colour) << "a new frame takes the old colour";
    EXPECT_EQ(view->GetRestColor(), Math::ColourValue(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(view->getComponents().size(), 1u) << "the old frame is gone";
    view->RestoreColor();
    EXPECT_EQ(view->GetColor(), Math::ColourValue(0.0f, 1.0f, 0.0f, 1.0f));

    // The nine-slice frame stretches to the view: corners keep their 5 pixels.
    Core::SpriteSheet* sheet = dynamic_cast<Core::SpriteSheet*>(view->GetFrameEntity());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getFrameSize(), Math::Vector2(200.0f, 100.0f));
    EXPECT_EQ(sheet->getVertexCount(), 36u);
    EXPECT_EQ(view->GetLocalRect(), Core::FuiRect(0.0f, 0.0f, 200.0f, 100.0f));
    EXPECT_FLOAT_EQ(sheet->getVertices()[3].x, 5.0f) << "the bottom-left corner piece";
    EXPECT_FLOAT_EQ(sheet->getVertices()[11].x, 200.0f) << "the bottom-right piece ends at the width";

    // A frame that cannot be had leaves the view as it was.
    view->SetFrameName("ui/missing.frm");
    EXPECT_EQ(view->GetFrameName(), "ui/panel.frm");
    EXPECT_EQ(view->m_nResizes, 2);
    view->Release();
}

// The default frame is the shipped white picture, which the core atlas lists:
// with the atlas read, as the engine's start-up reads it, the frame's texture
// keeps its levels but is sampled from the top one only, since a view's frame
// is never drawn smaller than the picture.
TEST_F(FuiViewTest, TheDefaultFrameFromTheCoreAtlasSamplesItsTopLevelOnly)
{
    struct AtlasScope
    {
        ~AtlasScope() { Core::TextureAtlas::getInstance()->Clear(); } // the registry as the other tests find it
    } const scope;
    Core::TextureAtlas* const atlas = Core::TextureAtlas::getInstance();
    ASSERT_NE(atlas->LoadAtlas(Utils::String("core/core.txa")), nullptr);
    FuiView* view = FuiView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(200.0f, 40.0f), "row");
    Core::Sprite* const frame = dynamic_cast<Core::Sprite*>(view->GetFrameEntity());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->getImage(), nullptr);
    EXPECT_NE(frame->getImage()->m_pAtlas, nullptr) << "the core atlas's picture";
    Rd::Texture* const texture = frame->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->HasMipmaps()) << "a 4 x 4 picture gets its levels";
    GLRd::GLCallTrace trace;
    texture->SetMipmapsUsed(false);
    EXPECT_EQ(trace.size(), 0u) << "its levels are unused already: the filter stays";
    view->Release();
}

TEST_F(FuiViewTest, AnImageFrameStretchesAndGivesASizelessViewItsSize)
{
    FuiView* view = FuiView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(0.0f, 0.0f), "image");
    EXPECT_EQ(view->GetSize(), Utils::Dim<float>(4.0f, 4.0f)) << "the size of the white image";
    view->SetFrameName("ui/panel.tex");
    EXPECT_EQ(view->GetSize(), Utils::Dim<float>(4.0f, 4.0f)) << "a sized view keeps its size";
    Core::Sprite* sprite = dynamic_cast<Core::Sprite*>(view->GetFrameEntity());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getImageScale(), Math::Vector2(0.2f, 0.2f));
    view->Resize(Utils::Dim<float>(60.0f, 10.0f));
    EXPECT_EQ(sprite->getImageScale(), Math::Vector2(3.0f, 0.5f));
    EXPECT_EQ(view->GetLocalRect(), Core::FuiRect(0.0f, 0.0f, 60.0f, 10.0f));
    EXPECT_TRUE(view->HitTest(Math::Vector2(59.0f, 9.0f)));
    EXPECT_FALSE(view->HitTest(Math::Vector2(61.0f, 9.0f)));
    view->Release();
}

TEST_F(FuiViewTest, NearlyClearColourHidesTheFrame)
{
    FuiView* view = MakeByClassName();
    Core::Entity2D* frame = view->GetFrameEntity();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(view->GetColor(), Math::ColourValue::White);
    view->SetColor(Math::ColourValue(1.0f, 1.0f, 1.0f, 0.009f));
    EXPECT_FALSE(frame->isVisible());
    view->SetColor(Math::ColourValue(1.0f, 1.0f, 1.0f, 0.01f));
    EXPECT_TRUE(frame->isVisible());

    // The property also makes the colour the rest colour; SetColor alone does not.
    const Math::ColourValue red(1.0f, 0.0f, 0.0f, 1.0f);
    CU::TValue<Math::ColourValue> value("Color", red);
    EXPECT_TRUE(view->getClass()->setProperty(view, &value));
    view->SetColor(Math::ColourValue::Black);
    view->RestoreColor();
    EXPECT_EQ(view->GetColor(), red);
    view->Release();
}

TEST_F(FuiViewTest, ChildrenLandInTheContentNode)
{
    FuiView* view = MakeByClassName();
    Core::Node* child = Core::Node::create(nullptr, "child");
    view->addChild(child);
    EXPECT_EQ(child->getParentNode(), view->GetContentNode());
    EXPECT_EQ(view->FindControl("child"), nullptr) << "the view holds only its content node";
    EXPECT_EQ(view->GetContentChild("child"), child);
    EXPECT_EQ(view->FindControl("#cnt"), view->GetContentNode());

    FuiView* inner = FuiView::Create(Math::Vector2(5.0f, 6.0f), Utils::Dim<float>(10.0f, 10.0f), "inner");
    EXPECT_EQ(inner->getPosition(), Math::Vector3(5.0f, 6.0f, 0.0f));
    view->AddControl(inner);
    EXPECT_EQ(view->GetContentChild("inner"), inner);
    view->RemoveControl("nobody", true);
    view->RemoveControl("inner", true);
    EXPECT_EQ(view->GetContentChild("inner"), nullptr);
    view->RemoveAllControls();
    EXPECT_EQ(view->GetContentChild("child"), nullptr);
    view->Release();
}

TEST_F(FuiViewTest, TakesAResponderLinkAndRefusesOtherEntities)
{
    FuiView* view = MakeByClassName();
    Core::FuiResponder* responder = Core::FuiResponder::Create();
    EXPECT_TRUE(view->addComponent(responder));
    EXPECT_EQ(view->GetResponder(), responder);
    view->removeComponent(responder, true);
    EXPECT_EQ(view->GetResponder(), nullptr) << "the link goes with the responder";

    struct Other : public Core::Entity
    {
        Math::AABB m_Box;
        const Math::AABB& getBoundingBox() override { return m_Box; }
    };
    Other* other = new Other();
    EXPECT_FALSE(view->addComponent(other));
    EXPECT_EQ(view->GetFrameName(), "core/white.tex");
    other->Release();
    view->Release();
}

TEST_F(FuiViewTest, StoredValuesApplyInOrder)
{
    Core::RegisterEngineClasses();
    const CU::FClass* descriptor = CU::ComponentService::getInstance()->FindClass("Core.FuiView");
    ASSERT_NE(descriptor, nullptr);
    const std::vector<Utils::String> keys = {"Name", "InitVisible", "Pos", "Rot", "Size", "FrameName", "AnchorPoint",
                                             "Color"};
    EXPECT_EQ(descriptor->getPropertyKeys(), keys);
    FuiView* view = MakeByClassName();
    CU::TValue<Utils::Dim<float>> size("Size", Utils::Dim<float>(-5.0f, 10.0f));
    EXPECT_TRUE(descriptor->setProperty(view, &size));
    EXPECT_EQ(view->GetSize(), Utils::Dim<float>(200.0f, 100.0f)) << "a negative size is refused";
    CU::TValue<Utils::Dim<float>> good("Size", Utils::Dim<float>(50.0f, 10.0f));
    EXPECT_TRUE(descriptor->setProperty(view, &good));
    EXPECT_EQ(view->GetSize(), Utils::Dim<float>(50.0f, 10.0f));
    view->Release();
}

TEST_F(FuiViewTest, MadeFromStoredValuesThenShownAsTheFileSays)
{
    Core::RegisterEngineClasses();
    CU::IValueSet values;
    values.add<Utils::String>("Name", "panel");
    values.add<bool>("InitVisible", false);
    values.add<Math::Vector2>("Pos", Math::Vector2(30.0f, 40.0f));
    values.add<float>("Rot", 90.0f);
    values.add<Utils::Dim<float>>("Size", Utils::Dim<float>(60.0f, 20.0f));
    values.add<Math::Vector2>("AnchorPoint", Math::Vector2(0.5f, 0.0f));
    CU::Component* made = CU::ComponentService::getInstance()->CreateObject("Core.FuiView", &values);
    FuiView* view = dynamic_cast<FuiView*>(made);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getName(), "panel");
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->getKind(), u16(0x0201));
    EXPECT_EQ(view->GetContentNode()->getPosition(), Math::Vector3(-30.0f, 0.0f, 0.0f));
    // Turned a quarter about its origin at (30, 40): the frame spans x 10..30, y 10..70.
    EXPECT_TRUE(view->HitTest(Math::Vector2(20.0f, 65.0f)));
    EXPECT_FALSE(view->HitTest(Math::Vector2(35.0f, 45.0f)));
    made->Release();
}

} // namespace
