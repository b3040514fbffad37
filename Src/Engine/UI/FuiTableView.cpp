#include "Engine/UI/core_FuiTableView.h"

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

bool SameColour(const Math::ColourValue& a, const Math::ColourValue& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

FuiTableView* FuiTableView::Create(const Math::Vector2& position, const Utils::Dim<float>& size,
                                   const Utils::String& name, const SStyle& style,
                                   const std::vector<TableViewCell>& cells)
{
    FuiTableView* const table = new FuiTableView(name, size);
    table->setPosition(Math::Vector3(position.x, position.y, 1.0f));
    table->m_Style = style;
    table->SetCells(cells);
    return table;
}

FuiTableView::FuiTableView(const Utils::String& name, const Utils::Dim<float>& size) : FuiScrollingView(name, size)
{
    setClass(GetEngineClass<FuiTableView>());
    setKind(KIND_TABLE_VIEW);
}

FuiTableView::~FuiTableView() = default;

void FuiTableView::SetCells(const std::vector<TableViewCell>& cells)
{
    m_pScrollView->ClearContent();
    m_Cells.clear();
    m_CellViews.clear();
    m_nSelectedRow = NONE;
    m_Cells = cells;
    m_CellViews.assign(cells.size(), nullptr);
    const float w = GetSize().width;
    for (size_t i = cells.size(); i-- > 0;) {
        const TableViewCell& cell = m_Cells[i];
        char name[24];
        std::snprintf(name, sizeof(name), "cell_%u", unsigned(i));
        FuiView* const row = FuiView::Create(Math::Vector2(0.0f, 0.0f), Utils::Dim<float>(w, cell.height),
                                             Utils::String(name));
        row->SetFrame(Utils::String(), m_Style.gridColour);
        FuiView* const panel = FuiView::Create(Math::Vector2(w / 2.0f + cell.marginX, cell.height / 2.0f + cell.marginY),
                                               Utils::Dim<float>(w - 2.0f * cell.marginX, cell.height - 2.0f * cell.marginY),
                                               Utils::String(PANEL_NAME));
        panel->SetColor(cell.colour);
        panel->SetRestColor(cell.colour);
        panel->SetAnchorPoint(Math::Vector2(0.5f, 0.5f));
        if (cell.control) {
            cell.control->setPosition(Math::Vector3(w / 2.0f, cell.height / 2.0f, 0.0f));
            panel->AddControl(cell.control);
        }
        row->AddControl(panel);
        m_CellViews[i] = row;
        m_pScrollView->AddContentControl(row);
    }
    const float h = GetSize().height;
    const float y = PlaceRows();
    if (y > h) {
        m_pScrollView->SetContentSize(Utils::Dim<float>(w, y));
        m_pScrollView->SetContentOffset(Math::Vector2(0.0f, -(y - h)));
    } else {
        m_pScrollView->SetContentSize(Utils::Dim<float>(w, h + 1.0f));
        m_pScrollView->SetContentOffset(Math::Vector2(0.0f, 0.0f));
    }
}

float FuiTableView::PlaceRows()
{
    const float h = GetSize().height;
    float total = 0.0f;
    for (const TableViewCell& cell : m_Cells)
        total += cell.height;
    float y = total < h ? h - total : 0.0f;
    for (size_t i = m_Cells.size(); i-- > 0;) {
        m_CellViews[i]->setPosition(Math::Vector3(0.0f, y, 0.0f));
        y += m_Cells[i].height;
    }
    return y;
}

void FuiTableView::ScrollToCell(u32 nRow)
{
    if (nRow >= m_Cells.size())
        return;
    m_pScrollView->ResetScroll();
    const float h = GetSize().height;
    const float y = PlaceRows();
    Math::Vector2 offset(0.0f, 0.0f);
    if (y > h) {
        const float r = m_CellViews[nRow]->getPosition().y;
        if (r >= h)
            offset.y = h - r;
    }
    m_pScrollView->SetContentOffset(offset);
}

void FuiTableView::SetStyle(const SStyle& style)
{
    if (!SameColour(style.gridColour, m_Style.gridColour))
        for (FuiView* const row : m_CellViews)
            row->SetColor(style.gridColour);
    m_Style = style;
}

FuiView* FuiTableView::PanelOf(u32 nRow) const
{
    if (nRow >= m_CellViews.size())
        return nullptr;
    return dynamic_cast<FuiView*>(m_CellViews[nRow]->GetContentChild(Utils::String(PANEL_NAME)));
}

void FuiTableView::Bounce(FuiView* panel, float fFrom, float fTo) const
{
    ScaleToAnim* const anim = ScaleToAnim::create(Math::Vector3(fFrom), Math::Vector3(fTo), false, BOUNCE_SECONDS);
    anim->setModifier(EASE_BOUNCE_OUT, 0.0f);
    panel->runAnimation(anim);
}

void FuiTableView::OnScrollTouchBegan(const Math::Vector2& position)
{
    m_nPressedRow = NONE;
    for (u32 i = 0; i < m_Cells.size(); ++i) {
        if (m_Cells[i].bNotSelectable)
            continue;
        FuiView* const panel = PanelOf(i);
        if (!panel)
            continue;
        panel->UpdateScreenRect();
        if (panel->GetScreenRect().contains(position.x, position.y)) {
            m_nPressedRow = i;
            break;
        }
    }
    FuiView* const panel = PanelOf(m_nPressedRow);
    if (!panel)
        return;
    if (m_Style.hitEffect == HIT_BOUNCE)
        Bounce(panel, 1.0f, m_Style.bouncePower);
    else if (m_Style.hitEffect == HIT_SELECT_COLOR)
        panel->SetColor(m_Style.selectedColour);
}

void FuiTableView::OnScrollTouchEnded(const Math::Vector2&)
{
    FuiView* const panel = PanelOf(m_nPressedRow);
    if (!panel)
        return;
    if (m_Style.hitEffect == HIT_SELECT_COLOR) {
        // A row kept selected keeps its colour.
        if (!(m_Style.bShowSelected && m_nPressedRow == m_nSelectedRow))
            panel->RestoreColor();
    } else if (m_Style.hitEffect == HIT_BOUNCE) {
        Bounce(panel, m_Style.bouncePower, 1.0f);
    }
}

void FuiTableView::OnScrollClicked(const Math::Vector2&)
{
    FuiView* const panel = PanelOf(m_nPressedRow);
    if (!panel)
        return;
    if (m_Style.bShowSelected) {
        if (FuiView* const previous = PanelOf(m_nSelectedRow))
            previous->RestoreColor();
        m_nSelectedRow = m_nPressedRow;
        panel->SetColor(m_Style.selectedColour);
    } else {
        m_nSelectedRow = m_nPressedRow;
    }
    if (FuiResponder* const responder = GetResponder())
        responder->FireCallback(FuiResponder::CB_ITEM_TAPPED, nullptr, m_nSelectedRow);
}

} // namespace Core
