#pragma once
// The post-process chain of an on-screen render system. While it has work the
// frame is drawn into target A instead of the screen; at the end of the scene
// the effects run one after the other (A -> B -> A ...), the last one writing
// to the render target that was current before the frame was redirected.
#include <vector>

#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Rd {
class RenderBufferObject;
}

namespace Core {

class PostEffect;
class PostEffect_Blit;
class RenderSystem;

class PostProcess : public Utils::RefCount
{
public:
    enum Stage : u32
    {
        STAGE_RENDER_SYSTEM = 0, // after the render passes
        STAGE_SCENE_2D = 1,      // by the scene's 2D drawing, before the user interface
    };

    // A new chain for the owner with one reference for the caller; the targets
    // are sized by the owner's view.
    static PostProcess* Create(RenderSystem* owner);

    // Start of the frame: redirects it into target A when any effect runs
    // (0); 31 when nothing runs and the frame goes straight to the view.
    u32 Begin();
    // Resolves the redirected frame through the effects; 31 when nothing was
    // redirected.
    u32 Render();
    // End of the frame: a frame still redirected (its stage ran no chain) is
    // resolved, so the render-target stack is back where Begin found it.
    void EndFrame();
    // Target A is pushed and the frame not yet resolved.
    bool IsRedirected() const { return m_bRedirected; }

    // The listed effect of that name, else a new "pe_blur" or "pe_glow"; null
    // for other names. Not a new reference.
    PostEffect* AddEffect(const Utils::String& name);
    PostEffect* FindEffect(const Utils::String& name) const;
    // Releases the first effect of that name; 0 whether found or not.
    u32 RemoveEffect(const Utils::String& name);
    // Releases every listed effect; the final copy stays.
    void RemoveAllEffects();
    // Targets A and B and the quarter targets follow the new view size.
    void Resize(const Utils::Dim<int>& size);

    // Made on first request: a quarter of the view, no depth-stencil view.
    Rd::RenderBufferObject* GetQuarterTarget0();
    Rd::RenderBufferObject* GetQuarterTarget1();

    RenderSystem* GetOwner() const { return m_pOwner; }
    // The view size of the owner in pixels.
    Utils::Dim<int> GetViewSize() const;
    // The target holding the image the next effect reads.
    Rd::RenderBufferObject* GetSource() const { return m_pSource; }
    Rd::RenderBufferObject* GetTargetA() const { return m_pTargetA; }
    Rd::RenderBufferObject* GetTargetB() const { return m_pTargetB; }
    const std::vector<PostEffect*>& GetEffects() const { return m_Effects; }
    PostEffect_Blit* GetFinalCopy() const { return m_pFinalCopy; }

    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    u32 GetStage() const { return m_nStage; }
    void SetStage(u32 stage) { m_nStage = stage; }
    float GetScale() const { return m_fScale; }

protected:
    explicit PostProcess(RenderSystem* owner) : m_pOwner(owner) {}
    ~PostProcess() override;

private:
    void Initialize();
    Rd::RenderBufferObject* MakeQuarterTarget() const;
    bool Multisampled() const;

    RenderSystem* m_pOwner;                   // not owned
    bool m_bEnabled = true;
    std::vector<PostEffect*> m_Effects;       // one reference each, creation order
    std::vector<PostEffect*> m_FrameEffects;  // not owned; this frame's
    PostEffect_Blit* m_pFinalCopy = nullptr;  // one reference; at scale 0.5 only
    Rd::RenderBufferObject* m_pSource = nullptr;  // not owned
    Rd::RenderBufferObject* m_pTargetA = nullptr; // one reference
    Rd::RenderBufferObject* m_pTargetB = nullptr; // one reference
    bool m_bPing = false;
    bool m_bRedirected = false;
    u32 m_nStage = STAGE_RENDER_SYSTEM;
    float m_fScale = 1.0f;
    Rd::RenderBufferObject* m_pQuarter0 = nullptr; // one reference
    Rd::RenderBufferObject* m_pQuarter1 = nullptr; // one reference
};

} // namespace Core
