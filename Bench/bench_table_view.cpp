// LINK: Engine GLRenderDeviceES TestSupport
// A table view of 1,000 rows in a window, scrolled from the top to the bottom
// of its list over 600 frames, on a 320 x 480 headless surface. The engine
// side sets the scroll offset, runs the window manager's update (clocks,
// screen rectangles) and draw through the 2D pipeline. Each row is three
// quads: its grid frame, its inner panel and an icon control. Beside it the
// fair floor: a hand-written list that works out the rows in view from the
// offset, writes their three quads into one vertex array, uploads it and draws
// it with one call under a scissor. glFinish ends every frame on both sides;
// the two are timed in interleaved blocks of frames.
// Prints the time a frame, the rows drawn a frame (the rows out of view must
// cost nothing) and the heap allocations a warm frame.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "CountingAllocator.h"
#include "Engine2DScene.h"
#include "Floor2D.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiScrollView.h"
#include "Engine/UI/core_FuiTableView.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "GLRenderDeviceES/gl_ForeignDrawing.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"

namespace {

const int WIDTH = 320;
const int HEIGHT = 480;
const u32 ROWS = 1000;
const float ROW_HEIGHT = 48.0f;
const float MARGIN = 4.0f;
const float ICON = 32.0f;
const int SWEEP_FRAMES = 600;
const float FRAME_TIME = 1.0f / 60.0f;

const Math::ColourValue GRID(0.15f, 0.15f, 0.15f, 1.0f);
const Math::ColourValue ICON_COLOUR(0.9f, 0.6f, 0.1f, 1.0f);

Math::ColourValue RowColour(u32 i)
{
    return Math::ColourValue(0.2f + 0.1f * float(i % 5), 0.3f, 0.5f + 0.05f * float(i % 7), 1.0f);
}

// The icon's frame: the white image, counting the times the pipeline prepares
// it for drawing, so the bench can show which rows cost a draw.
class CountingSprite : public Core::Sprite
{
public:
    static u64 s_nPrepared;

    static CountingSprite* Make()
    {
        CountingSprite* const sprite = new CountingSprite();
        if (sprite->allocQuads(1) != ALLOC_OK) {
            sprite->Release();
            return nullptr;
        }
        sprite->setBaseImage(Utils::String(Core::FuiView::DEFAULT_FRAME), Utils::URect<int>());
        sprite->Entity::setFileName(Utils::String(Core::FuiView::DEFAULT_FRAME));
        return sprite;
    }

    void prepareRender() override
    {
        ++s_nPrepared;
        Core::Sprite::prepareRender();
    }

private:
    CountingSprite() = default;
};

u64 CountingSprite::s_nPrepared = 0;

// Content offset of the sweep's frame: the list's top in view at frame 0,
// its bottom at the last frame.
float SweepOffset(int frame, float fContentHeight)
{
    const float t = float(frame % SWEEP_FRAMES) / float(SWEEP_FRAMES - 1);
    return -(fContentHeight - float(HEIGHT)) * (1.0f - t);
}

struct FloorVertex
{
    float x, y, z, w;
    float u, v;
    u32 colour;
    u32 second;
};

u32 Pack(const Math::ColourValue& c)
{
    const auto byte = [](float f) { return u32(std::lround(std::min(1.0f, std::max(0.0f, f)) * 255.0f)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

struct Scene
{
    Scene()
    {
        headless = Bench::StartHeadless2D(WIDTH, HEIGHT);
        device = headless->GetDevice();
        if (!headless->IsReady())
            return;
        Core::Root::getInstance()->pFileSystem = Vfs::FileSystem::getInstance();
        ImageLib::RegisterStandardCodecs();
        const std::string shaders = Bench::ContentArchive();
        const std::string core = shaders.substr(0, shaders.rfind('/')) + "/core.lpk";
        Vfs::FileSystem::getInstance()->Mount(new Vfs::LpkPackage(Utils::String(shaders)));
        Vfs::FileSystem::getInstance()->Mount(new Vfs::LpkPackage(Utils::String(core)));
        Core::RegisterEngineClasses();
        // The engine's start-up reads the core atlas, through which the views'
        // white frame picture is sampled from its top level only.
        Core::TextureAtlas::getInstance()->LoadAtlas(Utils::String("core/core.txa"));
        pipeline = Core::RenderPipeline2D::getInstance();
        pipeline->Initialize();
        // Nearest sampling on both sides: llvmpipe's filter cost would swamp the rest.
        device->SetDefaultTextureFilter(Rd::FILTER_NEAREST_NEAREST_NEAREST, 0);
        camera = Bench::PixelCamera(WIDTH, HEIGHT);
        if (!pipeline->GetDefaultPrefab())
            return;
        BuildEngine();
        BuildFloor();
        ok = table != nullptr;
    }

    void BuildEngine()
    {
        std::vector<Core::FuiTableView::TableViewCell> cells(ROWS);
        for (u32 i = 0; i < ROWS; ++i) {
            CountingSprite* const frame = CountingSprite::Make();
            if (!frame)
                return;
            Core::FuiView* const icon = new Core::FuiView(Utils::String("icon"), Utils::Dim<float>(ICON, ICON));
            icon->addComponent(frame);
            icon->SetAnchorPoint(Math::Vector2(0.5f, 0.5f));
            icon->SetColor(ICON_COLOUR);
            cells[i].height = ROW_HEIGHT;
            cells[i].colour = RowColour(i);
            cells[i].control = icon;
            cells[i].marginX = MARGIN;
            cells[i].marginY = MARGIN;
        }
        Core::FuiTableView::SStyle style;
        style.gridColour = GRID;
        table = Core::FuiTableView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(float(WIDTH), float(HEIGHT)),
                                           Utils::String("table"), style, cells);
        manager = Core::FuiManager::Create();
        window = Core::FuiWindow::Create(Utils::String("list"), Utils::Dim<float>(float(WIDTH), float(HEIGHT)));
        window->AddLayer(Core::FuiWindowLayer::Create(Utils::String("layer")), Core::FuiWindowLayer::NO_INDEX);
        window->AddToLayer(table, 0);
        manager->AddWindow(window);
        manager->ShowWindow(Utils::String("list"), nullptr);
        contentHeight = table->GetScrollView()->GetContentSize().height;
    }

    void BuildFloor()
    {
        program = Bench::BuildFloor2DProgram(false);
        viewProjLocation = glGetUniformLocation(program, "u_viewProj");
        const u32 white = 0xFFFFFFFFu;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        const std::vector<u32> pixels(16, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // At most this many rows show at once, partly cut at both edges.
        const u32 maxRows = u32(HEIGHT / ROW_HEIGHT) + 2;
        floorVertices.resize(size_t(maxRows) * 3 * 4);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        const std::vector<u16> indices = Bench::QuadIndices(maxRows * 3);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(floorVertices.size() * sizeof(FloorVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }

    void EngineFrame(int frame)
    {
        EngineUpdate(frame);
        EngineDraw();
    }

    void EngineUpdate(int frame)
    {
        table->GetScrollView()->SetContentOffset(Math::Vector2(0.0f, SweepOffset(frame, contentHeight)));
        manager->Update(FRAME_TIME);
    }

    void EngineDraw()
    {
        device->BeginFrame();
        device->Clear(Rd::CLEAR_COLOUR);
        pipeline->BeginFrame();
        pipeline->SetCamera(camera, Math::Vector2(float(WIDTH), float(HEIGHT)));
        manager->Draw();
        pipeline->EndFrame();
        Core::HandlersMgr::getInstance()->Dispatch();
    }

    // One quad of the white image over (x0, y0)-(x1, y1), y up.
    static void Quad(FloorVertex* v, float x0, float y0, float x1, float y1, u32 colour)
    {
        v[0] = {x0, y0, 0, 1, 0, 1, colour, 0xFFFFFFFFu};
        v[1] = {x1, y0, 0, 1, 1, 1, colour, 0xFFFFFFFFu};
        v[2] = {x0, y1, 0, 1, 0, 0, colour, 0xFFFFFFFFu};
        v[3] = {x1, y1, 0, 1, 1, 0, colour, 0xFFFFFFFFu};
    }

    // The rows in view from the offset, three quads each, one upload, one draw.
    void FloorFrame(int frame)
    {
        // How far the list's top lies above the screen's top; rows stack down from it, row 0 first.
        const float fScrolled = contentHeight - float(HEIGHT) + SweepOffset(frame, contentHeight);
        const float fTopOfList = float(HEIGHT) + fScrolled;
        const u32 first = u32(std::max(0.0f, std::floor(fScrolled / ROW_HEIGHT)));
        const u32 last = std::min(ROWS, u32(std::ceil((fScrolled + float(HEIGHT)) / ROW_HEIGHT)));
        const u32 gridColour = Pack(GRID), iconColour = Pack(ICON_COLOUR);
        u32 quads = 0;
        for (u32 i = first; i < last && (quads + 3) * 4 <= floorVertices.size(); ++i) {
            const float top = fTopOfList - float(i) * ROW_HEIGHT, bottom = top - ROW_HEIGHT;
            FloorVertex* v = &floorVertices[size_t(quads) * 4];
            Quad(v, 0.0f, bottom, float(WIDTH), top, gridColour);
            Quad(v + 4, MARGIN, bottom + MARGIN, float(WIDTH) - MARGIN, top - MARGIN, Pack(RowColour(i)));
            const float cx = float(WIDTH) / 2.0f, cy = bottom + ROW_HEIGHT / 2.0f;
            Quad(v + 8, cx - ICON / 2.0f, cy - ICON / 2.0f, cx + ICON / 2.0f, cy + ICON / 2.0f, iconColour);
            quads += 3;
        }
        floorRows = quads / 3;
        const float sx = 2.0f / float(WIDTH), sy = 2.0f / float(HEIGHT);
        const float viewProj[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
        Bench::SetFloor2DState();
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, WIDTH, HEIGHT);
        glUseProgram(program);
        glUniformMatrix4fv(viewProjLocation, 1, GL_FALSE, viewProj);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(size_t(quads) * 4 * sizeof(FloorVertex)), floorVertices.data());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(FloorVertex), (const void*)0);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FloorVertex), (const void*)16);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FloorVertex), (const void*)24);
        glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT, nullptr);
        glDisable(GL_SCISSOR_TEST);
    }

    void Shutdown()
    {
        Utils::SafeRelease(manager); // its windows go with it
        Core::HandlersMgr::getInstance()->Dispatch();
        Utils::SafeRelease(camera);
        if (pipeline)
            pipeline->Shutdown();
        Core::InputLayoutCache::getInstance()->Clear();
    }

    GLRd::HeadlessDevice* headless = nullptr;
    Rd::RenderDevice* device = nullptr;
    Core::RenderPipeline2D* pipeline = nullptr;
    Core::Camera* camera = nullptr;
    Core::FuiManager* manager = nullptr;
    Core::FuiWindow* window = nullptr;  // the manager's
    Core::FuiTableView* table = nullptr; // the window's
    float contentHeight = 0.0f;
    bool ok = false;
    GLuint program = 0, vbo = 0, ibo = 0, texture = 0;
    GLint viewProjLocation = -1;
    std::vector<FloorVertex> floorVertices;
    u32 floorRows = 0;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

// Both sides in interleaved blocks of frames; the floor's raw GL calls bypass
// the device's state cache.
void BM_TableViewFrame(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL, 2D shaders or core images");
        return;
    }
    const Bench::PairSide table([&scene](int frame) {
        scene.EngineFrame(frame);
        glFinish();
    });
    const Bench::PairSide hand([&scene](int frame) {
        scene.FloorFrame(frame);
        glFinish();
    }, nullptr, GLRd::ForgetGLBindings);
    Bench::RunPair(state, "table view frame / hand-written list frame", table, hand);
    state.counters["draw_calls"] = scene.device->GetDrawCallCount();
    state.counters["rows"] = scene.floorRows;
}

BENCHMARK(BM_TableViewFrame)->Iterations(Bench::Rounds(100))->Unit(benchmark::kMicrosecond);

// One untimed sweep of 600 frames after a warm one: rows drawn, draw calls and
// heap allocations a frame.
void PrintSweepCounts(Scene& scene)
{
    for (int f = 0; f < SWEEP_FRAMES; ++f)
        scene.EngineFrame(f);
    const u64 preparedBefore = CountingSprite::s_nPrepared;
    const unsigned long long allocationsBefore = Bench::AllocationCount();
    u32 fewest = ROWS, most = 0, drawCalls = 0;
    for (int f = 0; f < SWEEP_FRAMES; ++f) {
        const u64 before = CountingSprite::s_nPrepared;
        scene.EngineFrame(f);
        const u32 rows = u32(CountingSprite::s_nPrepared - before);
        fewest = std::min(fewest, rows);
        most = std::max(most, rows);
        drawCalls = std::max(drawCalls, scene.device->GetDrawCallCount());
    }
    const double allocations = double(Bench::AllocationCount() - allocationsBefore) / SWEEP_FRAMES;
    const double rows = double(CountingSprite::s_nPrepared - preparedBefore) / SWEEP_FRAMES;
    glFinish();
    // Where the engine's CPU time goes: the update walks every row, the draw only those in view.
    using Clock = std::chrono::steady_clock;
    Clock::duration update{}, draw{};
    for (int f = 0; f < SWEEP_FRAMES; ++f) {
        const Clock::time_point start = Clock::now();
        scene.EngineUpdate(f);
        const Clock::time_point updated = Clock::now();
        scene.EngineDraw();
        draw += Clock::now() - updated;
        update += updated - start;
        glFinish();
    }
    const auto microseconds = [](Clock::duration d) {
        return double(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) / 1000.0 / SWEEP_FRAMES;
    };
    Bench::SetCount("rows in the table", ROWS);
    Bench::SetCount("rows drawn per frame", rows);
    Bench::SetCount("rows drawn per frame (fewest)", fewest);
    Bench::SetCount("rows drawn per frame (most)", most);
    Bench::SetCount("draw calls per frame (most)", drawCalls);
    Bench::SetCount("allocations per frame", allocations);
    Bench::SetCount("engine update per frame (us, scroll offset and window manager update)", microseconds(update));
    Bench::SetCount("engine draw per frame (us, window manager draw, before glFinish)", microseconds(draw));
}

} // namespace

int main(int argc, char** argv)
{
    // Counted before the floor has touched GL behind the device.
    Scene& scene = GetScene();
    if (scene.ok)
        PrintSweepCounts(scene);
    const int result = Bench::RunWithRatios(argc, argv);
    // GPU objects go before the device does.
    scene.Shutdown();
    return result;
}
