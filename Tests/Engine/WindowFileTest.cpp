#include <gtest/gtest.h>

#include "Engine/Classes/core_EngineClass.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/WndFileWriter.h"
#include "ViewContentScope.h"
#include "WindowFixtures.h"

using Core::FuiLoader;
using Core::FuiWindow;
using TestSupport::ObjFileWriter;
using WindowFixtures::ReadWindowFile;

namespace {

const uint8_t CHILD = ObjFileWriter::BIND_CHILD;

class WindowFile : public ::testing::Test
{
protected:
    void SetUp() override { Core::RegisterEngineClasses(); }

    UIFixtures::ViewContentScope m_Content; // views size themselves by their frame's picture

    // The window the bytes make, or null; the loader is released.
    static FuiWindow* Build(const std::vector<unsigned char>& bytes)
    {
        FuiLoader* const loader = ReadWindowFile(bytes);
        CU::Component* const instance = loader->createInstance();
        loader->Release();
        return dynamic_cast<FuiWindow*>(instance);
    }

    static ObjFileWriter::Object Window(const char* name = "w")
    {
        ObjFileWriter::Object window{0, "Core.FuiWindow", {}};
        window.m_Values.String("Name", name);
        return window;
    }
    static ObjFileWriter::Object Object(uint32_t id, const char* className, const char* name)
    {
        ObjFileWriter::Object object{id, className, {}};
        object.m_Values.String("Name", name);
        return object;
    }

    TestSupport::LogCapture m_Log;
};

TEST_F(WindowFile, SampleLoadsItsLayersInIndexOrderAndTheViewsRectangles)
{
    FuiWindow* const window = Build(TestSupport::WriteSampleWndFile());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), Utils::String("sample"));
    EXPECT_EQ(window->GetSize(), Utils::Dim<float>(300.0f, 200.0f));
    EXPECT_EQ(window->getPosition(), Math::Vector3(150.0f, 100.0f, 0.0f));

    struct Expected { const char* layer; const char* view; Core::FuiRect rect; };
    const Expected expected[] = {
        {"layer0", "view0", Core::FuiRect(50.0f, 60.0f, 120.0f, 140.0f)},
        {"layer1", "view1", Core::FuiRect(100.0f, 110.0f, 220.0f, 140.0f)},
        {"layer2", "view2", Core::FuiRect(10.0f, 20.0f, 40.0f, 60.0f)},
    };
    ASSERT_EQ(window->GetLayerCount(), 3u);
    for (u32 i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Core::FuiWindowLayer* const layer = window->GetLayer(i);
        EXPECT_EQ(layer->getName(), Utils::String(expected[i].layer));
        EXPECT_EQ(layer->GetIndex(), i);
        std::vector<Core::Node*> controls;
        window->GetLayerControls(i, controls);
        ASSERT_EQ(controls.size(), 1u);
        EXPECT_EQ(controls[0]->getName(), Utils::String(expected[i].view));
        Core::FuiView* const view = window->GetControlOf<Core::FuiView>(Utils::String(expected[i].view));
        ASSERT_EQ(view, controls[0]);
        // The frame's picture is stretched to the view, so the edges carry rounding.
        const Core::FuiRect rect = view->GetScreenRect();
        EXPECT_NEAR(rect.left, expected[i].rect.left, 1e-3f);
        EXPECT_NEAR(rect.bottom, expected[i].rect.bottom, 1e-3f);
        EXPECT_NEAR(rect.right, expected[i].rect.right, 1e-3f);
        EXPECT_NEAR(rect.top, expected[i].rect.top, 1e-3f);
    }
    // Every loaded window has a cutscene; this file stores none.
    ASSERT_NE(window->GetCutScene(), nullptr);
    EXPECT_TRUE(window->GetCutScene()->getRegistry().empty());
    // The unknown chunk is skipped by its size; the trailing bytes are no chunk.
    EXPECT_TRUE(m_Log.lines().empty()) << m_Log.lines().front();
    window->Release();
}

TEST_F(WindowFile, OtherVersionsLoadNothingAndSayNothing)
{
    for (const uint32_t version : {0x20002u, 0x20000u, 0x10000u, 0x10009u, 0u}) {
        SCOPED_TRACE(version);
        FuiLoader* const loader = ReadWindowFile(TestSupport::WriteSampleWndFile(version));
        EXPECT_TRUE(loader->getRecords().empty());
        EXPECT_TRUE(loader->getBinds().empty());
        EXPECT_TRUE(m_Log.lines().empty());
        loader->Release();
    }
}

TEST_F(WindowFile, BadMagicIsRefusedWithTheMessage)
{
    FuiLoader* const loader = ReadWindowFile(TestSupport::WriteSampleWndFile(0x20001, 0x46424F47), "ui/bad.wnd");
    EXPECT_TRUE(loader->getRecords().empty());
    EXPECT_TRUE(m_Log.has("Loading FuiWindow file [ui/bad.wnd] failed, not a valid FuiWindow file."));
    m_Log.clear();
    // A file too short for the header is no window file either.
    loader->Release();
    FuiLoader* const tiny = ReadWindowFile({'F', 'U', 'I'}, "ui/tiny.wnd");
    EXPECT_TRUE(m_Log.has("Loading FuiWindow file [ui/tiny.wnd] failed, not a valid FuiWindow file."));
    tiny->Release();
}

TEST_F(WindowFile, DamagedCountsAndNamesStopTheReadAndKeepWhatCameBefore)
{
    struct Case { const char* what; std::vector<uint8_t> cont; size_t records; };
    std::vector<uint8_t> huge;
    TestSupport::ValueSetWriter::PutU32(huge, 0x40000000);
    const auto objectWithNameCount = [](int32_t count) {
        std::vector<uint8_t> bytes;
        TestSupport::ValueSetWriter::PutU32(bytes, 2);            // two objects
        TestSupport::ValueSetWriter::PutU32(bytes, 0);            // the first: a window
        TestSupport::ValueSetWriter::PutString(bytes, "Core.FuiWindow");
        TestSupport::ValueSetWriter().AppendTo(bytes);
        TestSupport::ValueSetWriter::PutU32(bytes, 1);            // the second: a bad name count
        TestSupport::ValueSetWriter::PutU32(bytes, uint32_t(count));
        bytes.insert(bytes.end(), 16, 'x');
        return bytes;
    };
    const Case cases[] = {
        {"object count beyond the bytes", huge, 0},
        {"class-name count 0", objectWithNameCount(0), 1},
        {"class-name count negative", objectWithNameCount(-5), 1},
        {"class-name count beyond the bytes", objectWithNameCount(1000), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Log.clear();
        FuiLoader* const loader = ReadWindowFile(TestSupport::MakeWndFileWriter().Chunk(ObjFileWriter::Tag('C', 'O', 'N', 'T'), c.cont).File());
        EXPECT_EQ(loader->getRecords().size(), c.records);
        EXPECT_TRUE(m_Log.contains("not a valid FuiWindow file"));
        loader->Release();
    }
    // Cut short anywhere: never a crash, never more than the whole file gives.
    const std::vector<unsigned char> whole = TestSupport::WriteSampleWndFile();
    for (size_t size = 0; size < whole.size(); size += 7) {
        FuiLoader* const loader = ReadWindowFile(std::vector<unsigned char>(whole.begin(), whole.begin() + std::ptrdiff_t(size)));
        if (CU::Component* const instance = loader->createInstance())
            instance->Release();
        loader->Release();
    }
}

TEST_F(WindowFile, WithoutAWindowRootNothingIsMadeAndNothingLeaks)
{
    const std::vector<std::vector<ObjFileWriter::Object>> files = {
        {Object(1, "Core.FuiWindowLayer", "orphan")},                         // no object 0
        {Object(0, "Core.FuiView", "notawindow"), Object(1, "Core.FuiWindowLayer", "l")}, // root of another class
    };
    for (const auto& objects : files) {
        m_Log.clear();
        FuiWindow* const window = Build(TestSupport::MakeWndFileWriter().Cont(objects).Binds({{1, 0, CHILD}}).File());
        EXPECT_EQ(window, nullptr);
        EXPECT_TRUE(m_Log.contains("has no window as object 0"));
    }
}

TEST_F(WindowFile, LinksThatWouldBreakTheTreeAreSkipped)
{
    ObjFileWriter::Object layer = Object(1, "Core.FuiWindowLayer", "layer");
    ObjFileWriter::Object noIndex = Object(4, "Core.FuiWindowLayer", "noindex");
    layer.m_Values.U32("Index", 0);
    const std::vector<ObjFileWriter::Object> objects = {
        Window(), layer, Object(2, "Core.FuiView", "a"), Object(3, "Core.FuiView", "b"), noIndex,
        Object(5, "Core.FuiView", "loose"),
    };
    FuiWindow* const window = Build(TestSupport::MakeWndFileWriter().Cont(objects).Binds({
        {1, 0, CHILD},
        {4, 0, CHILD},
        {0, 2, CHILD}, // the root under a child
        {2, 1, CHILD},
        {2, 1, CHILD}, // bound twice
        {3, 3, CHILD}, // under itself
        {3, 1, CHILD},
    }).File());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getParent(), nullptr);
    ASSERT_EQ(window->GetLayerCount(), 2u);
    // A layer without "Index" goes last.
    EXPECT_EQ(window->GetLayer(1)->getName(), Utils::String("noindex"));
    std::vector<Core::Node*> controls;
    window->GetLayerControls(0, controls);
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0]->getName(), Utils::String("a"));
    EXPECT_EQ(controls[1]->getName(), Utils::String("b"));
    // "loose" was bound to nothing: released, reported (the leak check would tell otherwise).
    EXPECT_TRUE(m_Log.contains("object [5] of class [Core.FuiView] is bound to nothing"));
    EXPECT_TRUE(m_Log.contains("binds its window under another object"));
    window->Release();
}

TEST_F(WindowFile, TracksTargetNodesOnlyAndSequencesGetSorted)
{
    std::vector<ObjFileWriter::Object> objects = {Window(), Object(1, "Core.FuiWindowLayer", "layer"),
                                                  Object(2, "Core.FuiView", "target")};
    objects.push_back({3, "Core.CutScene", {}});
    objects.push_back({4, "Core.CutSceneSequence", {}});
    objects.back().m_Values.String("Name", "OnShow");
    objects.push_back({5, "Core.CutSceneTrack", {}});
    objects.back().m_Values.U32("TargetId", 2);
    objects.push_back({6, "Core.CutSceneTrack", {}});
    objects.back().m_Values.U32("TargetId", 4); // the sequence: no node
    objects.push_back({7, "Core.CutSceneTrack", {}}); // no "TargetId"
    FuiWindow* const window = Build(TestSupport::MakeWndFileWriter().Cont(objects).Binds({
        {1, 0, CHILD}, {2, 1, CHILD}, {3, 0, CHILD}, {4, 3, CHILD}, {5, 4, CHILD}, {6, 4, CHILD}, {7, 4, CHILD},
    }).File());
    ASSERT_NE(window, nullptr);
    Core::CutScene* const cutScene = window->GetCutScene();
    ASSERT_NE(cutScene, nullptr);
    ASSERT_NE(cutScene->getAnimation(Utils::String("OnShow")), nullptr);
    const auto& children = cutScene->getAnimation(Utils::String("OnShow"))->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(static_cast<Core::CutSceneTrack*>(children[0])->getTarget(), window->GetControl(Utils::String("target")));
    EXPECT_EQ(static_cast<Core::CutSceneTrack*>(children[1])->getTarget(), nullptr);
    EXPECT_EQ(static_cast<Core::CutSceneTrack*>(children[2])->getTarget(), nullptr);
    EXPECT_TRUE(m_Log.contains("targets object [4], which is no node"));
    window->Release();
}

TEST_F(WindowFile, OneLoaderBuildsDistinctWindows)
{
    FuiLoader* const loader = ReadWindowFile(TestSupport::WriteSampleWndFile());
    CU::Component* const first = loader->createInstance();
    CU::Component* const second = loader->createInstance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(static_cast<FuiWindow*>(second)->GetLayerCount(), 3u);
    EXPECT_EQ(static_cast<FuiWindow*>(first)->GetLayerCount(), 3u);
    first->Release();
    second->Release();
    loader->Release();
}

} // namespace
