#pragma once
// Draws one view: the screen through a render context, or an off-screen render
// buffer object. Holds the view settings (size, clear colour, camera), the 3D
// scene, the ordered render passes and the frame listeners (the post-process
// chain of an on-screen view joins with the post effects). The engine root
// creates render systems; the director's is the main one.
#include <vector>

#include "Tier0/Base/base_EventListener.h"
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_RefCount.h"

namespace Rd {
class RenderBufferObject;
class RenderContext;
} // namespace Rd

namespace Core {

class Camera;
class FViewSettings;
class PostProcess;
class RenderPass;
class SceneManager;

class RenderSystem : public Base::EventListener, public Utils::RefCount
{
public:
    // Told around the default pass's drawing of the scene. Not owned.
    class FrameListener
    {
    public:
        virtual ~FrameListener() = default;
        virtual void FrameStarted() = 0;
        virtual void FrameEnded() = 0;
    };

    // Unbound, with one reference for the caller.
    static RenderSystem* Create();

    // The render system whose BeginRender succeeded last; null before any.
    static RenderSystem* GetCurrent();
    // The director's render system; null without a director.
    static RenderSystem* GetMain();
    bool IsMain() const { return GetMain() == this; }

    // Binds to the screen; takes over the caller's reference of the context.
    // Null changes nothing. The first binding makes the view's post-process chain.
    void SetRenderContext(Rd::RenderContext* context);
    // Binds to an off-screen target; takes over the caller's reference. Null
    // changes nothing. No listener registration and no post process.
    void SetRenderTarget(Rd::RenderBufferObject* target);
    // A new empty scene and the default pass. Returns 0.
    u32 InitDefault();
    // Takes over the caller's reference; null or the scene already set changes nothing.
    void SetSceneManager(SceneManager* scene);
    // The view's camera (not owned). Needs view settings; ignored without them.
    void SetCamera(Camera* camera);
    // (0, 0) stands for the render context's surface size.
    void ResizeView(const Utils::Dim<u32>& size);

    // 0, or 31 when there is no view or it fails to begin (the frame is skipped).
    u32 BeginRender();
    void Render();
    // 31 when the last BeginRender failed; otherwise ends the view and answers 0.
    u32 EndRender();

    // Drops the passes that are not persistent and empties the scene.
    void ResetScene();
    void ResetPasses();

    // Takes over the caller's reference; the pass runs after those already listed.
    void AddRenderPass(RenderPass* pass);
    // Not owned: the listener must outlive its listing.
    void AddFrameListener(FrameListener* listener);
    void RemoveFrameListener(FrameListener* listener);
    FrameListener* GetFrameListener(u32 index) const;
    u32 GetFrameListenerCount() const { return u32(m_pListeners.size()); }

    void OnEvent(Base::EventArgs* args) override;

    FViewSettings* GetViewSettings() const { return m_pViewSettings; }
    SceneManager* GetSceneManager() const { return m_pSceneManager; }
    // Null for a system that never drew to the screen.
    PostProcess* GetPostProcess() const { return m_pPostProcess; }
    Camera* GetCamera() const;
    const std::vector<RenderPass*>& GetRenderPasses() const { return m_RenderPasses; }
    bool IsBegun() const { return m_bBegun; }

    // Default pass helpers: every listener in order.
    void NotifyFrameStarted();
    void NotifyFrameEnded();

protected:
    RenderSystem() = default;
    ~RenderSystem() override;

private:
    void BindView(FViewSettings* settings);
    // The camera the scene asks for: its "Camera.Default" child when it is a
    // plain camera, else the scene's own.
    Camera* ChooseSceneCamera() const;
    void FitCamera(Camera* camera) const;

    FViewSettings* m_pViewSettings = nullptr; // owned
    bool m_bBegun = false;
    SceneManager* m_pSceneManager = nullptr;  // one reference
    std::vector<RenderPass*> m_RenderPasses;  // one reference each
    std::vector<FrameListener*> m_pListeners; // not owned
    PostProcess* m_pPostProcess = nullptr;    // one reference; on-screen views only
};

} // namespace Core
