#pragma once
// What the 2D benchmarks' engine sides share: scratch bundle and documents
// folders, a headless surface whose device the root holds, and a camera whose
// units are the surface's pixels.
#include <cstdlib>

#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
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

} // namespace Bench
