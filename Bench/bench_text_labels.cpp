// LINK: Engine GLRenderDeviceES TestSupport Engine::FreeType
// Text labels on a 1136 x 640 headless surface: a score counter whose text
// changes every frame and 200 static labels whose text is set to the same
// value every frame, all drawn through the 2D pipeline. Beside them the fair
// floor: the counter's string rasterised by FreeType directly into one
// texture upload, and the same 201 textured quads drawn by hand-written GLES2
// (one static vertex buffer, one bind and one draw per label texture).
// glFinish ends every frame on both sides; each pair is timed in interleaved
// blocks of frames. Prints the ratios, the time a frame and the texture
// uploads a frame; static labels must cost none.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Engine2DScene.h"
#include "Floor2D.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Text/core_FontCache.h"
#include "Engine/Text/core_FontManager.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "GLRenderDeviceES/gl_ForeignDrawing.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Texture.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"

namespace {

const int WIDTH = 1136;
const int HEIGHT = 640;
const int STATIC_LABELS = 200;
const u32 STATIC_SIZE = 16;
const u32 SCORE_SIZE = 24;

// The score the counter shows in frame f: a new string every frame.
void ScoreText(int frame, char (&out)[32])
{
    std::snprintf(out, sizeof(out), "Score %d", 100000 + frame * 7);
}

// The same string rendered by FreeType straight into RGBA bytes: one face at
// one size, glyphs placed by their advances on one baseline.
class DirectText
{
public:
    DirectText()
    {
        const char* const files[] = {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                                     "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                                     "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
        if (FT_Init_FreeType(&m_Library) != 0)
            return;
        for (const char* file : files)
            if (access(file, R_OK) == 0 && FT_New_Face(m_Library, file, 0, &m_Face) == 0)
                break;
        if (m_Face)
            FT_Set_Pixel_Sizes(m_Face, 0, SCORE_SIZE);
    }
    ~DirectText()
    {
        if (m_Face)
            FT_Done_Face(m_Face);
        if (m_Library)
            FT_Done_FreeType(m_Library);
    }
    bool ok() const { return m_Face != nullptr; }

    // Renders into the kept buffers; width and height of the bitmap.
    void Render(const char* text, int& width, int& height)
    {
        const int ascender = int((m_Face->size->metrics.ascender + 63) / 64);
        height = int((m_Face->size->metrics.height + 63) / 64);
        long pen = 0;
        for (const char* c = text; *c; ++c)
            if (FT_Load_Char(m_Face, FT_ULong(u8(*c)), FT_LOAD_NO_HINTING) == 0)
                pen += m_Face->glyph->advance.x;
        width = int((pen + 63) / 64) + 2;
        m_Coverage.assign(size_t(width * height), 0);
        pen = 0;
        for (const char* c = text; *c; ++c) {
            if (FT_Load_Char(m_Face, FT_ULong(u8(*c)), FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot slot = m_Face->glyph;
            const int left = int(pen / 64) + slot->bitmap_left, top = ascender - slot->bitmap_top;
            for (int y = 0; y < int(slot->bitmap.rows); ++y)
                for (int x = 0; x < int(slot->bitmap.width); ++x) {
                    const int px = left + x, py = top + y;
                    if (px < 0 || py < 0 || px >= width || py >= height)
                        continue;
                    u8& cell = m_Coverage[size_t(py * width + px)];
                    cell = std::max(cell, slot->bitmap.buffer[y * slot->bitmap.pitch + x]);
                }
            pen += slot->advance.x;
        }
        m_Rgba.resize(m_Coverage.size() * 4);
        for (size_t i = 0; i < m_Coverage.size(); ++i)
            std::fill_n(m_Rgba.data() + i * 4, 4, m_Coverage[i]);
    }
    const u8* pixels() const { return m_Rgba.data(); }

private:
    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
    std::vector<u8> m_Coverage;
    std::vector<u8> m_Rgba;
};

struct Scene
{
    Scene()
    {
        headless = Bench::StartHeadless2D(WIDTH, HEIGHT);
        device = headless->GetDevice();
        if (!headless->IsReady() || !direct.ok())
            return;
        Core::Root* const root = Core::Root::getInstance();
        root->pFileSystem = Vfs::FileSystem::getInstance();
        Vfs::FileSystem::getInstance()->Mount(new Vfs::LpkPackage(Utils::String(Bench::ContentArchive())));
        pipeline = Core::RenderPipeline2D::getInstance();
        pipeline->Initialize();
        Core::FontManager::getInstance()->Initialize();
        camera = Bench::PixelCamera(WIDTH, HEIGHT);
        sceneRoot = Core::Node::create(nullptr, Utils::String("root"));

        Core::TextLabel::TextFormat format;
        format.m_FontName = "Arial";
        format.m_nFontSize = STATIC_SIZE;
        for (int i = 0; i < STATIC_LABELS; ++i) {
            char text[32];
            std::snprintf(text, sizeof(text), "Label %d", i);
            format.m_Label = text;
            Core::TextLabel* const label = Core::TextLabel::create(format, nullptr, Core::TextLabel::CASE_NONE);
            if (!label)
                return;
            const Math::Vector3 at(float(60 + (i % 10) * 100), float(40 + (i / 10) * 28), 0.0f);
            sceneRoot->createChild(Utils::String(text), at)->attachObject(label);
            labels.push_back(label);
            staticTexts.push_back(text);
        }
        format.m_nFontSize = SCORE_SIZE;
        format.m_Label = "Score 0";
        score = Core::TextLabel::create(format, nullptr, Core::TextLabel::CASE_NONE);
        if (!score)
            return;
        sceneRoot->createChild(Utils::String("score"), Math::Vector3(WIDTH / 2.0f, HEIGHT - 20.0f, 0))->attachObject(score);
        ok = pipeline->GetDefaultPrefab() != nullptr;
        BuildFloor();
    }

    // The floor's own textures, vertex buffer and program, made once.
    void BuildFloor()
    {
        program = Bench::BuildFloor2DProgram(false);
        viewProjLocation = glGetUniformLocation(program, "u_viewProj");

        // One texture a label, of the size the engine's label has (rendered
        // once, so their pixels do not change the cost), and one for the counter.
        const size_t quads = labels.size() + 1;
        textures.resize(quads);
        glGenTextures(GLsizei(quads), textures.data());
        floorVertices.resize(quads * 4);
        for (size_t i = 0; i < quads; ++i) {
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            const Core::Simple2D::Vertex* v = labels[i]->getVertices();
            const Math::Vector3& at = labels[i]->getNode()->getPosition();
            for (int k = 0; k < 4; ++k) {
                floorVertices[i * 4 + k] = v[k];
                floorVertices[i * 4 + k].x += at.x;
                floorVertices[i * 4 + k].y += at.y;
                floorVertices[i * 4 + k].colour = 0xFFFFFFFFu;
            }
            const u32 w = labels[i]->getTexture()->GetWidth(), h = labels[i]->getTexture()->GetHeight();
            std::vector<u8> blank(size_t(w) * h * 4, 0xFF);
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(w), GLsizei(h), 0, GL_RGBA, GL_UNSIGNED_BYTE, blank.data());
        }
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        const std::vector<u16> indices = Bench::QuadIndices(u32(quads));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(floorVertices.size() * 32), floorVertices.data(), GL_DYNAMIC_DRAW);
    }

    // The counter's new text: rasterised, uploaded into its texture, its quad resized.
    void FloorScore(const char* text)
    {
        int width = 0, height = 0;
        direct.Render(text, width, height);
        glBindTexture(GL_TEXTURE_2D, textures.back());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, direct.pixels());
        const float x = WIDTH / 2.0f, y = HEIGHT - 20.0f, hw = width * 0.5f, hh = height * 0.5f;
        Core::Simple2D::Vertex* v = &floorVertices[floorVertices.size() - 4];
        v[0] = {x - hw, y - hh, 0, 0, 0, 1, 0xFFFFFFFFu, 0xFFFFFFFFu};
        v[1] = {x + hw, y - hh, 0, 0, 1, 1, 0xFFFFFFFFu, 0xFFFFFFFFu};
        v[2] = {x - hw, y + hh, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu};
        v[3] = {x + hw, y + hh, 0, 0, 1, 0, 0xFFFFFFFFu, 0xFFFFFFFFu};
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr((floorVertices.size() - 4) * 32), 4 * 32, v);
    }

    void FloorDraw()
    {
        const float sx = 2.0f / float(WIDTH), sy = 2.0f / float(HEIGHT);
        const float viewProj[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
        Bench::SetFloor2DState();
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glUniformMatrix4fv(viewProjLocation, 1, GL_FALSE, viewProj);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, (const void*)0);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, (const void*)16);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 32, (const void*)24);
        for (size_t q = 0; q < textures.size(); ++q) {
            glBindTexture(GL_TEXTURE_2D, textures[q]);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, (const void*)(q * 12));
        }
    }

    // One engine frame: the counter's new text, the static labels' same text, the draw.
    void EngineFrame(int frame, bool counterChanges)
    {
        char text[32];
        ScoreText(counterChanges ? frame : 0, text);
        score->setString(text);
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->setString(staticTexts[i]);
        device->BeginFrame();
        device->Clear(Rd::CLEAR_COLOUR);
        pipeline->BeginFrame();
        pipeline->SetCamera(camera, Math::Vector2(float(WIDTH), float(HEIGHT)));
        pipeline->DrawChildren(sceneRoot, 0);
        pipeline->EndFrame();
    }

    void Shutdown()
    {
        Utils::SafeRelease(sceneRoot);
        labels.clear();
        score = nullptr;
        Utils::SafeRelease(camera);
        Core::FontManager::getInstance()->Shutdown();
        Core::FontCache::getInstance()->ReleaseAll();
        if (pipeline)
            pipeline->Shutdown();
        Core::InputLayoutCache::getInstance()->Clear();
    }

    GLRd::HeadlessDevice* headless = nullptr;
    Rd::RenderDevice* device = nullptr;
    Core::RenderPipeline2D* pipeline = nullptr;
    Core::Camera* camera = nullptr;
    Core::Node* sceneRoot = nullptr;
    std::vector<Core::TextLabel*> labels; // owned by their nodes
    std::vector<Utils::String> staticTexts;
    Core::TextLabel* score = nullptr;
    DirectText direct;
    bool ok = false;
    GLuint program = 0, vbo = 0, ibo = 0;
    GLint viewProjLocation = -1;
    std::vector<GLuint> textures;
    std::vector<Core::Simple2D::Vertex> floorVertices;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

const int ROUNDS = 100;

// The counter alone: a new string into a new texture through the label path,
// beside the same string rasterised by FreeType directly into one texture.
void BM_CounterText(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL, font or 2D shaders");
        return;
    }
    const Bench::PairSide label([&scene](int frame) {
        char text[32];
        ScoreText(frame + 1, text);
        scene.score->setString(text);
        glFinish();
    });
    // The floor's GL calls bypass the device's state cache.
    const Bench::PairSide direct([&scene](int frame) {
        char text[32];
        ScoreText(frame + 1, text);
        scene.FloorScore(text);
        glFinish();
    }, nullptr, GLRd::ForgetGLBindings);
    Bench::RunPair(state, "label counter text / FreeType direct upload", label, direct);
}

// A whole frame: the counter changes, 200 labels are set to their same text, all drawn.
void BM_LabelFrame(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL, font or 2D shaders");
        return;
    }
    const Bench::PairSide labels([&scene](int frame) {
        scene.EngineFrame(frame + 1, true);
        glFinish();
    });
    const Bench::PairSide hand([&scene](int frame) {
        char text[32];
        ScoreText(frame + 1, text);
        scene.FloorScore(text);
        scene.FloorDraw();
        glFinish();
    }, nullptr, GLRd::ForgetGLBindings);
    Bench::RunPair(state, "label frame / hand GLES2 frame", labels, hand);
}

BENCHMARK(BM_CounterText)->Iterations(Bench::Rounds(ROUNDS))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelFrame)->Iterations(Bench::Rounds(ROUNDS))->Unit(benchmark::kMicrosecond);

// Texture uploads a frame, counted over untimed frames.
void PrintUploads(Scene& scene)
{
    const int frames = 20;
    GLRd::GLCallTrace withCounter;
    for (int f = 0; f < frames; ++f)
        scene.EngineFrame(1000 + f, true);
    const double all = double(withCounter.count("glTexImage2D") + withCounter.count("glTexSubImage2D")) / frames;
    scene.EngineFrame(0, false); // the counter settles on its one string
    GLRd::GLCallTrace staticOnly;
    for (int f = 0; f < frames; ++f)
        scene.EngineFrame(f, false);
    const double still = double(staticOnly.count("glTexImage2D") + staticOnly.count("glTexSubImage2D")) / frames;
    Bench::SetCount("texture uploads per frame (counter and 200 static labels)", all);
    Bench::SetCount("texture uploads per frame (200 static labels)", still);
    Bench::SetCount("draw calls per frame", scene.device->GetDrawCallCount());
}

} // namespace

int main(int argc, char** argv)
{
    // Counted before the floor has touched GL behind the device.
    Scene& scene = GetScene();
    if (scene.ok)
        PrintUploads(scene);
    const int result = Bench::RunWithRatios(argc, argv);
    // GPU objects and fonts go before the device does.
    scene.Shutdown();
    return result;
}
