#pragma once
// Engine-wide GPU resources shared by name or size: GPU effects loaded once per
// file, and a pool of depth-stencil views shared by off-screen targets of the
// same size. Holds only what post effects and render-to-texture targets need;
// the device must outlive it (Clear before the device goes).
#include <map>
#include <vector>

#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_String.h"

namespace Rd {
class DepthStencilView;
class GpuEffect;
} // namespace Rd

namespace Core {

class ResourceCache
{
public:
    static ResourceCache* getInstance();

    // Loaded on the first request and kept; callers do not release it. Null
    // (logged) when the file does not load.
    Rd::GpuEffect* GetGpuEffect(const Utils::String& fileName);

    // A pooled view of that pixel size with one more reference for the caller;
    // a new one (format D24S8, scale 1) joins the pool when none matches. Null
    // when the device cannot make it.
    Rd::DepthStencilView* AcquireDepthStencil(const Utils::Dim<int>& size);
    // Drops one reference of a pooled view; the last one destroys it and takes
    // it out of the pool. A view not in the pool is ignored.
    void ReleaseDepthStencil(Rd::DepthStencilView* view);
    u32 GetDepthStencilPoolSize() const { return u32(m_DepthStencils.size()); }

    // Releases the effects; pooled views still held are dropped from the pool
    // (their holders release them). Device shutdown.
    void Clear();

private:
    ResourceCache() = default;
    ~ResourceCache();

    std::map<Utils::String, Rd::GpuEffect*> m_Effects; // one reference each
    std::vector<Rd::DepthStencilView*> m_DepthStencils; // counted by their holders
};

} // namespace Core
