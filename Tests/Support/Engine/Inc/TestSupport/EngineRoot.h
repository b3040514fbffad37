#pragma once
// Start-up for tests that need engine-wide objects without the root's whole
// start-up (Core::Root::Initialize): fills the engine root and the global pointer
// table with what the test asks for (the GL render device on a headless
// surface and its context, a physics or an audio device the test owns, the
// tool-mode flag) and puts every field back as it found it when it goes away.
// The one place tests reach the devices from; the engine itself reads them
// through Core::__PTR_GLOBAL.
#include <memory>
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace Ad {
class AudioDevice;
}
namespace GLRd {
class HeadlessDevice;
}
namespace Phys {
class PhysicsDevice;
}
namespace Rd {
class GraphicsProtocal;
class RenderContext;
class RenderDevice;
} // namespace Rd
namespace Vfs {
class FileSystem;
}

namespace TestSupport {

struct ENGINE_ROOT_DESC
{
    bool m_bRenderDevice = true;                     // bring the GL render device up headless
    int m_nWidth = 8;                                // surface width in pixels
    int m_nHeight = 8;                               // surface height in pixels
    u32 m_nMSAASamples = 0;                          // 0: no multisampling
    Vfs::FileSystem* m_pFileSystem = nullptr;        // null: Vfs::FileSystem::getInstance()
    Phys::PhysicsDevice* m_pPhysicsDevice = nullptr; // not owned; null: none
    Ad::AudioDevice* m_pAudioDevice = nullptr;       // not owned; null: audio off
    bool m_bToolMode = false;                        // editing tools' mode
};

class EngineRoot
{
public:
    explicit EngineRoot(const ENGINE_ROOT_DESC& desc = ENGINE_ROOT_DESC());
    // Shuts the render device down and restores the root and the table.
    ~EngineRoot();
    EngineRoot(const EngineRoot&) = delete;
    EngineRoot& operator=(const EngineRoot&) = delete;

    // False when a render device was asked for and no context could be made.
    bool IsReady() const;
    Rd::RenderDevice* GetDevice() const;
    Rd::RenderContext* GetContext() const;
    Rd::GraphicsProtocal* GetView() const;

    // The presented surface as RGBA bytes, bottom row first.
    std::vector<u8> ReadPixels() const;
    // One pixel, x from the left and y from the bottom, red in the low byte.
    u32 ReadPixel(int x, int y) const;

private:
    struct Saved;
    std::unique_ptr<Saved> m_pSaved;
    std::unique_ptr<GLRd::HeadlessDevice> m_pHeadless;
};

} // namespace TestSupport
