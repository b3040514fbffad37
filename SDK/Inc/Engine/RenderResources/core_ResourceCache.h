#pragma once
// The engine-wide resource cache: keeps the fallback textures and material
// loaded, shares GPU effects by file name and depth-stencil views by size, and
// plays sounds registered under numbers. Main thread only; the device must
// outlive what it holds (Shutdown, or Clear, before the device goes).
#include <map>
#include <vector>

#include "Engine/Scene/Tweens/core_Resetable.h"
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_String.h"

namespace Rd {
class DepthStencilView;
class GpuEffect;
class Texture;
} // namespace Rd

namespace Core {

class ResourceCache : public Resetable
{
public:
    // Built on first use; also filed in the global pointer table.
    static ResourceCache* getInstance();

    // Loads the fallbacks shared ("core/white.tex", "core/error_texture.tex")
    // and keeps "core/error_material.mat" preloaded, so every later shared load
    // of those names finds them. A missing file leaves its field null; 0.
    u32 Initialize();
    // Gives the fallbacks and the cached effects back and empties the sound
    // map; the depth-stencil pool is left to its holders. Initialize may run again.
    void Shutdown();
    // Nothing of the cache lives in device state that a reset loses.
    void Reset() override {}

    Rd::Texture* GetWhiteTexture() const { return m_pWhiteTexture; }
    Rd::Texture* GetErrorTexture() const { return m_pErrorTexture; }

    // Loaded on the first request and kept; callers do not release it. Null
    // (logged) when the file does not load; the next request tries again.
    Rd::GpuEffect* GetGpuEffect(const Utils::String& fileName);

    // The first pooled view whose width and height, each times its scale and
    // cut to an integer, equal the size, with one more reference for the
    // caller; else a new one (D24S8, scale 1, multisampled with the device)
    // joins the pool. Null when the device cannot make it.
    Rd::DepthStencilView* AcquireDepthStencil(const Utils::Dim<int>& size);
    // Drops one reference of a pooled view; the last one destroys it and takes
    // it out of the pool (the others keep their order). A view not in the pool is ignored.
    void ReleaseDepthStencil(Rd::DepthStencilView* view);
    u32 GetDepthStencilPoolSize() const { return u32(m_DepthStencils.size()); }

    // Plays the sound file registered under the id once through the audio
    // device's pool (volume 1, pitch 1); an id without a file plays nothing.
    void PlaySound(i32 id);
    // Files a sound under an id (replacing an earlier one).
    void SetSound(i32 id, const Utils::String& fileName) { m_Sounds[id] = fileName; }

    // Releases the effects; pooled views still held are dropped from the pool
    // (their holders release them). Device shutdown in tests.
    void Clear();

private:
    ResourceCache();
    ~ResourceCache() override;

    Rd::Texture* m_pWhiteTexture = nullptr;             // one reference
    Rd::Texture* m_pErrorTexture = nullptr;             // one reference
    std::map<Utils::String, Rd::GpuEffect*> m_Effects;  // one reference each
    std::map<i32, Utils::String> m_Sounds;              // id -> sound file
    std::vector<Rd::DepthStencilView*> m_DepthStencils; // counted by their holders
    bool m_bMaterialPreloaded = false;                  // "core/error_material.mat" counted once
};

} // namespace Core
