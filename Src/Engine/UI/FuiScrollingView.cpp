#include "Engine/UI/core_FuiScrollingView.h"

#include "Engine/UI/core_FuiScrollView.h"

namespace Core {

FuiScrollingView::FuiScrollingView(const Utils::String& name, const Utils::Dim<float>& size) : FuiView(name, size)
{
    SetFrame(Utils::String(), Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    m_pScrollView = FuiScrollView::CreateInside(this, this);
    FuiScrollingView::OnResize();
}

FuiScrollingView::~FuiScrollingView()
{
    m_pScrollView->SetDelegate(nullptr);
}

void FuiScrollingView::OnResize()
{
    if (m_pScrollView) {
        m_pScrollView->Resize(GetSize());
        m_pScrollView->UpdateScreenRect();
    }
}

} // namespace Core
