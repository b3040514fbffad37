#pragma once
// Caller-made controls of one common size in a grid: rows of a fixed number
// of items scrolling vertically, or columns scrolling horizontally. Each item
// sits centred in a cell; a tapped item is reported with callback 9.
#include <vector>

#include "Engine/UI/core_FuiScrollingView.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

class FuiItemListView : public FuiScrollingView
{
public:
    static constexpr u32 NONE = 0xFFFFFFFFu;

    enum HitEffect : u32
    {
        HIT_NONE = 0,
        HIT_SELECT_COLOR = 1,
        HIT_BOUNCE = 2
    };

    struct SItemInfo
    {
        FuiControl* control = nullptr; // handed over to the item's cell
        Utils::String text;            // for the caller
    };

    struct SStyle
    {
        Utils::Dim<int> itemSize = Utils::Dim<int>(10, 10);
        bool bAlignVertical = false;
        u32 itemsPerGroup = 1; // 0 counts as 1
        Utils::Dim<int> itemInterval = Utils::Dim<int>(0, 0);
        Math::ColourValue selectColour = Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f);
        bool bShowSelected = false;
        u32 hitEffect = HIT_BOUNCE;
        float bouncePower = 0.9f;
    };

    // At (position, 0); one reference for the caller. The controls are handed over.
    static FuiItemListView* Create(const Math::Vector2& position, const Utils::Dim<float>& size,
                                   const Utils::String& name, const SStyle& style, const std::vector<SItemInfo>& items);
    FuiItemListView(const Utils::String& name, const Utils::Dim<float>& size, const SStyle& style);

    void SetItems(const std::vector<SItemInfo>& items);
    const SStyle& GetStyle() const { return m_Style; }
    void SetStyle(const SStyle& style);

    FuiView* GetCellView(u32 nItem) const { return nItem < m_CellViews.size() ? m_CellViews[nItem] : nullptr; }
    u32 GetItemCount() const { return u32(m_Items.size()); }
    u32 GetSelectedItem() const { return m_nSelectedItem; }
    u32 GetPressedItem() const { return m_nPressedItem; }
    const Utils::String& GetTemplate() const { return m_Template; }
    void SetTemplate(const Utils::String& name) { m_Template = name; }

    void OnScrollTouchBegan(const Math::Vector2& position) override;
    void OnScrollTouchEnded(const Math::Vector2& position) override;
    void OnScrollClicked(const Math::Vector2& position) override;
    void OnScrollLongPress(const Math::Vector2& position, u32 nValue) override;

protected:
    ~FuiItemListView() override;

private:
    void LayOut();
    FuiView* PanelOf(u32 nItem) const;
    void Bounce(FuiView* panel, float fFrom, float fTo) const;

    std::vector<FuiView*> m_CellViews;      // children of the scroll content
    std::vector<SItemInfo> m_Items;
    SStyle m_Style;
    u32 m_nSelectedItem = NONE;
    u32 m_nPressedItem = NONE;
    Utils::String m_Template;
};

} // namespace Core
