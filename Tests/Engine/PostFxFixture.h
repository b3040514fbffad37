#pragma once
// A 64 x 64 headless device with the engine's packed shaders mounted, the 3D
// pipeline loaded from them and the screen quad ready; a scene pass that
// paints the left half of the current target white over black.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Render/core_RenderPass.h"
#include "Engine/Render/core_RenderPipeline.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "Engine/RenderResources/core_ScreenQuad.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "TestSupport/EngineRoot.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Math/math_ColourValue.h"

namespace PostFxTest {

const int SURFACE = 64;

// Black, then the left half white; remembers how deep the render-target stack
// was when the scene was drawn (1 while a chain redirects the frame).
class HalfWhitePass : public Core::RenderPass
{
public:
    void Render(Core::RenderSystem*) override
    {
        Rd::RenderDevice* device = Rd::RenderDevice::getInstance();
        m_nDepthSeen = device->GetRenderTargetDepth();
        device->SetClearColor(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        device->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
        const Rd::RenderDevice::SCISSOR_STATE leftHalf(true, 0.0f, 0.0f, 0.5f, 1.0f);
        device->SetScissor(&leftHalf);
        device->SetClearColor(Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f));
        device->Clear(Rd::CLEAR_COLOUR);
        const Rd::RenderDevice::SCISSOR_STATE off;
        device->SetScissor(&off);
    }
    bool IsPersistent() const override { return true; }

    u32 m_nDepthSeen = 99;
};

class PostFxFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_nWidth = SURFACE;
        desc.m_nHeight = SURFACE;
        m_pHeadless.reset(new TestSupport::EngineRoot(desc));
        ASSERT_TRUE(m_pHeadless->IsReady());
        m_pDevice = m_pHeadless->GetDevice();
        Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        const std::string archive = std::string(ENGINE_CONTENT_DIR) + "/shaders.lpk";
        ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(archive))));
        m_pPipeline = Core::RenderPipeline::getInstance();
        m_pPipeline->Shutdown();
        m_pPipeline->SetShadowMode(0);
        m_pPipeline->SetCamera(nullptr);
        m_pPipeline->Initialize();
        ASSERT_EQ(0u, Core::ScreenQuad::getInstance()->Initialize());
    }

    void TearDown() override
    {
        Core::ResourceCache::getInstance()->Clear();
        Core::ScreenQuad::getInstance()->Shutdown();
        Core::InputLayoutCache::getInstance()->Clear();
        m_pPipeline->Shutdown();
        Vfs::FileSystem::getInstance()->UnmountAll();
        Core::__PTR_GLOBAL->pCurrentRenderSystem = nullptr;
        Core::__PTR_GLOBAL->bNoTransition = 1;
        m_pHeadless.reset();
    }

    // Red channel of the screen's middle row.
    int Red(int x) const { return int(m_pHeadless->ReadPixel(x, SURFACE / 2) & 0xFF); }

    // Pixels of the middle row that are neither black nor white.
    int GreyCount() const
    {
        int count = 0;
        for (int x = 0; x < SURFACE; ++x)
            if (Red(x) > 20 && Red(x) < 235)
                ++count;
        return count;
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pHeadless; // the device and the root that holds it
    Rd::RenderDevice* m_pDevice = nullptr;
    Core::RenderPipeline* m_pPipeline = nullptr;
};

} // namespace PostFxTest
