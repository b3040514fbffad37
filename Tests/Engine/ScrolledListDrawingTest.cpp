// A table view flicked in a window, drawn by the 2D pipeline frame by frame
// and read back: every row that overlaps the list's view shows its cell in
// every frame, while the list is dragged, while it glides on in its tick and
// after it came to rest and was tapped. The cells are made from an object
// template as the game's lists make them (a view of no size carrying the
// template's instance at the middle of the row), each a red band over its
// row's white panel on a blue list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_ObjTemplate.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiScrollView.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/ObjFileWriter.h"
#include "TestSupport/PixelCompare.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"

namespace {

using TestSupport::ObjFileWriter;

const int LIST_SURFACE = 240;       // the view, square, in pixels (one unit a pixel)
const float LIST_LEFT = 20.0f;      // the table's place and size in the window
const float LIST_BOTTOM = 40.0f;
const float LIST_WIDTH = 200.0f;
const float LIST_HEIGHT = 120.0f;
const u32 LIST_ROWS = 30;
const u32 LIST_ROW_HEIGHT = 40;
const float LIST_FRAME = 1.0f / 60.0f;
// Rows showing less than this are not read: the edge pixel belongs to either side.
const float LIST_MIN_SHOWN = 3.0f;
const u64 LIST_TOUCH = 0;

// The cell design: a game object whose node "band" holds a red quad as wide
// as the list and as high as the row, anchored at its middle; the row height
// is the information record's second word.
std::vector<unsigned char> BandObjFile()
{
    ObjFileWriter::Object root{0, "Core.GameObject", {}};
    root.m_Values.String("Name", "cell");
    ObjFileWriter::Object band{1, "Core.Node", {}};
    band.m_Values.String("Name", "band");
    ObjFileWriter::Object quad{2, "Core.ColorQuad", {}};
    const u32 VT_VECTOR2 = 12, VT_COLOUR = 16, VT_DIM_INT = 23;
    quad.m_Values.Ints("Size", VT_DIM_INT, {int(LIST_WIDTH), int(LIST_ROW_HEIGHT)})
        .Floats("AnchorPoint", VT_VECTOR2, {0.5f, 0.5f})
        .Floats("Color", VT_COLOUR, {1.0f, 0.0f, 0.0f, 1.0f});
    ObjFileWriter writer;
    writer.Cont({root, band, quad})
        .Binds({{1, 0, ObjFileWriter::BIND_CHILD}, {2, 1, ObjFileWriter::BIND_COMPONENT}})
        .Info(0, 0, LIST_ROW_HEIGHT);
    return writer.File();
}

class ScrolledListDrawing : public testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_nWidth = LIST_SURFACE;
        desc.m_nHeight = LIST_SURFACE;
        m_pHeadless.reset(new TestSupport::EngineRoot(desc));
        ASSERT_TRUE(m_pHeadless->IsReady());
        ImageLib::RegisterStandardCodecs();
        Core::RegisterEngineClasses();
        m_Handlers.AddEngineHandlers();
        m_Folder = TestSupport::MakeTempFolder("scrolledlist");
        TestSupport::WriteFile(m_Folder + "/ui/band.obj", BandObjFile());
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        for (const char* archive : {"/core.lpk", "/shaders.lpk"})
            ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + archive))));
        ASSERT_EQ(0u, fileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.c_str())));

        m_pPipeline = Core::RenderPipeline2D::getInstance();
        m_pPipeline->Initialize();
        m_pCamera = Core::Camera::create(0, nullptr, Utils::String("camera"), Math::Vector3(0.0f, 0.0f, 10.0f));
        m_pCamera->setAspectRatio(1.0f);
        m_pCamera->setOrthoHeight(float(LIST_SURFACE));
        m_pCamera->setNearPlane(0.1f);
        m_pCamera->setFarPlane(100.0f);

        Core::ObjTemplate design;
        ASSERT_TRUE(design.load(Utils::String("ui/band.obj")));
        std::vector<Core::FuiTableView::TableViewCell> cells(LIST_ROWS);
        for (Core::FuiTableView::TableViewCell& cell : cells)
            ASSERT_TRUE(design.createCell(cell));
        Core::FuiTableView::SStyle style;
        style.hitEffect = Core::FuiTableView::HIT_NONE;
        m_pTable = Core::FuiTableView::Create(Math::Vector2(LIST_LEFT, LIST_BOTTOM),
                                              Utils::Dim<float>(LIST_WIDTH, LIST_HEIGHT), Utils::String("list"), style,
                                              cells);
        m_pTable->SetColor(Math::ColourValue(0.0f, 0.0f, 1.0f, 1.0f));

        m_pManager = Core::FuiManager::Create();
        Core::FuiWindow* const window =
            Core::FuiWindow::Create(Utils::String("window"), Utils::Dim<float>(float(LIST_SURFACE), float(LIST_SURFACE)));
        window->AddLayer(Core::FuiWindowLayer::Create(Utils::String("layer")), Core::FuiWindowLayer::NO_INDEX);
        window->AddToLayer(m_pTable, 0);
        m_pManager->AddWindow(window);
        m_pManager->ShowWindow(Utils::String("window"), nullptr);
    }

    void TearDown() override
    {
        Utils::SafeRelease(m_pManager);
        Utils::SafeRelease(m_pCamera);
        if (m_pPipeline)
            m_pPipeline->Shutdown();
        Core::InputLayoutCache::getInstance()->Clear();
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pHeadless.reset();
        if (!m_Folder.empty())
            TestSupport::RemoveTree(m_Folder);
    }

    // One frame as the director runs it for the window manager: its update
    // (the controls' ticks and the screen rectangles), then the drawing.
    void Frame()
    {
        m_pManager->Update(LIST_FRAME);
        Rd::RenderDevice* const device = m_pHeadless->GetDevice();
        device->BeginFrame();
        device->SetClearColor(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        device->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
        m_pPipeline->BeginFrame();
        m_pPipeline->SetCamera(m_pCamera, Math::Vector2(float(LIST_SURFACE), float(LIST_SURFACE)));
        m_pManager->Draw();
        m_pPipeline->EndFrame();
    }

    void Touch(u32 nPhase, const Math::Vector2& at, const Math::Vector2& from)
    {
        const i32 nButton = nPhase == Core::MouseEventArgs::PHASE_MOVED ? Core::MouseEventArgs::BUTTON_NONE : 0;
        Core::MouseEventArgs touch(u32(LIST_TOUCH), nButton, nPhase, Math::Vector3(at.x, at.y, 0.0f),
                                   Math::Vector3(from.x, from.y, 0.0f));
        m_pManager->DispatchEvent(&touch);
    }

    // What the frame showed of each row: where a row overlaps the list's
    // view (by where the row is now, not by any rectangle kept of it), the
    // pixel in the middle of the part shown is its cell's red band. Counts
    // the rows read whose middle lay outside the view, and those that were
    // not in view in the frame before.
    void ExpectEveryShownRowDrawn(const std::string& when)
    {
        const Math::Vector3& view = m_pTable->GetScrollView()->getDerivedPosition();
        std::vector<bool> shown(LIST_ROWS, false);
        for (u32 i = 0; i < LIST_ROWS; ++i) {
            const float bottom = m_pTable->GetCellView(i)->getDerivedPosition().y;
            const float top = bottom + float(LIST_ROW_HEIGHT);
            const float low = std::max(bottom, view.y);
            const float high = std::min(top, view.y + LIST_HEIGHT);
            if (high - low < LIST_MIN_SHOWN)
                continue;
            shown[i] = true;
            const float middle = (bottom + top) / 2.0f;
            if (middle < view.y || middle > view.y + LIST_HEIGHT)
                ++m_nMiddleOutside;
            if (!m_WasShown.empty() && !m_WasShown[i])
                ++m_nCameIntoView;
            const int x = int(view.x + LIST_WIDTH / 2.0f);
            const int y = int(std::floor((low + high) / 2.0f));
            const u32 pixel = m_pHeadless->ReadPixel(x, y);
            EXPECT_TRUE(TestSupport::PixelNear(pixel, 255, 0, 0, -1, 2))
                << when << ": row " << i << " (" << bottom << " to " << top << ") shows "
                << TestSupport::PixelRgb(pixel) << " at (" << x << ", " << y << ")";
        }
        m_WasShown = shown;
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pHeadless;
    TestSupport::ScopedFileHandlers m_Handlers;
    std::string m_Folder;
    Core::RenderPipeline2D* m_pPipeline = nullptr;
    Core::Camera* m_pCamera = nullptr;
    Core::FuiManager* m_pManager = nullptr;
    Core::FuiTableView* m_pTable = nullptr; // held by the window
    std::vector<bool> m_WasShown;
    u32 m_nMiddleOutside = 0;
    u32 m_nCameIntoView = 0;
};

TEST_F(ScrolledListDrawing, EveryRowInViewIsDrawnInEveryFrameOfAFlickAndAfterIt)
{
    Frame();
    ExpectEveryShownRowDrawn("at rest");

    // A finger down near the list's foot and pushed up 30 pixels a frame, then
    // lifted at speed: the content glides on in the list's tick.
    Core::FuiScrollView* const scroll = m_pTable->GetScrollView();
    Math::Vector2 at(LIST_LEFT + LIST_WIDTH / 2.0f, LIST_BOTTOM + 10.0f);
    Touch(Core::MouseEventArgs::PHASE_BEGAN, at, at);
    ASSERT_TRUE(scroll->IsDragging());
    for (int i = 0; i < 4; ++i) {
        const Math::Vector2 from = at;
        at.y += 30.0f;
        Touch(Core::MouseEventArgs::PHASE_MOVED, at, from);
        Frame();
        ExpectEveryShownRowDrawn("dragged, frame " + std::to_string(i));
    }
    Touch(Core::MouseEventArgs::PHASE_ENDED, at, at);
    ASSERT_FALSE(scroll->IsDragging());
    ASSERT_GT(scroll->GetVelocity().y, 8.0f);

    m_nCameIntoView = 0;
    m_nMiddleOutside = 0;
    int nGlide = 0;
    unsigned long long nAllocations = 0;
    for (; nGlide < 120 && (scroll->GetVelocity().y != 0.0f || nGlide == 0); ++nGlide) {
        // Warm after the first frames of the glide: a frame allocates nothing.
        std::unique_ptr<TestAlloc::AllocationCount> count;
        if (nGlide >= 3)
            count.reset(new TestAlloc::AllocationCount());
        Frame();
        if (count)
            nAllocations += count->count();
        ExpectEveryShownRowDrawn("gliding, frame " + std::to_string(nGlide));
    }
    EXPECT_EQ(0.0f, scroll->GetVelocity().y) << "the glide stops";
    EXPECT_GT(nGlide, 8);
    EXPECT_EQ(0u, nAllocations);
    // The glide brought rows into view in its tick, and left rows showing
    // less than their half at the edges.
    EXPECT_GT(m_nCameIntoView, 2u);
    EXPECT_GT(m_nMiddleOutside, 2u);

    for (int i = 0; i < 5; ++i) {
        Frame();
        ExpectEveryShownRowDrawn("at rest after the glide");
    }
    const Math::Vector2 tap(LIST_LEFT + LIST_WIDTH / 2.0f, LIST_BOTTOM + LIST_HEIGHT / 2.0f);
    Touch(Core::MouseEventArgs::PHASE_BEGAN, tap, tap);
    Frame();
    Touch(Core::MouseEventArgs::PHASE_ENDED, tap, tap);
    for (int i = 0; i < 5; ++i) {
        Frame();
        ExpectEveryShownRowDrawn("after a tap");
    }
    EXPECT_NE(Core::FuiTableView::NONE, m_pTable->GetSelectedRow()) << "the tap reached a row";
}

} // namespace
