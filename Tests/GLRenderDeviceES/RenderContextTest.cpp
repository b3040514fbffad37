#include <GLES2/gl2.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "GLTestFixture.h"
#include "RenderDevice/rd_GraphicsProtocal.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Platform/util_SystemInfo.h"

namespace {

using GLTest::DeviceTest;

// Restores the process-wide system information a test changes.
class SystemInfoScope
{
public:
    SystemInfoScope()
        : m_pInfo(Utils::SystemInfo::getInstance()), m_nShort(m_pInfo->GetScreenShortSide()),
          m_nLong(m_pInfo->GetScreenLongSide()), m_fScale(m_pInfo->GetScreenScale()), m_nType(m_pInfo->GetDeviceType())
    {
    }
    ~SystemInfoScope()
    {
        m_pInfo->SetScreen(m_nShort, m_nLong, m_fScale);
        m_pInfo->SetDeviceType(m_nType);
    }
    Utils::SystemInfo* operator->() const { return m_pInfo; }

private:
    Utils::SystemInfo* m_pInfo;
    u32 m_nShort, m_nLong;
    float m_fScale;
    u32 m_nType;
};

// Names in the folder that begin with the prefix, sorted.
std::vector<std::string> NamesStartingWith(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name).compare(0, prefix.size(), prefix) == 0)
                names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct ResizeRecorder : Base::EventListener
{
    void OnEvent(Base::EventArgs* args) override
    {
        if (args->m_nKind == Base::EVENT_RESIZE) {
            const Rd::ResizeEventArgs* resize = static_cast<const Rd::ResizeEventArgs*>(args);
            m_Sizes.push_back(Utils::Dim<int>(resize->m_nWidth, resize->m_nHeight));
        }
    }
    std::vector<Utils::Dim<int>> m_Sizes;
};

// The letterbox of a design resolution in a surface, as the render context works it out.
struct Letterbox
{
    int x, y, width, height;
    float scale;
};

Letterbox Fit(int surfaceWidth, int surfaceHeight, int designWidth, int designHeight)
{
    float scale = float(surfaceWidth) / float(designWidth);
    const float surfaceAspect = float(surfaceWidth) / float(surfaceHeight);
    const float designAspect = float(designWidth) / float(designHeight);
    int x = 0, y = 0, right = surfaceWidth, bottom = surfaceHeight;
    if (surfaceAspect < designAspect) {
        y = int((float(surfaceHeight) - float(designHeight) * scale) * 0.5f);
        bottom = int(float(designHeight) * scale + float(y));
    } else if (surfaceAspect > designAspect) {
        scale = float(surfaceHeight) / float(designHeight);
        x = int((float(surfaceWidth) - float(designWidth) * scale) * 0.5f);
        right = int(float(designWidth) * scale + float(x));
    }
    return Letterbox{x, y, right - x, bottom - y, scale};
}

class RenderContextTest : public DeviceTest
{
protected:
    GLRd::HEADLESS_DEVICE_DESC Desc() const override
    {
        GLRd::HEADLESS_DEVICE_DESC desc;
        desc.m_nWidth = m_nWidth;
        desc.m_nHeight = m_nHeight;
        return desc;
    }

    static std::vector<GLint> Viewport()
    {
        std::vector<GLint> viewport(4);
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        return viewport;
    }

    int m_nWidth = 1024;
    int m_nHeight = 768;
};

TEST_F(RenderContextTest, AdjustViewportLetterboxesTheDesignResolutionOfEachDeviceType)
{
    struct Case
    {
        u32 type;
        int width, height;
    };
    const Case cases[] = {
        {0, 1024, 768}, {1, 480, 320},   {2, 960, 640},   {3, 1024, 768},  {4, 2048, 1536},
        {5, 1136, 640}, {6, 1334, 750},  {7, 2208, 1242}, {8, 1280, 720},  {9, 1920, 1080},
    };
    SystemInfoScope info;
    Rd::RenderContext* context = m_pHeadless->GetContext();
    ResizeRecorder listener;
    context->RegisterListener(&listener);
    for (const Case& c : cases) {
        info->SetDeviceType(c.type);
        TestSupport::LogCapture log;
        context->AdjustViewport();
        const Letterbox box = Fit(1024, 768, c.width, c.height);
        const std::string line =
            Utils::String::Format("GLRenderContext::AdjustViewport m_VpPoint [%d,%d] Size [%d,%d] Sclae [%f].", box.x,
                                  box.y, box.width, box.height, double(box.scale));
        EXPECT_TRUE(log.has(line)) << c.type << ": " << testing::PrintToString(log.lines());
        ASSERT_EQ(0u, context->ApplyViewport());
        EXPECT_EQ((std::vector<GLint>{box.x, box.y, box.width, box.height}), Viewport()) << c.type;
        ASSERT_FALSE(listener.m_Sizes.empty());
        EXPECT_EQ(Utils::Dim<int>(c.width, c.height), listener.m_Sizes.back()) << c.type;
        EXPECT_EQ(Utils::Dim<int>(c.width, c.height), context->GetParameters().WindowSize) << c.type;
        EXPECT_EQ(Utils::Dim<int>(1024, 768), context->GetParameters().SurfaceSize);
    }
    EXPECT_EQ(10u, listener.m_Sizes.size());

    // The Part's examples: iphone5 on 1024 x 768 has bars above and below; ipad_hd fits at half scale.
    const Letterbox iphone5 = Fit(1024, 768, 1136, 640);
    EXPECT_EQ(0, iphone5.x);
    EXPECT_EQ(1024, iphone5.width);
    EXPECT_EQ(int((768.0f - 640.0f * (1024.0f / 1136.0f)) * 0.5f), iphone5.y);
    const Letterbox ipadHd = Fit(1024, 768, 2048, 1536);
    EXPECT_EQ(0.5f, ipadHd.scale);
    EXPECT_EQ(0, ipadHd.x + ipadHd.y);
}

class PortraitContextTest : public RenderContextTest
{
protected:
    void SetUp() override
    {
        m_nWidth = 640;
        m_nHeight = 1136;
        RenderContextTest::SetUp();
    }
};

TEST_F(PortraitContextTest, APortraitSurfaceTakesThePortraitDesign)
{
    SystemInfoScope info;
    info->SetDeviceType(Utils::SystemInfo::DEVICE_IPHONE5);
    Rd::RenderContext* context = m_pHeadless->GetContext();
    context->AdjustViewport();
    EXPECT_EQ(Utils::Dim<int>(640, 1136), context->GetParameters().WindowSize);
    context->ApplyViewport();
    EXPECT_EQ((std::vector<GLint>{0, 0, 640, 1136}), Viewport());
}

TEST(GLRenderContext, ContentScaleFollowsTheScreenExceptOnTheNonRetinaLayouts)
{
    struct Case
    {
        u32 type;
        float screenScale;
        int surface;
    };
    const Case cases[] = {
        {Utils::SystemInfo::DEVICE_IPHONE, 2.0f, 8},
        {Utils::SystemInfo::DEVICE_IPAD, 2.0f, 8},
        {Utils::SystemInfo::DEVICE_IPHONE5, 2.0f, 16},
        {Utils::SystemInfo::DEVICE_IPHONE6P, 3.0f, 24},
    };
    for (const Case& c : cases) {
        SystemInfoScope info;
        info->SetScreen(320, 480, c.screenScale);
        info->SetDeviceType(c.type);
        TestSupport::LogCapture log;
        GLRd::HeadlessDevice headless;
        ASSERT_TRUE(headless.IsReady());
        EXPECT_EQ(Utils::Dim<int>(c.surface, c.surface), headless.GetContext()->GetParameters().SurfaceSize)
            << c.type;
        EXPECT_EQ(double(c.surface), headless.GetView()->getSurfaceSize().width) << c.type;
        EXPECT_TRUE(log.has(Utils::String::Format("m_Parameter.WindowSize: surface size: %dx%d", c.surface,
                                                  c.surface)));
        EXPECT_EQ(8, headless.GetContext()->GetSurfaceSize().width) << "the view's size in points";
    }
}

class ScreenshotTest : public RenderContextTest
{
protected:
    void SetUp() override
    {
        m_nWidth = 4;
        m_nHeight = 4;
        RenderContextTest::SetUp();
        ImageLib::RegisterStandardCodecs();
    }

    // Red over the top half of the surface, blue under it.
    void DrawHalves()
    {
        ClearTo(Math::ColourValue(0.0f, 0.0f, 1.0f, 1.0f));
        const Rd::RenderDevice::SCISSOR_STATE top(true, 0.0f, 0.5f, 1.0f, 1.0f);
        m_pDevice->SetScissor(&top);
        m_pDevice->SetClearColor(Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
        m_pDevice->Clear(Rd::CLEAR_COLOUR);
        const Rd::RenderDevice::SCISSOR_STATE off;
        m_pDevice->SetScissor(&off);
        m_pHeadless->GetContext()->Present();
    }
};

TEST_F(ScreenshotTest, SavesThePresentedViewportAsAPngTopRowFirst)
{
    DrawHalves();
    TestSupport::LogCapture log;
    ASSERT_EQ(0u, m_pHeadless->GetContext()->SaveScreenshot(0, "shot.png"));
    const std::string path = TestSupport::DocumentsFolder() + "/shot.png";
    EXPECT_TRUE(log.has("Write to File [" + path + "] Okay"));

    unsigned width = 0, height = 0;
    TestSupport::Bytes rgba;
    ASSERT_TRUE(TestSupport::DecodePngRgba(TestSupport::ReadFile(path), width, height, rgba));
    ASSERT_EQ(4u, width);
    ASSERT_EQ(4u, height);
    for (unsigned row = 0; row < 4; ++row) {
        const unsigned char* pixel = &rgba[row * 16];
        EXPECT_EQ(row < 2 ? 255 : 0, pixel[0]) << "row " << row;
        EXPECT_EQ(row < 2 ? 0 : 255, pixel[2]) << "row " << row;
        EXPECT_EQ(255, pixel[3]);
    }

    // A second shot replaces the first; no temporary file stays behind.
    ASSERT_EQ(0u, m_pHeadless->GetContext()->SaveScreenshot(0, "shot.png"));
    EXPECT_EQ(std::vector<std::string>{"shot.png"}, NamesStartingWith(TestSupport::DocumentsFolder(), "shot"));
}

TEST_F(ScreenshotTest, OnlyPlainFileNamesAreWritten)
{
    DrawHalves();
    for (const char* name : {"", ".", "..", "../shot.png", "sub/shot.png", "/tmp/shot.png", "a\\b.png", "x..png"}) {
        TestSupport::LogCapture log;
        EXPECT_EQ(31u, m_pHeadless->GetContext()->SaveScreenshot(0, name)) << name;
        EXPECT_TRUE(log.contains("a plain file name is needed")) << name;
    }
    EXPECT_FALSE(TestSupport::FileExists(TestSupport::DocumentsFolder() + "/../shot.png"));
}

TEST_F(ScreenshotTest, AFailedWriteIsReportedAndLeavesNothingBehind)
{
    DrawHalves();
    // A folder of that name cannot be replaced by the file.
    const std::string path = TestSupport::DocumentsFolder() + "/taken.png";
    ASSERT_EQ(0, mkdir(path.c_str(), 0755));
    TestSupport::LogCapture log;
    EXPECT_EQ(31u, m_pHeadless->GetContext()->SaveScreenshot(0, "taken.png"));
    EXPECT_TRUE(log.has("Write to File [" + path + "] Failed"));
    EXPECT_EQ(std::vector<std::string>{"taken.png"}, NamesStartingWith(TestSupport::DocumentsFolder(), "taken"));
}

} // namespace
