#pragma once
// A view whose content lies in a scroll view made inside it, of the view's own
// size, that reports its touches and motion back to the view: the shell the
// table, item-list and pick views share.
#include "Engine/UI/core_FuiScrollViewDelegate.h"
#include "Engine/UI/core_FuiView.h"

namespace Core {

class FuiScrollView;

class FuiScrollingView : public FuiView, public FuiScrollViewDelegate
{
public:
    FuiScrollView* GetScrollView() const { return m_pScrollView; }
    // The scroll view takes the view's size.
    void OnResize() override;

protected:
    FuiScrollingView(const Utils::String& name, const Utils::Dim<float>& size);
    // The scroll view goes with the children; it must not call back meanwhile.
    ~FuiScrollingView() override;

    FuiScrollView* m_pScrollView = nullptr; // owned through the child list
};

} // namespace Core
