#pragma once
// What the 2D benchmarks' engine sides share: scratch bundle and documents
// folders, a headless surface whose device the root holds, and a camera whose
// units are the surface's pixels.
#include <cstdlib>
#include <vector>

#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "Floor2D.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "TestSupport/TempFolders.h"

namespace Bench {

// The device is the root's once it is ready; one reference for the caller.
inline GLRd::HeadlessDevice* StartHeadless2D(int nWidth, int nHeight)
{
    setenv("ENGINE_BUNDLE_DIR", TestSupport::MakeTempFolder("bench-bundle").c_str(), 1);
    setenv("ENGINE_DOCUMENTS_DIR", TestSupport::MakeTempFolder("bench-docs").c_str(), 1);
    GLRd::HEADLESS_DEVICE_DESC desc;
    desc.m_nWidth = nWidth;
    desc.m_nHeight = nHeight;
    GLRd::HeadlessDevice* const headless = new GLRd::HeadlessDevice(desc);
    if (headless->IsReady())
        Core::Root::getInstance()->pRenderDevice = headless->GetDevice();
    return headless;
}

// Orthographic, looking down from z 10 at a surface of that many pixels.
inline Core::Camera* PixelCamera(int nWidth, int nHeight)
{
    Core::Camera* const camera = Core::Camera::create(0, nullptr, Utils::String("camera"), Math::Vector3(0, 0, 10));
    camera->setAspectRatio(float(nWidth) / float(nHeight));
    camera->setOrthoHeight(float(nHeight));
    camera->setNearPlane(0.1f);
    camera->setFarPlane(100.0f);
    return camera;
}

// The engine side of the 2D pipeline benchmarks: the surface, the pipeline over
// the packed content, a pixel camera and a square noise atlas. Sampling is
// nearest on both sides: llvmpipe's filter cost would swamp the batching. The
// atlas is drawn at its size, so, as the texture atlas does for the textures
// of its files, it is sampled from its top level only.
struct Pipeline2DScene
{
    Pipeline2DScene(int nWidth, int nHeight, int nAtlas)
    {
        headless = StartHeadless2D(nWidth, nHeight);
        device = headless->GetDevice();
        if (!headless->IsReady())
            return;
        Vfs::FileSystem::getInstance()->Mount(new Vfs::LpkPackage(Utils::String(ContentArchive())));
        pipeline = Core::RenderPipeline2D::getInstance();
        pipeline->Initialize();
        atlasPixels.resize(size_t(nAtlas) * size_t(nAtlas));
        for (size_t i = 0; i < atlasPixels.size(); ++i)
            atlasPixels[i] = 0xFF000000u | u32(i * 2654435761u);
        device->SetDefaultTextureFilter(Rd::FILTER_NEAREST_NEAREST_NEAREST, 0);
        atlas = Core::NewTexture();
        atlas->CreateFromMemory(atlasPixels.data(), nAtlas, nAtlas, 4, 0);
        atlas->SetMipmapsUsed(false);
        camera = PixelCamera(nWidth, nHeight);
        ok = pipeline->GetDefaultPrefab() != nullptr;
    }

    GLRd::HeadlessDevice* headless = nullptr;
    Rd::RenderDevice* device = nullptr;
    Core::RenderPipeline2D* pipeline = nullptr;
    Core::Camera* camera = nullptr;
    Rd::Texture* atlas = nullptr;
    std::vector<u32> atlasPixels; // what the floors upload as their own texture
    bool ok = false;
};

} // namespace Bench
