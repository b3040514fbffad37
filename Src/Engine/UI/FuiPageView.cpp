#include "Engine/UI/core_FuiPageView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/Tweens/core_MoveToAnim.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_PageViewClasses.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const CONTENT_VIEW_NAME = "content";
const char* const INDICATOR_NAME = "indicator";
const char* const SLIDE_TYPE = "MoveToAnim";
const Math::ColourValue CLEAR(0.0f, 0.0f, 0.0f, 0.0f);
const Math::ColourValue DOT_DIM(0.5f, 0.5f, 0.5f, 1.0f);
const Math::ColourValue DOT_LIT(1.0f, 1.0f, 1.0f, 1.0f);

// Pages and dots share their names: "000", "001", ..., "1000".
Utils::String IndexName(u32 nIndex)
{
    char name[16];
    std::snprintf(name, sizeof(name), "%03u", unsigned(nIndex));
    return Utils::String(name);
}

} // namespace

const char* const FuiPageView::DOT_IMAGE = "core/dot.tex";

FuiPageView* FuiPageView::Create(const Math::Vector2& position, const Utils::Dim<float>& size,
                                 const Utils::String& name, const SParams& params,
                                 const std::vector<SItemInfo>& items)
{
    FuiPageView* const view = new FuiPageView(name, size, params);
    view->setPosition(Math::Vector3(position.x, position.y, 0.0f));
    view->SetItems(items);
    return view;
}

FuiPageView::FuiPageView(const Utils::String& name, const Utils::Dim<float>& size, const SParams& params)
    : FuiView(name, size), m_Params(params)
{
    setClass(GetEngineClass<FuiPageView>());
    setKind(KIND_PAGE_VIEW);
    SetFrame(Utils::String(), CLEAR);
    m_pContentView = FuiView::Create(Math::Vector2(0.0f, 0.0f), size, Utils::String(CONTENT_VIEW_NAME));
    m_pContentView->SetColor(CLEAR);
    AddControl(m_pContentView);
    m_pIndicator = Node::create(nullptr, Utils::String(INDICATOR_NAME));
    addChild(m_pIndicator); // lands in the content node, beside the row
    SetClipping(true);
    FuiResponder* const responder = FuiResponder::Create();
    responder->SetResponderType(FuiResponder::TYPE_ALWAYS);
    if (!addComponent(responder))
        responder->Release();
}

FuiPageView::~FuiPageView() = default;

// ---- pages ---------------------------------------------------------------------

Math::Vector3 FuiPageView::RestingPlace(i32 nPage) const
{
    return Math::Vector3(m_Params.offset.x - float(nPage - 1) * m_Params.itemSize, m_Params.offset.y, 0.0f);
}

FuiView* FuiPageView::GetPage(u32 nIndex) const
{
    if (nIndex >= PageCount())
        return nullptr;
    return dynamic_cast<FuiView*>(m_pContentView->GetContentChild(IndexName(nIndex)));
}

Node* FuiPageView::GetDot(u32 nIndex) const
{
    if (nIndex >= PageCount())
        return nullptr;
    return m_pIndicator->getChild(IndexName(nIndex));
}

Entity2D* FuiPageView::DotSprite(u32 nIndex) const
{
    const Node* const dot = GetDot(nIndex);
    return dot ? dynamic_cast<Entity2D*>(dot->getAttachedObject()) : nullptr;
}

void FuiPageView::LightDot(u32 nIndex)
{
    for (u32 i = 0; i < PageCount(); ++i)
        if (Entity2D* const sprite = DotSprite(i))
            sprite->setColor(i == nIndex ? DOT_LIT : DOT_DIM);
}

void FuiPageView::ClearPages()
{
    // A slide under way would carry the new row to an old page's place.
    StopSlide();
    m_pContentView->RemoveAllControls();
    m_pIndicator->removeAllChildren();
    m_pContentView->setPosition(Math::Vector3(0.0f, 0.0f, 0.0f));
}

void FuiPageView::SetItems(const std::vector<SItemInfo>& items)
{
    ClearPages();
    m_Items = items;
    const u32 n = PageCount();
    const float W = m_Params.itemSize, H = GetSize().height;
    for (u32 i = 0; i < n; ++i) {
        FuiView* const page = FuiView::Create(Math::Vector2(float(i) * W + W / 2.0f, H / 2.0f), Utils::Dim<float>(W, H),
                                              IndexName(i));
        page->SetColor(CLEAR);
        if (Node* const node = m_Items[i].node) {
            page->addChild(node); // into the page's content node
            node->setPosition(Math::Vector3(W / 2.0f, H / 2.0f, 0.0f));
        }
        page->SetAnchorPoint(Math::Vector2(0.5f, 0.5f));
        m_pContentView->AddControl(page);
    }
    m_pContentView->setPosition(Math::Vector3(m_Params.offset.x, m_Params.offset.y, 0.0f));
    m_pContentView->Resize(n ? Utils::Dim<float>(float(n) * W, H) : Utils::Dim<float>(1.0f, H));

    const float x0 = (GetSize().width - DOT_SPACING * float(n)) / 2.0f;
    for (u32 i = 0; i < n; ++i) {
        Node* const dot = m_pIndicator->createChild(IndexName(i));
        if (Sprite* const sprite = Sprite::create(Utils::String(DOT_IMAGE), Utils::URect<int>())) {
            sprite->setColor(DOT_DIM);
            dot->attachObject(sprite);
        } else {
            Utils::LogError("FuiPageView [%s]: no sprite of [%s] for dot %u.", getName().c_str(), DOT_IMAGE, i);
        }
        dot->setPosition(Math::Vector3(x0 + DOT_SPACING * float(i), m_Params.indicatorY, 0.0f));
        dot->setScale(Math::Vector3(DOT_SCALE, DOT_SCALE, DOT_SCALE));
    }
    if (Entity2D* const first = DotSprite(0))
        first->setColor(DOT_LIT);
    m_pIndicator->setVisible(m_Params.bShowIndicator);
    m_nMinPage = -1;
    m_nMaxPage = -1;
    m_nCurrentPage = 1;
}

void FuiPageView::SetCurrentPage(i32 nIndex)
{
    if (nIndex < 0 || u32(nIndex) >= PageCount()) {
        Utils::LogError("FuiPageView [%s]: no page of index %d (%u pages); the current page stays.",
                        getName().c_str(), nIndex, PageCount());
        return;
    }
    if (m_nCurrentPage == nIndex + 1)
        return;
    // Else the slide would carry the row on to the page it was heading for.
    StopSlide();
    m_nCurrentPage = nIndex + 1;
    m_pContentView->setPosition(RestingPlace(m_nCurrentPage));
    LightDot(u32(nIndex));
    Fire(FuiResponder::CB_PAGE_CHANGED, nullptr, u32(nIndex));
}

void FuiPageView::SetParams(const SParams& params)
{
    // The slide's end is the old layout's.
    StopSlide();
    m_Params = params;
    const float W = m_Params.itemSize, H = GetSize().height;
    for (u32 i = 0; i < PageCount(); ++i) {
        FuiView* const page = GetPage(i);
        if (!page)
            continue;
        page->setPosition(Math::Vector3(float(i) * W + W / 2.0f, H / 2.0f, 0.0f));
        page->Resize(Utils::Dim<float>(W, H));
    }
    m_pIndicator->setVisible(m_Params.bShowIndicator);
    m_pContentView->setPosition(Math::Vector3(m_Params.offset.x, m_Params.offset.y, 0.0f));
}

// ---- slide ---------------------------------------------------------------------

bool FuiPageView::IsSliding() const
{
    return !m_pContentView->getRunningAnimationsOfType(Utils::String(SLIDE_TYPE)).empty();
}

void FuiPageView::StopSlide()
{
    if (IsSliding())
        m_pContentView->stopAllAnimations();
}

void FuiPageView::CutSlide()
{
    if (!IsSliding())
        return;
    m_pContentView->stopAllAnimations();
    m_pContentView->setPosition(RestingPlace(m_nCurrentPage));
}

void FuiPageView::SlideToPage(i32 nPage)
{
    const i32 nLast = PageCount() ? i32(PageCount()) : 1;
    if (nPage < 1 || nPage > nLast) {
        Utils::LogError("FuiPageView [%s]: no page %d to slide to (%u pages).", getName().c_str(), nPage, PageCount());
        return;
    }
    CutSlide();
    m_pContentView->runAnimation(
        MoveToAnim::create(m_pContentView->getPosition(), RestingPlace(nPage), false, m_Params.slideDuration));
    if (m_Params.bShowIndicator && PageCount())
        LightDot(u32(nPage - 1));
    if (nPage != m_nCurrentPage) {
        m_nCurrentPage = nPage;
        Fire(FuiResponder::CB_PAGE_CHANGED, nullptr, u32(nPage - 1));
    }
}

void FuiPageView::Fire(i32 nId, Base::EventArgs* args, u32 nParam)
{
    if (FuiResponder* const responder = GetResponder())
        responder->FireCallback(nId, args, nParam);
}

// ---- touches -------------------------------------------------------------------

bool FuiPageView::OnTouchBegan(MouseEventArgs* args)
{
    m_fStartX = args->m_vPosition.x;
    m_nSliding = 0;
    m_bTouching = true;
    m_bMoved = false;
    args->m_bHandled = 1;
    CutSlide();
    return true;
}

void FuiPageView::OnTouchMoved(MouseEventArgs* args, u32)
{
    if (!m_bTouching)
        return;
    m_bMoved = true;
    const float x = args->m_vPosition.x;
    if (m_nSliding == 0) {
        if (std::fabs(x - m_fStartX) < m_Params.lengthToSlide)
            return;
        m_nSliding = 1;
        m_fStartX = x;
    }
    const float W = m_Params.itemSize;
    float cx = m_Params.offset.x + W * float(1 - m_nCurrentPage) + (x - m_fStartX);
    if (!m_Params.bBounced) {
        if (m_nCurrentPage == 1)
            cx = std::min(cx, m_Params.offset.x);
        else if (u32(m_nCurrentPage) == PageCount())
            cx = std::max(cx, m_Params.offset.x - W * float(m_nCurrentPage - 1));
    }
    m_pContentView->setPosition(Math::Vector3(cx, m_Params.offset.y, 0.0f));
}

bool FuiPageView::OnTouchEnded(MouseEventArgs* args, bool, bool)
{
    if (!m_bTouching)
        return false;
    m_bTouching = false;
    const float x = args->m_vPosition.x, y = args->m_vPosition.y;
    const float dx = x - m_fStartX;
    // 64-bit: a limit of the largest i32 must not wrap.
    const i64 n = i64(PageCount()), current = m_nCurrentPage;
    i32 nPage = m_nCurrentPage;
    if (dx < -m_Params.lengthToChangePage && current < n && (m_nMaxPage == -1 || current < i64(m_nMaxPage) + 1))
        nPage = m_nCurrentPage + 1;
    else if (dx > m_Params.lengthToChangePage && current >= 2 && (m_nMinPage == -1 || current > i64(m_nMinPage) + 1))
        nPage = m_nCurrentPage - 1;
    SlideToPage(nPage);

    UpdateScreenRect();
    if (!m_bMoved && GetScreenRect().contains(x, y) && !args->m_bHandled)
        Fire(FuiResponder::CB_ITEM_TAPPED, args, u32(m_nCurrentPage - 1));
    m_bMoved = false;
    args->m_bHandled = 1;
    return true;
}

} // namespace Core
