#pragma once
// One horizontal strip of caller-made items, each in a cell as tall as the
// view, with a selected item. Sliding selects the first item whose centre
// lies at or right of the marker line (callback 11); taps select too
// (callback 9); a long press pulses the item (callback 15).
#include <vector>

#include "Engine/UI/core_FuiScrollingView.h"
#include "Tier0/Utils/util_Point.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

class FuiPickView : public FuiScrollingView
{
public:
    static constexpr u32 NONE = 0xFFFFFFFFu;

    enum Behaviour : u32
    {
        BEHAVIOUR_SLIDE = 0,
        BEHAVIOUR_HIT = 1
    };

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
        u32 behaviour = BEHAVIOUR_SLIDE;
        Utils::Point<float> offset = Utils::Point<float>(0.0f, 0.0f); // first cell and marker line x; cells' y
        u32 itemSize = 0;
        u32 itemInterval = 10;
        u32 blankSize = 0;
        bool bShowSelected = false;
        Math::ColourValue selectColour = Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f);
        u32 hitEffect = HIT_BOUNCE;
        float bouncePower = 0.9f;
    };

    // At (position, 0), showing the items from item 0; one reference for the
    // caller. The controls are handed over.
    static FuiPickView* Create(const Math::Vector2& position, const Utils::Dim<float>& size, const Utils::String& name,
                               const SStyle& style, const std::vector<SItemInfo>& items);
    FuiPickView(const Utils::String& name, const Utils::Dim<float>& size, const SStyle& style);

    void SetItems(const std::vector<SItemInfo>& items, u32 nInitialItem);
    // Selects the item and brings it to the marker line; the selected item
    // or one past the end does nothing.
    void Select(u32 nItem);
    const SStyle& GetStyle() const { return m_Style; }
    void SetStyle(const SStyle& style);

    FuiView* GetCellView(u32 nItem) const { return nItem < m_CellViews.size() ? m_CellViews[nItem] : nullptr; }
    u32 GetItemCount() const { return u32(m_Items.size()); }
    u32 GetSelectedItem() const { return m_nSelectedItem; }
    u32 GetPreviousSelectedItem() const { return m_nPreviousSelected; }
    u32 GetPressedItem() const { return m_nPressedItem; }
    const Utils::String& GetTemplate() const { return m_Template; }
    void SetTemplate(const Utils::String& name) { m_Template = name; }

    void OnResize() override;
    void OnScrollTouchBegan(const Math::Vector2& position) override;
    void OnScrollTouchEnded(const Math::Vector2& position) override;
    void OnScrollClicked(const Math::Vector2& position) override;
    void OnScrolled() override;
    void OnScrollLongPress(const Math::Vector2& position, u32 nValue) override;

protected:
    ~FuiPickView() override;

private:
    float Pitch() const;
    void PlaceCells();
    FuiView* PanelOf(u32 nItem) const;
    void Fire(i32 nId, u32 nParam);

    std::vector<SItemInfo> m_Items;
    std::vector<FuiView*> m_CellViews; // children of the scroll content
    SStyle m_Style;
    u32 m_nSelectedItem = NONE;
    u32 m_nPreviousSelected = NONE;
    u32 m_nPressedItem = NONE;
    Utils::String m_Template;
};

} // namespace Core
