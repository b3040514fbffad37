#pragma once
// One step of a post-process chain: reads the chain's source image and draws
// into the current render target with the full-screen quad. Parameters are
// set and read as text so tools and the user interface can drive them.
#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Rd {
class Texture;
}

namespace Core {

class PostProcess;

class PostEffect : public Utils::RefCount
{
public:
    // 0 when the effect can draw; 31 in the base.
    virtual u32 Initialize() { return RESULT_FAIL; }
    // Draws into the current render target; 0, or 31 in the base.
    virtual u32 Render() { return RESULT_FAIL; }
    virtual const Utils::String& GetName() const { return m_Name; }
    // Unknown names and texts the effect's rules refuse change nothing.
    virtual void SetParameter(const Utils::String& name, const Utils::String& text) {}
    // The empty text for unknown names.
    virtual Utils::String GetParameter(const Utils::String& name) const { return Utils::String(); }

    PostProcess* GetChain() const { return m_pChain; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }

protected:
    PostEffect(const char* name, PostProcess* chain) : m_Name(name), m_pChain(chain) {}
    ~PostEffect() override = default;

    // The texture of the chain's source target with one reference for the
    // caller; null when there is no source.
    Rd::Texture* AcquireSourceTexture() const;

    Utils::String m_Name;
    PostProcess* m_pChain; // not owned
    bool m_bEnabled = true;
};

} // namespace Core
