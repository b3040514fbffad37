#pragma once
// One scene switch from start to end. The director starts it at the end of a
// frame: it captures the outgoing scene's last picture, retires that scene,
// builds the incoming one (from the project file, or by its own OnLoad),
// restarts the frame clock and warms the animations up, and sets up what is
// shown meanwhile (Begin). The director then steps it and draws its node each
// frame until it is done, and finally takes the incoming scene as current
// (Finish). While any transition object exists no post effect is applied.
//
// The two captures are the main render system's post-effect targets, borrowed:
// A holds the outgoing scene's last picture, B the incoming scene as it is now.
#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Rd {
class RenderBufferObject;
}

namespace Core {

class CScene;
class Node;

class CSceneTransition : public Utils::RefCount
{
public:
    // Transition objects alive now.
    static u32 GetLiveCount();

    // The switch up to Begin; called once. The outgoing scene (null for the
    // first switch) arrives with the reference the director gave up and is
    // released once captured; the incoming one is held until the director
    // takes it. An empty name: the incoming scene builds itself (OnLoad).
    void Start(CScene* outgoing, CScene* incoming, const Utils::String& sceneName);
    // Unless done, Update.
    void Step(float fDeltaTime);
    // Draws the incoming scene into capture B: its window manager stepped by
    // one frame of 1/60 s, cleared to its colour, the 3D passes, its 2D frame.
    void RenderIncoming();
    // The director notices it in its next update.
    void SetDone() { m_bDone = true; }
    bool IsDone() const { return m_bDone; }
    // After the director took the incoming scene as current: it joins the
    // input device, lends the main view its clear colour and enters.
    void Finish();

    // Whether the start plays the incoming main window's show sequence.
    bool GetPlayShowSequence() const { return m_bPlayShowSequence; }
    void SetPlayShowSequence(bool bPlay) { m_bPlayShowSequence = bPlay; }
    CScene* GetOutgoing() const { return m_pOutgoing; }
    CScene* GetIncoming() const { return m_pIncoming; }
    // Drawn by the director with "UICAMERA" while the transition runs.
    Node* GetNode() const { return m_pNode; }
    Rd::RenderBufferObject* GetCaptureA() const { return m_pCaptureA; }
    Rd::RenderBufferObject* GetCaptureB() const { return m_pCaptureB; }

protected:
    CSceneTransition();
    // Releases the node and both captures; the scenes are the director's business.
    ~CSceneTransition() override;
    CSceneTransition(const CSceneTransition&) = delete;
    CSceneTransition& operator=(const CSceneTransition&) = delete;

    // Every frame until done.
    virtual void Update(float fDeltaTime) {}
    // Once, at the end of the start, with both captures ready: what is shown
    // under the node.
    virtual void Begin() {}

private:
    // Draws the outgoing scene into capture A (opaque black without one),
    // then takes it off the input device, lets it exit and releases it.
    void CaptureOutgoing();
    // Clears the capture to the colour and draws the scene into it (just the
    // clear without a scene).
    static void RenderInto(Rd::RenderBufferObject* capture, CScene* scene);

    bool m_bDone = false;
    bool m_bPlayShowSequence = true;
    CScene* m_pOutgoing = nullptr;              // the director's former reference, until captured
    CScene* m_pIncoming = nullptr;              // one reference, until the director takes it
    Node* m_pNode = nullptr;                    // one reference
    Rd::RenderBufferObject* m_pCaptureA = nullptr; // one reference
    Rd::RenderBufferObject* m_pCaptureB = nullptr; // one reference
};

} // namespace Core
