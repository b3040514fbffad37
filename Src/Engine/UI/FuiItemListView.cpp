#include "Engine/UI/core_FuiItemListView.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Scene/Tweens/core_ScaleToAnim.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiScrollView.h"
#include "Engine/UI/core_ListViewClasses.h"

namespace Core {

namespace {

const char* const PANEL_NAME = "0";
const float BOUNCE_SECONDS = 0.2f;
const u32 EASE_BOUNCE_OUT = 14;
const Math::ColourValue CLEAR(0.0f, 0.0f, 0.0f, 0.0f);

// No group of 0 items: the rows would never take any.
u32 ItemsPerGroup(const FuiItemListView::SStyle& style)
{
    return std::max(style.itemsPerGroup, 1u);
}

} // namespace

FuiItemListView* FuiItemListView::Create(const Math::Vector2& position, const Utils::Dim<float>& size,
                                         const Utils::String& name, const SStyle& style,
                                         const std::vector<SItemInfo>& items)
{
    FuiItemListView* const view = new FuiItemListView(name, size, style);
    view->setPosition(Math::Vector3(position.x, position.y, 0.0f));
    view->SetItems(items);
    return view;
}

FuiItemListView::FuiItemListView(const Utils::String& name, const Utils::Dim<float>& size, const SStyle& style)
    : FuiScrollingView(name, size), m_Style(style)
{
    setClass(GetEngineClass<FuiItemListView>());
    setKind(KIND_ITEM_LIST_VIEW);
}

FuiItemListView::~FuiItemListView() = default;

void FuiItemListView::SetItems(const std::vector<SItemInfo>& items)
{
    m_pScrollView->ClearContent();
    m_Items.clear();
    m_CellViews.clear();
    m_nSelectedItem = NONE;
    m_Items = items;
    const float w = float(m_Style.itemSize.width), h = float(m_Style.itemSize.height);
    for (size_t i = 0; i < m_Items.size(); ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "%u", unsigned(i));
        FuiView* const cell = FuiView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(w, h), Utils::String(name));
        cell->SetColor(CLEAR);
        FuiView* const panel = FuiView::Create(Math::Vector2(w / 2.0f, h / 2.0f), Utils::Dim<float>(w, h),
                                               Utils::String(PANEL_NAME));
        panel->SetAnchorPoint(Math::Vector2(0.5f, 0.5f));
        panel->SetColor(CLEAR);
        if (FuiControl* const control = m_Items[i].control) {
            control->setPosition(Math::Vector3(w / 2.0f, h / 2.0f, 0.0f));
            panel->AddControl(control);
        }
        cell->AddControl(panel);
        m_CellViews.push_back(cell);
        m_pScrollView->AddContentControl(cell);
    }
    LayOut();
}

void FuiItemListView::LayOut()
{
    const float W = GetSize().width, H = GetSize().height;
    const i64 w = m_Style.itemSize.width, h = m_Style.itemSize.height;
    const i64 gx = m_Style.itemInterval.width, gy = m_Style.itemInterval.height;
    const u64 p = ItemsPerGroup(m_Style);
    const u64 n = m_CellViews.size();
    const i64 groups = i64((n + p - 1) / p);
    if (n == 0) {
        m_pScrollView->SetContentSize(m_Style.bAlignVertical ? Utils::Dim<float>(W + 1.0f, H)
                                                             : Utils::Dim<float>(W, H + 1.0f));
        m_pScrollView->SetContentOffset(Math::Vector2(0.0f, 0.0f));
        return;
    }
    if (!m_Style.bAlignVertical) {
        const i64 total = gy + (h + gy) * groups;
        float y = float(total) < H ? H - float(total) : 0.0f;
        for (i64 g = groups; g-- > 0;) {
            for (u64 k = 0; k < p && u64(g) * p + k < n; ++k)
                m_CellViews[size_t(u64(g) * p + k)]->setPosition(Math::Vector3(float(gx + (w + gx) * i64(k)), y, 0.0f));
            y += float(h + gy);
        }
        if (y > H) {
            m_pScrollView->SetContentSize(Utils::Dim<float>(W, y));
            m_pScrollView->SetContentOffset(Math::Vector2(0.0f, -(y - H)));
        } else {
            m_pScrollView->SetContentSize(Utils::Dim<float>(W, H + 1.0f));
            m_pScrollView->SetContentOffset(Math::Vector2(0.0f, 0.0f));
        }
        return;
    }
    const i64 total = gx + (w + gx) * groups;
    const float top = H - float(gy + h);
    float x = float(gx), y = top;
    u64 inColumn = 0;
    for (FuiView* const cell : m_CellViews) {
        cell->setPosition(Math::Vector3(x, y, 0.0f));
        if (++inColumn < p) {
            y -= float(h + gy);
        } else {
            inColumn = 0;
            x += float(w + gx);
            y = top;
        }
    }
    m_pScrollView->SetContentSize(float(total) > W ? Utils::Dim<float>(float(total), H)
                                                   : Utils::Dim<float>(W + 1.0f, H));
    m_pScrollView->SetContentOffset(Math::Vector2(0.0f, 0.0f));
}

void FuiItemListView::SetStyle(const SStyle& style)
{
    const SStyle old = m_Style;
    m_Style = style;
    if (m_Items.empty())
        return;
    const bool bResized = old.itemSize != style.itemSize;
    const bool bMoved = old.bAlignVertical != style.bAlignVertical || ItemsPerGroup(old) != ItemsPerGroup(style) ||
                        old.itemInterval != style.itemInterval;
    if (bResized) {
        const float w = float(style.itemSize.width), h = float(style.itemSize.height);
        for (size_t i = 0; i < m_CellViews.size(); ++i) {
            m_CellViews[i]->Resize(Utils::Dim<float>(w, h));
            if (FuiView* const panel = PanelOf(u32(i))) {
                panel->Resize(Utils::Dim<float>(w, h));
                panel->setPosition(Math::Vector3(w / 2.0f, h / 2.0f, 0.0f));
            }
            if (FuiControl* const control = m_Items[i].control)
                control->setPosition(Math::Vector3(w / 2.0f, h / 2.0f, 0.0f));
        }
    }
    if (bResized || bMoved)
        LayOut();
}

FuiView* FuiItemListView::PanelOf(u32 nItem) const
{
    if (nItem >= m_CellViews.size())
        return nullptr;
    return dynamic_cast<FuiView*>(m_CellViews[nItem]->GetContentChild(Utils::String(PANEL_NAME)));
}

void FuiItemListView::Bounce(FuiView* panel, float fFrom, float fTo) const
{
    ScaleToAnim* const anim = ScaleToAnim::create(Math::Vector3(fFrom), Math::Vector3(fTo), false, BOUNCE_SECONDS);
    anim->setModifier(EASE_BOUNCE_OUT, 0.0f);
    panel->runAnimation(anim);
}

void FuiItemListView::OnScrollTouchBegan(const Math::Vector2& position)
{
    m_nPressedItem = NONE;
    for (u32 i = 0; i < m_CellViews.size(); ++i) {
        m_CellViews[i]->UpdateScreenRect();
        if (m_CellViews[i]->GetScreenRect().contains(position.x, position.y)) {
            m_nPressedItem = i;
            break;
        }
    }
    if (m_nPressedItem == NONE)
        return;
    if (m_Style.hitEffect == HIT_BOUNCE) {
        if (FuiView* const panel = PanelOf(m_nPressedItem))
            Bounce(panel, 1.0f, m_Style.bouncePower);
    } else if (m_Style.hitEffect == HIT_SELECT_COLOR && m_nPressedItem != m_nSelectedItem) {
        m_CellViews[m_nPressedItem]->SetColor(m_Style.selectColour);
    }
}

void FuiItemListView::OnScrollTouchEnded(const Math::Vector2&)
{
    if (m_nPressedItem >= m_CellViews.size())
        return;
    if (m_Style.hitEffect == HIT_BOUNCE) {
        if (FuiView* const panel = PanelOf(m_nPressedItem))
            Bounce(panel, m_Style.bouncePower, 1.0f);
    } else if (m_Style.hitEffect == HIT_SELECT_COLOR) {
        // Only a selection that is shown keeps the colour past the tap.
        if (m_nPressedItem != m_nSelectedItem || !m_Style.bShowSelected)
            m_CellViews[m_nPressedItem]->SetColor(CLEAR);
    }
}

void FuiItemListView::OnScrollClicked(const Math::Vector2&)
{
    if (m_nPressedItem >= m_CellViews.size())
        return;
    if (m_Style.bShowSelected) {
        if (m_nSelectedItem < m_CellViews.size())
            m_CellViews[m_nSelectedItem]->SetColor(CLEAR);
        m_nSelectedItem = m_nPressedItem;
        m_CellViews[m_nSelectedItem]->SetColor(m_Style.selectColour);
    } else {
        m_nSelectedItem = m_nPressedItem;
    }
    if (FuiResponder* const responder = GetResponder())
        responder->FireCallback(FuiResponder::CB_ITEM_TAPPED, nullptr, m_nSelectedItem);
}

void FuiItemListView::OnScrollLongPress(const Math::Vector2&, u32) {}

} // namespace Core
