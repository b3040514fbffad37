#pragma once
// A 64 x 64 headless surface, the engine's packed 2D shaders, the 2D pipeline
// over them and an orthographic camera whose units are pixels; quads of any
// size and texture to draw, and control nodes that clip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Render2D/core_Material2D.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/UI/core_FuiControl.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/PixelCompare.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"

namespace Render2DTest {

// One quad from (x0, y0) to (x1, y1) with the whole texture; records the
// order in which the pipeline refreshes it.
class TestQuad : public Core::Simple2D
{
public:
    TestQuad(float x0, float y0, float x1, float y1, Rd::Texture* texture, bool worldSpace,
             std::vector<std::string>* drawLog = nullptr, const std::string& tag = std::string())
        : m_bWorldSpace(worldSpace), m_pDrawLog(drawLog), m_Tag(tag)
    {
        allocQuads(1);
        SetRect(x0, y0, x1, y1);
        if (texture) {
            setImage(Core::TextureAtlas::getInstance()->CreateImage(texture, Utils::URect<int>()), true);
            const float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
            setQuadTexCoords(0, uv, false, false, false);
            updateBlendFunc();
        }
    }

    void SetRect(float x0, float y0, float x1, float y1)
    {
        const float xs[4] = {x0, x1, x0, x1};
        const float ys[4] = {y0, y0, y1, y1};
        for (int i = 0; i < 4; ++i) {
            m_Vertices[i].x = xs[i];
            m_Vertices[i].y = ys[i];
        }
        m_LocalBox.setExtents(x0, y0, 0.0f, x1, y1, 0.0f);
        notifyMoved();
    }

    // The anchor the geometry as laid out corresponds to.
    void RecordAnchor(const Math::Vector2& anchor) { storeAnchorPoint(anchor); }
    bool isWorldSpace() const override { return m_bWorldSpace; }
    void prepareRender() override
    {
        if (m_pDrawLog)
            m_pDrawLog->push_back(m_Tag);
        Core::Simple2D::prepareRender();
    }

private:
    bool m_bWorldSpace;
    std::vector<std::string>* m_pDrawLog;
    std::string m_Tag;
};

// Many quads in one entity, all over (x0, y0)..(x1, y1).
class QuadRun : public Core::Simple2D
{
public:
    QuadRun(u32 quads, Rd::Texture* texture)
    {
        allocQuads(quads);
        for (u32 q = 0; q < quads; ++q) {
            const float xs[4] = {0.0f, 8.0f, 0.0f, 8.0f};
            const float ys[4] = {0.0f, 0.0f, 8.0f, 8.0f};
            for (int i = 0; i < 4; ++i) {
                m_Vertices[q * 4 + i].x = xs[i];
                m_Vertices[q * 4 + i].y = ys[i];
            }
        }
        m_LocalBox.setExtents(0.0f, 0.0f, 0.0f, 8.0f, 8.0f, 0.0f);
        setImage(Core::TextureAtlas::getInstance()->CreateImage(texture, Utils::URect<int>()), true);
        updateBlendFunc();
    }
    bool isWorldSpace() const override { return true; }
};

class ClipControl : public Core::FuiControl
{
public:
    ClipControl(const std::string& name, const Core::FuiRect& rect, bool clipping)
        : Core::FuiControl(Utils::String(name))
    {
        SetScreenRect(rect);
        SetClipping(clipping);
    }
    Core::FuiRect GetLocalRect() override { return GetScreenRect(); }
};

class Render2DFixture : public testing::Test
{
protected:
    static const int SIZE = 64;

    void SetUp() override
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_nWidth = SIZE;
        desc.m_nHeight = SIZE;
        m_pHeadless.reset(new TestSupport::EngineRoot(desc));
        ASSERT_TRUE(m_pHeadless->IsReady());
        m_pDevice = m_pHeadless->GetDevice();
        const std::string archive = std::string(ENGINE_CONTENT_DIR) + "/shaders.lpk";
        Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(archive))));
        m_pPipeline = Core::RenderPipeline2D::getInstance();
        m_pPipeline->Initialize();
        ASSERT_NE(nullptr, m_pPipeline->GetDefaultPrefab());
        ASSERT_NE(nullptr, m_pPipeline->GetDefaultMaterial());
        m_pCamera = Core::Camera::create(0, nullptr, Utils::String("camera"), Math::Vector3(0.0f, 0.0f, 10.0f));
        m_pCamera->setAspectRatio(1.0f);
        m_pCamera->setOrthoHeight(float(SIZE));
        m_pCamera->setNearPlane(0.1f);
        m_pCamera->setFarPlane(100.0f);
        m_pWhite = MakeTexture(0xFFFFFFFFu, 0);
        m_pRoot = Core::Node::create(nullptr, Utils::String("root"));
    }

    void TearDown() override
    {
        Utils::SafeRelease(m_pRoot);
        for (Core::Simple2D* entity : m_Loose)
            entity->Release();
        m_Loose.clear();
        for (Rd::Texture* texture : m_Textures)
            texture->Release();
        m_Textures.clear();
        Utils::SafeRelease(m_pCamera);
        if (m_pPipeline)
            m_pPipeline->Shutdown();
        Core::InputLayoutCache::getInstance()->Clear();
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pHeadless.reset();
    }

    // A 4 x 4 texture of one RGBA colour (red in the low byte); flag 1 marks
    // premultiplied alpha. Released by the fixture.
    Rd::Texture* MakeTexture(u32 colour, u32 flag)
    {
        std::vector<u32> pixels(16, colour);
        Rd::Texture* texture = Core::NewTexture();
        EXPECT_EQ(0u, texture->CreateFromMemory(pixels.data(), 4, 4, 4, flag));
        m_Textures.push_back(texture);
        return texture;
    }

    // An entity not attached anywhere, released by the fixture.
    template <class T> T* Keep(T* entity)
    {
        m_Loose.push_back(entity);
        return entity;
    }

    // A child of the root at the position, owning the entity.
    Core::Node* Attach(const std::string& name, Core::Entity* entity, const Math::Vector3& position = Math::Vector3::ZERO)
    {
        Core::Node* node = m_pRoot->createChild(Utils::String(name), position);
        node->attachObject(entity);
        return node;
    }

    void BeginFrame()
    {
        m_pDevice->BeginFrame();
        m_pDevice->SetClearColor(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        m_pDevice->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
        m_pPipeline->BeginFrame();
        m_pPipeline->SetCamera(m_pCamera, Math::Vector2(float(SIZE), float(SIZE)));
    }

    // Draw calls of the frame.
    u32 EndFrame()
    {
        m_pPipeline->EndFrame();
        return m_pDevice->GetDrawCallCount();
    }

    u32 Pixel(int x, int y) const { return m_pHeadless->ReadPixel(x, y); }

    std::unique_ptr<TestSupport::EngineRoot> m_pHeadless; // the device and the root that holds it
    Rd::RenderDevice* m_pDevice = nullptr;
    Core::RenderPipeline2D* m_pPipeline = nullptr;
    Core::Camera* m_pCamera = nullptr;
    Core::Node* m_pRoot = nullptr;
    Rd::Texture* m_pWhite = nullptr;
    std::vector<Rd::Texture*> m_Textures;
    std::vector<Core::Simple2D*> m_Loose;
};

inline bool Near(u32 pixel, int r, int g, int b, int tolerance = 1)
{
    return TestSupport::PixelNear(pixel, r, g, b, -1, tolerance);
}

inline std::string Rgb(u32 pixel)
{
    return TestSupport::PixelRgb(pixel);
}

} // namespace Render2DTest
