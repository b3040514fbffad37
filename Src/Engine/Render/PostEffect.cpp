#include "Engine/Render/core_PostEffect.h"
#include "Engine/Render/core_PostProcess.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderTargetView.h"

namespace Core {

Rd::Texture* PostEffect::AcquireSourceTexture() const
{
    Rd::RenderBufferObject* source = m_pChain ? m_pChain->GetSource() : nullptr;
    Rd::RenderTargetView* view = source && source->getRTCount() ? source->getRT(0) : nullptr;
    return view ? view->GetTexture() : nullptr;
}

} // namespace Core
