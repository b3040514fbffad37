#pragma once
// A horizontal row of equally wide pages shown one at a time through the
// view's clipped rectangle. A swipe past the thresholds moves to the next or
// previous page; on release the row slides to the chosen page in a short
// tween. A row of dots under the pages lights the current one. A tap reports
// the current page (callback 9), every page change reports the new one
// (callback 10). Pages are counted from 1 inside, indexes from 0 outside.
#include <vector>

#include "Engine/UI/core_FuiView.h"
#include "Tier0/Utils/util_Point.h"
#include "Tier0/Utils/util_String.h"

namespace Base {
struct EventArgs;
} // namespace Base

namespace Core {

class Entity2D;

class FuiPageView : public FuiView
{
public:
    static const char* const DOT_IMAGE; // "core/dot.tex"
    static constexpr float DOT_SPACING = 16.0f;
    static constexpr float DOT_SCALE = 0.3f;

    struct SItemInfo
    {
        Node* node = nullptr; // one reference goes to the item's page
        Utils::String text;   // for the caller; never read here
    };

    struct SParams
    {
        float itemSize = 100.0f;          // width of one page; pages are as high as the view
        float lengthToSlide = 10.0f;      // horizontal finger travel before the row follows it
        float lengthToChangePage = 20.0f; // travel since the row began to follow beyond which release changes page
        Utils::Point<float> offset = Utils::Point<float>(10.0f, 0.0f); // the row's place on the first page
        bool bShowIndicator = true;       // the dots are visible
        float indicatorY = 16.0f;         // y of the dots inside the view
        float slideDuration = 0.3f;       // seconds of the slide to a page
        bool bBounced = true;             // the row may be dragged past the first and the last page
    };

    // At (position, 0) with the items; one reference for the caller.
    static FuiPageView* Create(const Math::Vector2& position, const Utils::Dim<float>& size,
                               const Utils::String& name, const SParams& params,
                               const std::vector<SItemInfo>& items);
    FuiPageView(const Utils::String& name, const Utils::Dim<float>& size, const SParams& params);

    // Rebuilds pages and dots; the first page becomes current, the page
    // limits are lifted. No callback.
    void SetItems(const std::vector<SItemInfo>& items);
    const std::vector<SItemInfo>& GetItems() const { return m_Items; }
    // Jumps without a slide to the page of that index (from 0), stopping a
    // slide under way. An index without a page is refused with a logged line.
    void SetCurrentPage(i32 nIndex);
    // The current page's index, from 0.
    i32 GetCurrentPageIndex() const { return m_nCurrentPage - 1; }
    // Re-lays the pages out at the new width and puts the row on the first
    // page's place; the current page and the dots stay.
    void SetParams(const SParams& params);
    const SParams& GetParams() const { return m_Params; }
    // Removes and releases every page and dot; the row back at the origin.
    void ClearPages();
    // Slides to the page (from 1); a page the view does not have is refused
    // (with no items, page 1 slides back to the offset).
    void SlideToPage(i32 nPage);
    bool IsSliding() const;

    FuiView* GetContentView() const { return m_pContentView; }
    Node* GetIndicator() const { return m_pIndicator; }
    // The page of that index (from 0), or null.
    FuiView* GetPage(u32 nIndex) const;
    // The dot of that index (from 0), or null.
    Node* GetDot(u32 nIndex) const;
    const Utils::String& GetTemplate() const { return m_Template; }
    void SetTemplate(const Utils::String& name) { m_Template = name; }

    bool OnTouchBegan(MouseEventArgs* args) override;
    bool OnTouchEnded(MouseEventArgs* args, bool bClick, bool bInside) override;
    void OnTouchMoved(MouseEventArgs* args, u32 nMoveState) override;

    // Lowest and highest index (from 0) a swipe may reach; -1 is no limit.
    i32 m_nMinPage = -1;
    i32 m_nMaxPage = -1;

protected:
    ~FuiPageView() override;

private:
    u32 PageCount() const { return u32(m_Items.size()); }
    // Where the row rests with that page (from 1) current.
    Math::Vector3 RestingPlace(i32 nPage) const;
    // Stops a slide under way and puts the row at the current page's place.
    void CutSlide();
    void StopSlide();
    void LightDot(u32 nIndex);
    Entity2D* DotSprite(u32 nIndex) const;
    void Fire(i32 nId, Base::EventArgs* args, u32 nParam);

    FuiView* m_pContentView = nullptr; // owned through the child list
    Node* m_pIndicator = nullptr;      // owned through the child list
    std::vector<SItemInfo> m_Items;
    SParams m_Params;
    bool m_bMoved = false;
    i32 m_nCurrentPage = 1;
    float m_fStartX = 0.0f;
    u32 m_nSliding = 0;
    bool m_bTouching = false;
    Utils::String m_Template;
};

} // namespace Core
