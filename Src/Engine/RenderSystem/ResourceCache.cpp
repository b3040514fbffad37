#include <algorithm>

#include "Engine/RenderSystem/core_RenderResources.h"
#include "Engine/RenderSystem/core_ResourceCache.h"
#include "RenderDevice/rd_DepthStencilView.h"
#include "RenderDevice/rd_GpuEffect.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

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

ResourceCache::~ResourceCache()
{
    // The device is gone at exit; nothing can be released safely any more.
    m_Effects.clear();
    m_DepthStencils.clear();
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
    // Out of the pool before the last release: no entry may outlive its view.
    if (view->GetRefCount() == 1)
        m_DepthStencils.erase(it);
    view->Release();
}

void ResourceCache::Clear()
{
    for (auto& entry : m_Effects)
        entry.second->Release();
    m_Effects.clear();
    m_DepthStencils.clear();
}

} // namespace Core
