#include "Engine/RenderResources/core_RenderResources.h"

#include <vector>

#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "RenderDevice/rd_DataStream.h"
#include "RenderDevice/rd_DepthStencilView.h"
#include "RenderDevice/rd_GpuEffect.h"
#include "RenderDevice/rd_InputLayout.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_RenderTargetView.h"
#include "RenderDevice/rd_Texture.h"

namespace Core {

namespace {

template <class T> T* NewResource(u32 type)
{
    Rd::RenderDevice* const device = GetRenderDevice();
    if (!device)
        return nullptr;
    Base::Resource* resource = device->GetResourceManager()->CreateResource(type);
    T* typed = dynamic_cast<T*>(resource);
    if (!typed)
        Utils::SafeRelease(resource);
    return typed;
}

} // namespace

Rd::RenderDevice* GetRenderDevice()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    return root ? root->pRenderDevice : nullptr;
}

Rd::VertexBuffer* NewVertexStream()
{
    return NewResource<Rd::VertexBuffer>(Rd::RESOURCE_VERTEX_BUFFER);
}

Rd::VertexStream* NewInterleavedStream(u32 format, u32 bytes, u32 usage)
{
    Rd::RenderDevice* const device = GetRenderDevice();
    Rd::VertexBuffer* buffer = NewVertexStream();
    Rd::InputLayout* layout = InputLayoutCache::getInstance()->GetInterleavedLayout(format);
    if (!device || !buffer || !layout || buffer->Create(Rd::BUFFER_DESC(bytes, usage)) != RESULT_OK) {
        Utils::SafeRelease(buffer);
        Utils::SafeRelease(layout);
        return nullptr;
    }
    return device->CreateVertexStream(std::vector<Rd::VertexBuffer*>(1, buffer), layout);
}

Rd::IndexBuffer* NewIndexBuffer()
{
    return NewResource<Rd::IndexBuffer>(Rd::RESOURCE_INDEX_BUFFER);
}

Rd::Texture* NewTexture()
{
    return NewResource<Rd::Texture>(Rd::RESOURCE_TEXTURE);
}

Rd::RenderTargetView* NewRenderTargetView()
{
    return NewResource<Rd::RenderTargetView>(Rd::RESOURCE_RENDER_TARGET_VIEW);
}

Rd::DepthStencilView* NewDepthStencilView()
{
    return NewResource<Rd::DepthStencilView>(Rd::RESOURCE_DEPTH_STENCIL_VIEW);
}

Rd::GpuEffect* NewGpuEffect()
{
    return NewResource<Rd::GpuEffect>(Rd::RESOURCE_GPU_EFFECT);
}

Rd::Texture* LoadTexture(const Utils::String& fileName, bool shared)
{
    Rd::RenderDevice* const device = GetRenderDevice();
    if (!device)
        return nullptr;
    Base::Resource* resource = device->GetResourceManager()->LoadResource(
        fileName, Rd::RESOURCE_TEXTURE, 0, shared ? Base::RESOURCE_SHARED : Base::RESOURCE_EXCLUSIVE);
    Rd::Texture* texture = dynamic_cast<Rd::Texture*>(resource);
    if (!texture)
        Utils::SafeRelease(resource);
    return texture;
}

} // namespace Core
