#include "Engine/UI/core_FuiScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiScrollViewDelegate.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "Engine/UI/core_ListViewClasses.h"

namespace Core {

namespace {

const char* const SCROLL_CONTENT_VIEW_NAME = "content";
// The content moved more than 8 pixels since the previous sample.
const float FAST_SAMPLE_SQUARED = 16.0f;
// Smaller steps leave the content where it is.
const float MIN_STEP = 0.1f;
const float MIN_SPEED = 1.0f;

Math::Vector2 TouchPosition(const MouseEventArgs* args)
{
    return Math::Vector2(args->m_vPosition.x, args->m_vPosition.y);
}

// The share of a pull past an edge that shows, approaching the limit: a
// quarter of the limit's length pulled shows as a fifth, the limit itself as a
// half.
float GiveWay(float fPull, float fLimit)
{
    return fLimit * fPull / (fPull + fLimit);
}

float PullOf(float fShown, float fLimit)
{
    // Beyond the limit nothing is pulled farther: a glide's position is clamped there.
    const float fHeld = std::min(fShown, fLimit * 0.99f);
    return fLimit * fHeld / (fLimit - fHeld);
}

// The position with what lies past either end of the range [fLow, 0] (the
// content's positions on an axis) passed through the function.
template <class Map> float PastTheEnds(float fPosition, float fViewLength, float fContentLength, Map map)
{
    const float fLow = std::min(fViewLength - fContentLength, 0.0f);
    if (fPosition > 0.0f)
        return map(fPosition);
    if (fPosition < fLow)
        return fLow - map(fLow - fPosition);
    return fPosition;
}

} // namespace

float FuiScrollView::Resisted(float fFree, float fViewLength, float fContentLength)
{
    const float fLimit = fViewLength * OVERSCROLL_FRACTION;
    return PastTheEnds(fFree, fViewLength, fContentLength, [fLimit](float fPull) { return GiveWay(fPull, fLimit); });
}

float FuiScrollView::Unresisted(float fShown, float fViewLength, float fContentLength)
{
    const float fLimit = fViewLength * OVERSCROLL_FRACTION;
    return PastTheEnds(fShown, fViewLength, fContentLength, [fLimit](float fGap) { return PullOf(fGap, fLimit); });
}

FuiScrollView* FuiScrollView::Create(const Math::Vector2& position, const Utils::Dim<float>& size,
                                     const Utils::String& name)
{
    FuiScrollView* const view = new FuiScrollView(name, size);
    view->setPosition(Math::Vector3(position.x, position.y, 0.0f));
    return view;
}

FuiScrollView* FuiScrollView::CreateInside(FuiView* owner, FuiScrollViewDelegate* delegate)
{
    FuiScrollView* const view = Create(Math::Vector2(0.0f, 0.0f), owner->GetSize(), Utils::String("scroll"));
    view->SetDelegate(delegate);
    owner->AddControl(view);
    FuiResponder* const responder = FuiResponder::Create();
    responder->SetResponderType(FuiResponder::TYPE_ALWAYS);
    if (!owner->addComponent(responder))
        responder->Release();
    return view;
}

FuiScrollView::FuiScrollView(const Utils::String& name, const Utils::Dim<float>& size) : FuiView(name, size)
{
    setClass(GetEngineClass<FuiScrollView>());
    setKind(KIND_SCROLL_VIEW);
    SetClipping(true);
    SetFrame(Utils::String(), Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    m_pContentView = FuiView::Create(Math::Vector2(0.0f, 0.0f), size, Utils::String(SCROLL_CONTENT_VIEW_NAME));
    m_pContentView->SetColor(Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    AddControl(m_pContentView);
    FuiResponder* const responder = FuiResponder::Create();
    responder->SetResponderType(FuiResponder::TYPE_ALWAYS);
    if (!addComponent(responder))
        responder->Release();
}

FuiScrollView::~FuiScrollView() = default;

void FuiScrollView::AddContentControl(FuiControl* control)
{
    m_pContentView->AddControl(control);
}

void FuiScrollView::StopMotion()
{
    m_vVelocity = Math::Vector2(0.0f, 0.0f);
    m_nEdgeX = EDGE_NONE;
    m_nEdgeY = EDGE_NONE;
}

void FuiScrollView::ClearContent()
{
    m_pContentView->RemoveAllControls();
    // The layer nodes went with the content's children.
    m_Parallax.clear();
    ResetScroll();
}

void FuiScrollView::ResetScroll()
{
    MoveContent(Math::Vector3(0.0f, 0.0f, 0.0f));
    StopMotion();
}

void FuiScrollView::SetContentSize(const Utils::Dim<float>& size)
{
    m_ContentSize = size;
    m_pContentView->Resize(size);
    m_pContentView->UpdateScreenRect();
    // A return under way aims at edges that moved.
    StopMotion();
}

Math::Vector2 FuiScrollView::GetContentOffset() const
{
    const Math::Vector3& position = m_pContentView->getPosition();
    return Math::Vector2(position.x, position.y);
}

void FuiScrollView::SetContentOffset(const Math::Vector2& offset)
{
    UpdateScreenRect();
    m_pContentView->UpdateScreenRect();
    const FuiRect& c = m_pContentView->GetScreenRect();
    const FuiRect& v = GetScreenRect();
    const float cw = c.right - c.left, vw = v.right - v.left;
    const float ch = c.top - c.bottom, vh = v.top - v.bottom;
    float x = 0.0f, y = 0.0f;
    if (cw > vw)
        x = std::max(std::min(offset.x, 0.0f), -(cw - vw));
    if (ch > vh)
        y = std::max(std::min(offset.y, 0.0f), -(ch - vh));
    MoveContent(Math::Vector3(x, y, 0.0f));
    // A glide or return would carry the content away from the offset asked for.
    StopMotion();
}

void FuiScrollView::MoveContent(const Math::Vector3& position)
{
    m_pContentView->setPosition(position);
    m_pContentView->UpdateScreenRect();
    UpdateParallax();
}

void FuiScrollView::UpdateParallax()
{
    const Math::Vector3& content = m_pContentView->getPosition();
    for (const std::pair<Node*, Math::Vector2>& layer : m_Parallax)
        layer.first->setPosition(Math::Vector3(-content.x * layer.second.x, -content.y * layer.second.y, 0.0f));
}

void FuiScrollView::LoadContent()
{
    if (m_ContentFile.empty())
        return;
    FuiWindow* const window = FuiWindow::CreateFromFile(m_ContentFile);
    if (!window)
        return;
    ClearContent();
    SetContentSize(window->GetSize());
    std::vector<Node*> controls;
    for (u32 i = 0; i < window->GetLayerCount(); ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "_idx_%02u", i);
        Node* const node = Node::create(nullptr, Utils::String(name));
        controls.clear();
        window->GetLayerControls(i, controls);
        CU::Object* const layer = window->GetLayer(i);
        for (Node* const control : controls) {
            // Through the layer, which unfiles the name: no link to the
            // window's set outlives the window. Its reference moves to the node.
            layer->removeChild(control, false);
            node->addChild(control);
        }
        m_pContentView->GetContentNode()->addChild(node);
        m_Parallax.emplace_back(node, window->GetLayer(i)->GetParallaxRatio());
    }
    UpdateParallax();
    window->Release();
}

// ---- touches -------------------------------------------------------------------

void FuiScrollView::OnPinch(PinchEventArgs*)
{
    // No zoom: pinches stay unhandled for whoever wants them.
}

void FuiScrollView::OnLongPress(LongPressEventArgs* args)
{
    if (m_pDelegate && !args->m_bHandled)
        m_pDelegate->OnScrollLongPress(Math::Vector2(args->m_vPosition.x, args->m_vPosition.y), args->m_nCount);
}

bool FuiScrollView::OnTouchBegan(MouseEventArgs* args)
{
    const Math::Vector2 position = TouchPosition(args);
    if (m_pDelegate)
        m_pDelegate->OnScrollTouchBegan(position);
    m_bDragging = true;
    m_vLastContent = GetContentOffset();
    // A drag that catches the content past an edge goes on from where its
    // finger would be.
    const FuiRect& c = m_pContentView->GetScreenRect();
    const FuiRect& v = GetScreenRect();
    m_vDragFree.x = Unresisted(m_vLastContent.x, v.right - v.left, c.right - c.left);
    m_vDragFree.y = Unresisted(m_vLastContent.y, v.top - v.bottom, c.top - c.bottom);
    args->m_bHandled = 1;
    if (FuiResponder* const responder = GetResponder())
        responder->FireCallback(FuiResponder::CB_TOUCH_DOWN, args, 0);
    return true;
}

void FuiScrollView::OnTouchMoved(MouseEventArgs* args, u32)
{
    if (!m_bDragging)
        return;
    const FuiRect& c = m_pContentView->GetScreenRect();
    const FuiRect& v = GetScreenRect();
    const float cw = c.right - c.left, vw = v.right - v.left;
    const float ch = c.top - c.bottom, vh = v.top - v.bottom;
    Math::Vector3 position = m_pContentView->getPosition();
    if (cw > vw) {
        m_vDragFree.x += args->m_vPosition.x - args->m_vPrevPosition.x;
        position.x = m_bBounce ? Resisted(m_vDragFree.x, vw, cw) : std::max(std::min(m_vDragFree.x, 0.0f), vw - cw);
        m_vDragFree.x = m_bBounce ? m_vDragFree.x : position.x;
    }
    if (ch > vh) {
        m_vDragFree.y += args->m_vPosition.y - args->m_vPrevPosition.y;
        position.y = m_bBounce ? Resisted(m_vDragFree.y, vh, ch) : std::max(std::min(m_vDragFree.y, 0.0f), vh - ch);
        m_vDragFree.y = m_bBounce ? m_vDragFree.y : position.y;
    }
    MoveContent(position);
    m_bMoved = true;
    if (m_pDelegate)
        m_pDelegate->OnScrolled();
    args->m_bHandled = 1;
}

bool FuiScrollView::OnTouchEnded(MouseEventArgs* args, bool, bool)
{
    if (!m_bDragging)
        return false;
    const Math::Vector2 position = TouchPosition(args);
    if (m_pDelegate) {
        if (!m_bMoved && !args->m_bHandled)
            m_pDelegate->OnScrollClicked(position);
        m_pDelegate->OnScrollTouchEnded(position);
    }
    m_bDragging = false;
    m_bMoved = false;
    args->m_bHandled = 1;
    return true;
}

// ---- motion --------------------------------------------------------------------

float FuiScrollView::StepAxis(float fPos, float fContentMin, float fContentMax, float fViewMin, float fViewMax,
                              float fViewLength, float fContentLength, u32 nMinState, u32 nMaxState, u32& nEdge,
                              float& fVelocity) const
{
    float fNext = fPos;
    bool bMinReturn = false, bMaxReturn = false;
    if (fContentMin > fViewMin && nEdge != nMinState) {
        fVelocity = 0.0f;
        nEdge = nMinState;
        bMinReturn = true;
    } else if (fContentMax < fViewMax) {
        if (nEdge != nMaxState) {
            fVelocity = 0.0f;
            nEdge = nMaxState;
        }
        bMaxReturn = true;
    } else if (nEdge == nMinState) {
        bMinReturn = true;
    } else if (nEdge == nMaxState) {
        bMaxReturn = true;
    } else {
        fVelocity *= GLIDE_DECAY;
        // A glide that carries an edge into the view gives way as a drag
        // does; the return starts at the next frame.
        fNext = Resisted(fPos + fVelocity, fViewLength, fContentLength);
    }
    if (bMinReturn || bMaxReturn) {
        // The speed follows the gap every frame, so a return always closes it.
        const float fGap = bMinReturn ? fViewMin - fContentMin : fViewMax - fContentMax;
        if (std::fabs(fGap) < RETURN_SNAP) {
            fNext = fPos + fGap;
            fVelocity = 0.0f;
            nEdge = EDGE_NONE;
        } else {
            fVelocity = fGap / RETURN_DIVISOR;
            fNext = fPos + fVelocity;
        }
    }
    if (!m_bBounce)
        fNext = std::max(std::min(fNext, 0.0f), fViewLength - fContentLength);
    return fNext;
}

void FuiScrollView::OnTick(float, float)
{
    // Both rectangles fresh: a window moving the view must not read as a gap.
    UpdateScreenRect();
    m_pContentView->UpdateScreenRect();
    const Math::Vector3 current = m_pContentView->getPosition();
    const FuiRect& c = m_pContentView->GetScreenRect();
    const FuiRect& v = GetScreenRect();
    const float cw = c.right - c.left, vw = v.right - v.left;
    const float ch = c.top - c.bottom, vh = v.top - v.bottom;
    float nx = current.x, ny = current.y;

    if (cw > vw) {
        if (m_bDragging) {
            m_nEdgeX = EDGE_NONE;
            const float dx = (current.x - m_vLastContent.x) * 0.5f, dy = (current.y - m_vLastContent.y) * 0.5f;
            if (dx * dx + dy * dy > FAST_SAMPLE_SQUARED)
                m_vVelocity.x = dx;
            m_vLastContent.x = current.x;
            m_vVelocity.x *= GLIDE_DECAY;
        } else {
            nx = StepAxis(current.x, c.left, c.right, v.left, v.right, vw, cw, EDGE_LEFT, EDGE_RIGHT, m_nEdgeX,
                          m_vVelocity.x);
        }
    }
    if (ch > vh) {
        if (m_bDragging) {
            m_nEdgeY = EDGE_NONE;
            const float dx = (nx - m_vLastContent.x) * 0.5f, dy = (current.y - m_vLastContent.y) * 0.5f;
            if (dx * dx + dy * dy > FAST_SAMPLE_SQUARED)
                m_vVelocity.y = dy;
            m_vLastContent.y = current.y;
            m_vVelocity.y *= GLIDE_DECAY;
        } else {
            ny = StepAxis(current.y, c.bottom, c.top, v.bottom, v.top, vh, ch, EDGE_BOTTOM, EDGE_TOP, m_nEdgeY,
                          m_vVelocity.y);
        }
    }

    if (std::fabs(current.x - nx) >= MIN_STEP || std::fabs(current.y - ny) >= MIN_STEP) {
        MoveContent(Math::Vector3(nx, ny, current.z));
        if (m_pDelegate)
            m_pDelegate->OnScrolled();
    }
    if (std::fabs(m_vVelocity.x) < MIN_SPEED)
        m_vVelocity.x = 0.0f;
    if (std::fabs(m_vVelocity.y) < MIN_SPEED)
        m_vVelocity.y = 0.0f;
}

} // namespace Core
