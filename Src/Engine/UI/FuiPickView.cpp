#include "Engine/UI/core_FuiPickView.h"

#include <cstdio>

#include "Engine/Scene/core_AnimSequence.h"
#include "Engine/Scene/Tweens/core_ScaleToAnim.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiScrollView.h"
#include "Engine/UI/core_ListViewClasses.h"

namespace Core {

namespace {

const char* const PANEL_NAME = "0";
const float BOUNCE_SECONDS = 0.2f;
const float PULSE_SECONDS = 0.03f;
const float PULSE_SCALE = 0.8f;
const u32 EASE_BOUNCE_OUT = 14;
const Math::ColourValue PICK_CLEAR(0.0f, 0.0f, 0.0f, 0.0f);

ScaleToAnim* EasedScale(const Math::Vector3& from, const Math::Vector3& to, float fSeconds)
{
    ScaleToAnim* const anim = ScaleToAnim::create(from, to, false, fSeconds);
    anim->setModifier(EASE_BOUNCE_OUT, 0.0f);
    return anim;
}

} // namespace

FuiPickView* FuiPickView::Create(const Math::Vector2& position, const Utils::Dim<float>& size,
                                 const Utils::String& name, const SStyle& style, const std::vector<SItemInfo>& items)
{
    FuiPickView* const view = new FuiPickView(name, size, style);
    view->setPosition(Math::Vector3(position.x, position.y, 0.0f));
    view->SetItems(items, 0);
    return view;
}

FuiPickView::FuiPickView(const Utils::String& name, const Utils::Dim<float>& size, const SStyle& style)
    : FuiScrollingView(name, size), m_Style(style)
{
    setClass(GetEngineClass<FuiPickView>());
    setKind(KIND_PICK_VIEW);
    OnResize();
}

FuiPickView::~FuiPickView() = default;

float FuiPickView::Pitch() const
{
    return float(u64(m_Style.itemInterval) + u64(m_Style.itemSize));
}

void FuiPickView::Fire(i32 nId, u32 nParam)
{
    if (FuiResponder* const responder = GetResponder())
        responder->FireCallback(nId, nullptr, nParam);
}

void FuiPickView::OnResize()
{
    FuiScrollingView::OnResize();
    PlaceCells();
}

void FuiPickView::PlaceCells()
{
    const float s = float(m_Style.itemSize), h = GetSize().height, p = Pitch();
    for (size_t i = 0; i < m_CellViews.size(); ++i) {
        FuiView* const cell = m_CellViews[i];
        cell->setPosition(Math::Vector3(m_Style.offset.x + float(i) * p, m_Style.offset.y, 0.0f));
        cell->Resize(Utils::Dim<float>(s, h));
        if (FuiView* const panel = PanelOf(u32(i))) {
            panel->Resize(Utils::Dim<float>(s, h));
            panel->setPosition(Math::Vector3(s / 2.0f, h / 2.0f, 0.0f));
        }
        if (FuiControl* const control = m_Items[i].control)
            control->setPosition(Math::Vector3(s / 2.0f, h / 2.0f, 0.0f));
    }
}

void FuiPickView::SetItems(const std::vector<SItemInfo>& items, u32 nInitialItem)
{
    m_pScrollView->ClearContent();
    m_Items = items;
    m_CellViews.clear();
    const float s = float(m_Style.itemSize), W = GetSize().width, H = GetSize().height, p = Pitch();
    for (size_t i = 0; i < m_Items.size(); ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "%03u", unsigned(i));
        FuiView* const cell = FuiView::Create(Math::Vector2(m_Style.offset.x + float(i) * p, m_Style.offset.y),
                                              Utils::Dim<float>(s, H), Utils::String(name));
        cell->SetColor(PICK_CLEAR);
        FuiView* const panel = FuiView::Create(Math::Vector2(s / 2.0f, H / 2.0f), Utils::Dim<float>(s, H),
                                               Utils::String(PANEL_NAME));
        panel->SetAnchorPoint(Math::Vector2(0.5f, 0.5f));
        panel->SetColor(PICK_CLEAR);
        if (FuiControl* const control = m_Items[i].control) {
            control->setPosition(Math::Vector3(s / 2.0f, H / 2.0f, 0.0f));
            panel->AddControl(control);
        }
        cell->AddControl(panel);
        m_CellViews.push_back(cell);
        m_pScrollView->AddContentControl(cell);
    }
    m_nSelectedItem = NONE;
    m_nPreviousSelected = NONE;
    // Sized first: Select clamps its offset to the content.
    const float total = m_Style.offset.x + float(m_Items.size()) * p + float(m_Style.blankSize);
    m_pScrollView->SetContentSize(total > W ? Utils::Dim<float>(total, H) : Utils::Dim<float>(W + 1.0f, H));
    if (!m_Items.empty())
        Select(nInitialItem);
}

void FuiPickView::Select(u32 nItem)
{
    if (nItem == m_nSelectedItem || nItem >= m_Items.size())
        return;
    m_nPreviousSelected = m_nSelectedItem;
    m_nSelectedItem = nItem;
    m_pScrollView->SetContentOffset(Math::Vector2(-float(nItem) * Pitch(), 0.0f));
    Fire(FuiResponder::CB_PICK_CHANGED, nItem);
}

void FuiPickView::SetStyle(const SStyle& style)
{
    m_Style = style;
    PlaceCells();
}

FuiView* FuiPickView::PanelOf(u32 nItem) const
{
    if (nItem >= m_CellViews.size())
        return nullptr;
    return dynamic_cast<FuiView*>(m_CellViews[nItem]->GetContentChild(Utils::String(PANEL_NAME)));
}

void FuiPickView::OnScrolled()
{
    if (m_Style.behaviour != BEHAVIOUR_SLIDE)
        return;
    UpdateScreenRect();
    const float marker = GetScreenRect().left + m_Style.offset.x;
    for (u32 i = 0; i < m_Items.size(); ++i) {
        FuiControl* const control = m_Items[i].control;
        if (!control || control->getDerivedPosition().x < marker)
            continue;
        if (i != m_nSelectedItem) {
            m_nPreviousSelected = m_nSelectedItem;
            m_nSelectedItem = i;
            Fire(FuiResponder::CB_PICK_CHANGED, i);
        }
        return;
    }
}

void FuiPickView::OnScrollTouchBegan(const Math::Vector2& position)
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
            panel->runAnimation(EasedScale(Math::Vector3(1.0f), Math::Vector3(m_Style.bouncePower), BOUNCE_SECONDS));
    } else if (m_Style.hitEffect == HIT_SELECT_COLOR && m_nPressedItem != m_nSelectedItem) {
        m_CellViews[m_nPressedItem]->SetColor(m_Style.selectColour);
    }
}

void FuiPickView::OnScrollTouchEnded(const Math::Vector2&)
{
    if (m_nPressedItem >= m_CellViews.size())
        return;
    if (m_Style.hitEffect == HIT_BOUNCE) {
        if (FuiView* const panel = PanelOf(m_nPressedItem))
            panel->runAnimation(EasedScale(Math::Vector3(m_Style.bouncePower), Math::Vector3(1.0f), BOUNCE_SECONDS));
    } else if (m_Style.hitEffect == HIT_SELECT_COLOR && m_nPressedItem != m_nSelectedItem) {
        m_CellViews[m_nPressedItem]->SetColor(PICK_CLEAR);
    }
}

void FuiPickView::OnScrollClicked(const Math::Vector2&)
{
    if (m_nPressedItem >= m_CellViews.size())
        return;
    if (m_Style.behaviour == BEHAVIOUR_HIT && m_Style.bShowSelected) {
        if (m_nSelectedItem < m_CellViews.size())
            m_CellViews[m_nSelectedItem]->SetColor(PICK_CLEAR);
        m_nSelectedItem = m_nPressedItem;
        m_CellViews[m_nSelectedItem]->SetColor(m_Style.selectColour);
    } else {
        m_nSelectedItem = m_nPressedItem;
    }
    Fire(FuiResponder::CB_ITEM_TAPPED, m_nSelectedItem);
}

void FuiPickView::OnScrollLongPress(const Math::Vector2&, u32)
{
    if (m_nPressedItem >= m_CellViews.size() || m_Style.hitEffect != HIT_BOUNCE)
        return;
    if (FuiView* const panel = PanelOf(m_nPressedItem)) {
        std::vector<Animation*> pulse;
        pulse.push_back(EasedScale(panel->getScale(), Math::Vector3(1.0f), PULSE_SECONDS));
        pulse.push_back(EasedScale(Math::Vector3(1.0f), Math::Vector3(PULSE_SCALE), PULSE_SECONDS));
        panel->runAnimation(AnimSequence::create(pulse));
    }
    Fire(FuiResponder::CB_LONG_PRESS, m_nPressedItem);
}

} // namespace Core
