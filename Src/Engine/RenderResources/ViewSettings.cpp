#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"

namespace Core {

FViewSettings::FViewSettings() : m_ClearColour(0.0f, 0.0f, 0.0f, 1.0f)
{
}

void FViewSettings::SetSize(const Utils::Dim<int>& size)
{
    m_Size = size;
    m_fHeight = float(size.height);
    m_fAspect = size.height != 0 ? float(size.width) / float(size.height) : 1.0f;
}

// ---------------------------------------------------------------------------
// On screen

RCViewSettings::RCViewSettings(Rd::RenderContext* context) : m_pContext(context)
{
    UpdateSize();
}

RCViewSettings::~RCViewSettings()
{
    Utils::SafeRelease(m_pContext);
}

u32 RCViewSettings::Begin()
{
    if (m_pContext)
        m_pContext->ApplyViewport();
    return GetRenderDevice()->BeginFrame();
}

void RCViewSettings::End()
{
    GetRenderDevice()->EndFrame();
    if (m_pContext)
        m_pContext->Present();
}

void RCViewSettings::UpdateSize()
{
    if (m_pContext)
        SetSize(m_pContext->GetParameters().WindowSize);
}

void RCViewSettings::Resize(const Utils::Dim<int>& size)
{
    if (!m_pContext)
        return;
    Rd::RenderContextParams params = m_pContext->GetParameters();
    params.WindowSize = size.width == 0 && size.height == 0 ? m_pContext->GetSurfaceSize() : size;
    m_pContext->Resize(params);
    UpdateSize();
}

Rd::DepthStencilView* RCViewSettings::GetDepthStencilView()
{
    return m_pContext ? m_pContext->GetDepthStencilView() : nullptr;
}

void RCViewSettings::RegisterListener(Base::EventListener* listener)
{
    if (m_pContext)
        m_pContext->RegisterListener(listener);
}

// ---------------------------------------------------------------------------
// Off screen

RTViewSettings::RTViewSettings(Rd::RenderBufferObject* object) : m_pObject(object)
{
    UpdateSize();
}

RTViewSettings::~RTViewSettings()
{
    Utils::SafeRelease(m_pObject);
}

u32 RTViewSettings::Begin()
{
    // A refused push must not be popped: the pop would take another owner's target.
    const u32 result = GetRenderDevice()->PushRenderBufferObject(m_pObject);
    m_bPushed = result == RESULT_OK;
    return result;
}

void RTViewSettings::End()
{
    if (!m_bPushed)
        return;
    m_bPushed = false;
    GetRenderDevice()->PopRenderBufferObject();
}

void RTViewSettings::UpdateSize()
{
    if (m_pObject)
        SetSize(Utils::Dim<int>(int(m_pObject->getWidth()), int(m_pObject->getHeight())));
}

void RTViewSettings::Resize(const Utils::Dim<int>&)
{
    UpdateSize();
}

} // namespace Core
