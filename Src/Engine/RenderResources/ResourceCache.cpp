#include <algorithm>

#include "Component/cu_LoaderRegistry.h"
#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "Engine/Runtime/core_EngineAudio.h"
#include "Engine/Runtime/core_Global.h"
#include "RenderDevice/rd_DepthStencilView.h"
#include "RenderDevice/rd_GpuEffect.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const WHITE_TEXTURE = "core/white.tex";
const char* const ERROR_TEXTURE = "core/error_texture.tex";
const char* const ERROR_MATERIAL = "core/error_material.mat";

u32 ScaledSide(u32 side, float scale)
{
    return u32(float(side) * scale);
}

} // namespace

ResourceCache* ResourceCache::getInstance()
{
    static ResourceCache cache;
    return &cache;
}

ResourceCache::ResourceCache()
{
    __PTR_GLOBAL->pResourceCache = this;
}

ResourceCache::~ResourceCache()
{
    // The device is gone at exit; nothing can be released safely any more.
    m_Effects.clear();
    m_DepthStencils.clear();
    if (__PTR_GLOBAL->pResourceCache == this)
        __PTR_GLOBAL->pResourceCache = nullptr;
}

u32 ResourceCache::Initialize()
{
    // A second start-up without a shutdown would leak the first fallbacks.
    if (!m_pWhiteTexture)
        m_pWhiteTexture = LoadTexture(Utils::String(WHITE_TEXTURE), true);
    if (!m_pErrorTexture)
        m_pErrorTexture = LoadTexture(Utils::String(ERROR_TEXTURE), true);
    if (!m_bMaterialPreloaded) {
        CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
        registry->Preload(Utils::String(ERROR_MATERIAL));
        // Only a file that got cached was counted: Shutdown gives back no more than that.
        m_bMaterialPreloaded = registry->IsCached(Utils::String(ERROR_MATERIAL));
    }
    Reset();
    return RESULT_OK;
}

void ResourceCache::Shutdown()
{
    Utils::SafeRelease(m_pWhiteTexture);
    Utils::SafeRelease(m_pErrorTexture);
    if (m_bMaterialPreloaded)
        CU::LoaderRegistry::getInstance()->Unload(Utils::String(ERROR_MATERIAL));
    m_bMaterialPreloaded = false;
    m_Sounds.clear();
    for (auto& entry : m_Effects)
        entry.second->Release();
    m_Effects.clear();
}

void ResourceCache::PlaySound(i32 id)
{
    const auto found = m_Sounds.find(id);
    if (found == m_Sounds.end())
        return;
    if (Ad::AudioPool* const pool = GetAudioPool())
        pool->Play(found->second, 1.0f, 1.0f);
}

Rd::GpuEffect* ResourceCache::GetGpuEffect(const Utils::String& fileName)
{
    const auto found = m_Effects.find(fileName);
    if (found != m_Effects.end())
        return found->second;
    Rd::GpuEffect* effect = NewGpuEffect();
    if (!effect)
        return nullptr;
    if (effect->LoadFromFile(fileName, nullptr) != RESULT_OK) {
        Utils::LogError("Failed to load the GPU effect [%s].", fileName.c_str());
        effect->Release();
        return nullptr;
    }
    m_Effects[fileName] = effect;
    return effect;
}

Rd::DepthStencilView* ResourceCache::AcquireDepthStencil(const Utils::Dim<int>& size)
{
    for (Rd::DepthStencilView* view : m_DepthStencils) {
        const Rd::DS_DESC& desc = view->GetDesc();
        if (int(ScaledSide(desc.m_nWidth, desc.m_fScale)) == size.width &&
            int(ScaledSide(desc.m_nHeight, desc.m_fScale)) == size.height) {
            view->AddRef();
            return view;
        }
    }
    if (size.width <= 0 || size.height <= 0)
        return nullptr;
    Rd::DepthStencilView* view = NewDepthStencilView();
    if (!view)
        return nullptr;
    Rd::DS_DESC desc;
    desc.m_nWidth = u32(size.width);
    desc.m_nHeight = u32(size.height);
    desc.m_fScale = 1.0f;
    desc.m_nFormat = Rd::SFMT_D24S8;
    desc.m_bMultisampled = GetRenderDevice()->GetMSAASamples() != 0;
    if (view->Create(desc) != RESULT_OK) {
        Utils::LogError("Failed to create a %dx%d depth-stencil view.", size.width, size.height);
        view->Release();
        return nullptr;
    }
    m_DepthStencils.push_back(view);
    return view;
}

void ResourceCache::ReleaseDepthStencil(Rd::DepthStencilView* view)
{
    const auto it = std::find(m_DepthStencils.begin(), m_DepthStencils.end(), view);
    if (it == m_DepthStencils.end())
        return;
    // Out of the pool before the last release: no entry may outlive its view,
    // and the count is never read from a view that may be gone.
    if (view->GetRefCount() == 1)
        m_DepthStencils.erase(it);
    view->Release();
}

void ResourceCache::Clear()
{
    Shutdown();
    m_DepthStencils.clear();
}

} // namespace Core
