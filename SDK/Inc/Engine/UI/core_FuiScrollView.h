#pragma once
// A view showing a larger content view through its own clipped rectangle: the
// content follows a drag, glides on after release with a velocity decaying
// every frame and springs back when an edge was pulled inside the view. Past
// an edge the content gives way less and less, never more than a fraction of
// the view, so the content always fills most of it.
// Speeds are pixels per frame. Layers of a second window file can ride on the
// content as parallax layers.
#include <utility>
#include <vector>

#include "Engine/UI/core_FuiView.h"

namespace Core {

class FuiScrollViewDelegate;

class FuiScrollView : public FuiView
{
public:
    // Edge states: the edge that was pulled inside the view and is returning.
    enum EdgeState : u32
    {
        EDGE_NONE = 0,
        EDGE_TOP = 1,
        EDGE_BOTTOM = 2,
        EDGE_LEFT = 3,
        EDGE_RIGHT = 4
    };

    static constexpr float GLIDE_DECAY = 0.88f;
    static constexpr float RETURN_DIVISOR = 12.0f;
    // A return closer than this to its edge snaps onto it.
    static constexpr float RETURN_SNAP = 0.5f;
    // How far an edge can be pulled or carried into the view, as a share of
    // the view's length on that axis.
    static constexpr float OVERSCROLL_FRACTION = 0.25f;

    // At (position, 0); one reference for the caller.
    static FuiScrollView* Create(const Math::Vector2& position, const Utils::Dim<float>& size, const Utils::String& name);
    FuiScrollView(const Utils::String& name, const Utils::Dim<float>& size);
    // The scroll view a list view is built on: "scroll", of the owner's size at
    // its origin, calling back the delegate, added as the owner's control; the
    // owner gets a responder that takes every touch. Owned by the owner.
    static FuiScrollView* CreateInside(FuiView* owner, FuiScrollViewDelegate* delegate);

    void SetDelegate(FuiScrollViewDelegate* delegate) { m_pDelegate = delegate; }
    FuiScrollViewDelegate* GetDelegate() const { return m_pDelegate; }

    FuiView* GetContentView() const { return m_pContentView; }
    void AddContentControl(FuiControl* control);
    // Removes and releases the content's children, then ResetScroll.
    void ClearContent();
    // The content back at the origin, at rest.
    void ResetScroll();
    const Utils::Dim<float>& GetContentSize() const { return m_ContentSize; }
    void SetContentSize(const Utils::Dim<float>& size);
    // Clamped to the content's range per axis; the motion comes to rest.
    void SetContentOffset(const Math::Vector2& offset);
    Math::Vector2 GetContentOffset() const;

    const Utils::String& GetContentFile() const { return m_ContentFile; }
    void SetContentFile(const Utils::String& fileName) { m_ContentFile = fileName; }
    // Loads the content file's layers as parallax layers; nothing when the
    // name is empty or the file cannot be loaded.
    void LoadContent();

    bool IsBounced() const { return m_bBounce; }
    void SetBounced(bool bBounce) { m_bBounce = bBounce; }
    bool IsDragging() const { return m_bDragging; }
    const Math::Vector2& GetVelocity() const { return m_vVelocity; }
    u32 GetHorizontalEdgeState() const { return m_nEdgeX; }
    u32 GetVerticalEdgeState() const { return m_nEdgeY; }
    const std::vector<std::pair<Node*, Math::Vector2>>& GetParallaxLayers() const { return m_Parallax; }

    void OnPinch(PinchEventArgs* args) override;
    void OnLongPress(LongPressEventArgs* args) override;
    bool OnTouchBegan(MouseEventArgs* args) override;
    bool OnTouchEnded(MouseEventArgs* args, bool bClick, bool bInside) override;
    void OnTouchMoved(MouseEventArgs* args, u32 nMoveState) override;
    void OnTick(float fTime, float fPrevTime) override;

protected:
    ~FuiScrollView() override;

private:
    void MoveContent(const Math::Vector3& position);
    void UpdateParallax();
    void StopMotion();
    // One axis of the frame's motion; the min/max edges are left/right or
    // bottom/top, the states those of the axis.
    float StepAxis(float fPos, float fContentMin, float fContentMax, float fViewMin, float fViewMax, float fViewLength,
                   float fContentLength, u32 nMinState, u32 nMaxState, u32& nEdge, float& fVelocity) const;
    // The content's position per axis from the finger's, past an edge given
    // way to less and less, and back.
    static float Resisted(float fFree, float fViewLength, float fContentLength);
    static float Unresisted(float fShown, float fViewLength, float fContentLength);

    Utils::String m_ContentFile;
    Utils::Dim<float> m_ContentSize;
    FuiView* m_pContentView = nullptr; // owned through the child list
    u32 m_nEdgeX = EDGE_NONE;
    u32 m_nEdgeY = EDGE_NONE;
    bool m_bDragging = false;
    bool m_bMoved = false;
    bool m_bBounce = true;
    Math::Vector2 m_vVelocity;
    Math::Vector2 m_vLastContent;
    Math::Vector2 m_vDragFree; // where the drag would have put the content without the give past the edges
    std::vector<std::pair<Node*, Math::Vector2>> m_Parallax; // nodes are children of the content
    FuiScrollViewDelegate* m_pDelegate = nullptr;            // not owned
};

} // namespace Core
