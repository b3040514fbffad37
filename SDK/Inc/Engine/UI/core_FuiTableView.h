#pragma once
// A vertical list of rows of their own heights, stacked from the top in an
// inner scroll view. The caller makes one control per row; each sits in a row
// view with a coloured inner panel. A tapped row is reported with callback 9.
#include <vector>

#include "Engine/UI/core_FuiScrollingView.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

// One row of a table view, filled by the caller and copied by the table
// (FuiTableView::TableViewCell). At namespace level so that object templates
// can fill one without seeing the table view.
struct FuiTableViewCell
{
    float height = 0.0f;
    Math::ColourValue colour;         // the inner panel's colour and rest colour
    FuiControl* control = nullptr;    // handed over to the row's panel
    bool bNotSelectable = false;
    float marginX = 0.0f;
    float marginY = 0.0f;
    Utils::String text;               // for the caller
    u32 value = 0;                    // for the caller
};

class FuiTableView : public FuiScrollingView
{
public:
    static constexpr u32 NONE = 0xFFFFFFFFu;

    enum HitEffect : u32
    {
        HIT_NONE = 0,
        HIT_SELECT_COLOR = 1,
        HIT_BOUNCE = 2
    };

    // One row, filled by the caller and copied by the table.
    typedef FuiTableViewCell TableViewCell;

    struct SStyle
    {
        Math::ColourValue gridColour = Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f);
        Math::ColourValue selectedColour = Math::ColourValue(0.0f, 0.0f, 1.0f, 1.0f);
        u32 hitEffect = HIT_BOUNCE;
        bool bShowSelected = false;
        float bouncePower = 0.9f;
    };

    // At (position, 1); one reference for the caller. The rows' controls are
    // handed over.
    static FuiTableView* Create(const Math::Vector2& position, const Utils::Dim<float>& size, const Utils::String& name,
                                const SStyle& style, const std::vector<TableViewCell>& cells);
    FuiTableView(const Utils::String& name, const Utils::Dim<float>& size);

    void SetCells(const std::vector<TableViewCell>& cells);
    // The row's lower edge on the table's upper edge, or the list's end.
    void ScrollToCell(u32 nRow);
    const SStyle& GetStyle() const { return m_Style; }
    void SetStyle(const SStyle& style);

    FuiView* GetCellView(u32 nRow) const { return nRow < m_CellViews.size() ? m_CellViews[nRow] : nullptr; }
    u32 GetSelectedRow() const { return m_nSelectedRow; }
    u32 GetPressedRow() const { return m_nPressedRow; }
    const Utils::String& GetTemplate() const { return m_Template; }
    void SetTemplate(const Utils::String& name) { m_Template = name; }

    void OnScrollTouchBegan(const Math::Vector2& position) override;
    void OnScrollTouchEnded(const Math::Vector2& position) override;
    void OnScrollClicked(const Math::Vector2& position) override;

    std::vector<TableViewCell> m_Cells; // callers read rows and their controls here

protected:
    ~FuiTableView() override;

private:
    // Places the rows from the top; the y past the first row.
    float PlaceRows();
    FuiView* PanelOf(u32 nRow) const;
    void Bounce(FuiView* panel, float fFrom, float fTo) const;

    std::vector<FuiView*> m_CellViews;      // children of the scroll content
    u32 m_nSelectedRow = NONE;
    u32 m_nPressedRow = NONE;
    Utils::String m_Template;
    SStyle m_Style;
};

} // namespace Core
