// Window files load through the "wnd" handler and print in the content dump.
#include <gtest/gtest.h>

#include "ContentDump.h"
#include "ContentFixture.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "TestSupport/WndFileWriter.h"

namespace ContentTests {

TEST_F(ContentTest, WindowsLoadThroughTheirHandler)
{
    writeFile("ui/sample.wnd", TestSupport::WriteSampleWndFile());
    mount();
    Core::FuiWindow* const window = Core::FuiWindow::CreateFromFile(Utils::String("ui/sample.wnd"));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetLayerCount(), 3u);
    EXPECT_EQ(window->GetLayer(0)->getName(), Utils::String("layer0"));
    EXPECT_NE(window->GetControl(Utils::String("view2")), nullptr);
    window->Release();
    EXPECT_EQ(Core::FuiWindow::CreateFromFile(Utils::String("ui/absent.wnd")), nullptr);
}

// A version the loader does not read makes no window and says nothing; a
// file that was read but holds no window still says so.
TEST_F(ContentTest, WindowFilesOfOtherVersionsMakeNothingSilently)
{
    for (const uint32_t version : {0x20002u, 0x20000u, 0x10009u}) {
        SCOPED_TRACE(version);
        const std::string name = "ui/v" + std::to_string(version) + ".wnd";
        writeFile(name, TestSupport::WriteSampleWndFile(version));
        mount();
        m_Log.clear();
        EXPECT_EQ(Core::FuiWindow::CreateFromFile(Utils::String(name)), nullptr);
        EXPECT_TRUE(m_Log.lines().empty()) << m_Log.lines().front();
    }

    TestSupport::ObjFileWriter::Object view{0, "Core.FuiView", {}};
    view.m_Values.String("Name", "notawindow");
    writeFile("ui/nowindow.wnd", TestSupport::MakeWndFileWriter().Cont({view}).File());
    mount();
    m_Log.clear();
    EXPECT_EQ(Core::FuiWindow::CreateFromFile(Utils::String("ui/nowindow.wnd")), nullptr);
    EXPECT_TRUE(m_Log.has("FuiWindow file [ui/nowindow.wnd] has no window as object 0; nothing made."));
}

TEST_F(ContentTest, DumpPrintsAWindowWithItsLayersInOrder)
{
    writeFile("sample.wnd", TestSupport::WriteSampleWndFile());
    mount();
    std::string out;
    ASSERT_TRUE(ContentDump::DumpFile("sample.wnd", false, out));
    EXPECT_EQ(0u, out.find("Core.FuiWindow \"sample\"\n"
                           "  Name = \"sample\"\n"
                           "  WinSize = 300 200\n"
                           "  EditorColor = 0.3 0.3 0.3 1\n"
                           "  TopWindowBlur = false\n"))
        << out;
    const size_t layer0 = out.find("  Core.FuiWindowLayer \"layer0\"\n");
    const size_t layer1 = out.find("  Core.FuiWindowLayer \"layer1\"\n");
    const size_t layer2 = out.find("  Core.FuiWindowLayer \"layer2\"\n");
    ASSERT_NE(layer0, std::string::npos) << out;
    EXPECT_LT(layer0, layer1);
    EXPECT_LT(layer1, layer2);
    EXPECT_NE(out.find("Core.FuiView \"view0\""), std::string::npos);
    EXPECT_NE(out.find("  Core.CutScene \"\"\n"), std::string::npos);
}

} // namespace ContentTests
