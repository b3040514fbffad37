#pragma once
// Helpers the post effects share: drawing a full-screen pass into a target.
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Technique.h"
#include "RenderDevice/rd_Texture.h"
#include "RenderDevice/rd_Variable.h"
#include "Tier0/Utils/util_String.h"

namespace Core {
namespace PostEffectDraw {

// The texture of a target's first view, one reference for the caller.
inline Rd::Texture* TextureOf(Rd::RenderBufferObject* target)
{
    Rd::RenderTargetView* view = target && target->getRTCount() ? target->getRT(0) : nullptr;
    return view ? view->GetTexture() : nullptr;
}

// Sets a sampler and drops the caller's reference once the quad is drawn.
class BoundTexture
{
public:
    BoundTexture(Rd::Technique* technique, const char* name, Rd::Texture* texture) : m_pTexture(texture)
    {
        // Quarter-size reads and offset taps need bilinear filtering and no
        // wrapping at the edges.
        if (texture) {
            texture->SetFilterMode(Rd::FILTER_LINEAR_LINEAR_NEAREST);
            texture->SetWrapMode(Rd::WRAP_CLAMP);
        }
        if (Rd::Variable* variable = technique->GetVariable(name))
            variable->SetTexture(texture);
    }
    ~BoundTexture()
    {
        if (m_pTexture)
            m_pTexture->Release();
    }
    BoundTexture(const BoundTexture&) = delete;
    BoundTexture& operator=(const BoundTexture&) = delete;

private:
    Rd::Texture* m_pTexture;
};

// A base-10 count other than 0. A minus sign is refused: the unsigned parse
// would wrap it to a huge count.
inline bool ParseCount(const Utils::String& text, u32& out)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first != Utils::String::npos && text[first] == '-')
        return false;
    u32 value = 0;
    if (!Utils::StringUtil::ToUInt32(text, value, 10) || value == 0)
        return false;
    out = value;
    return true;
}

inline Rd::Variable* VariableOf(Rd::Technique* technique, const char* name)
{
    return technique->GetVariable(name);
}

// Pushes the target, runs the draw and pops; a refused push draws nothing.
template <class Draw> void IntoTarget(Rd::RenderDevice* device, Rd::RenderBufferObject* target, Draw draw)
{
    if (!target || device->PushRenderBufferObject(target) != RESULT_OK)
        return;
    draw();
    device->PopRenderBufferObject();
}

} // namespace PostEffectDraw
} // namespace Core
