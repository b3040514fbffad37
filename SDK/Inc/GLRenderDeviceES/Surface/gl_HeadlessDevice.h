#pragma once
// Brings the render device up on a headless drawing surface (no window, no
// display): the set-up that tests, benchmarks and tools share. The device is
// the process-wide one; the helper initialises it and shuts it down again.
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace Vfs {
class FileSystem;
}

namespace Rd {
class GraphicsProtocal;
class RenderContext;
class RenderDevice;
} // namespace Rd

namespace GLRd {

struct HEADLESS_DEVICE_DESC
{
    HEADLESS_DEVICE_DESC() : m_nWidth(8), m_nHeight(8), m_nMSAASamples(0), m_pFileSystem(nullptr) {}

    int m_nWidth;                  // surface width in pixels
    int m_nHeight;                 // surface height in pixels
    u32 m_nMSAASamples;            // 0: no multisampling
    Vfs::FileSystem* m_pFileSystem; // null: Vfs::FileSystem::getInstance()
};

// The presented surface of a view that Rd::GraphicsView made, as RGBA bytes,
// bottom row first (the whole surface); empty for null.
std::vector<u8> ReadViewPixels(const Rd::GraphicsProtocal* view);

class HeadlessDevice
{
public:
    explicit HeadlessDevice(const HEADLESS_DEVICE_DESC& desc = HEADLESS_DEVICE_DESC());
    // Releases the context and the view and shuts the device down.
    ~HeadlessDevice();
    HeadlessDevice(const HeadlessDevice&) = delete;
    HeadlessDevice& operator=(const HeadlessDevice&) = delete;

    // False when no context could be made (the reason is logged).
    bool IsReady() const { return m_pContext != nullptr; }
    Rd::RenderDevice* GetDevice() const { return m_pDevice; }
    Rd::RenderContext* GetContext() const { return m_pContext; }
    Rd::GraphicsProtocal* GetView() const { return m_pView; }

    // The presented surface as RGBA bytes, bottom row first (the whole surface).
    std::vector<u8> ReadPixels() const;
    // One pixel of the presented surface, x from the left and y from the bottom,
    // packed with red in the low byte.
    u32 ReadPixel(int x, int y) const;

private:
    Rd::RenderDevice* m_pDevice = nullptr;
    Rd::GraphicsProtocal* m_pView = nullptr;
    Rd::RenderContext* m_pContext = nullptr;
};

} // namespace GLRd
