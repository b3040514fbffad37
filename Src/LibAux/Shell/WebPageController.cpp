#include "LibAux/Shell/aux_WebPageController.h"

#include "LibAux/Platform/aux_InterfaceOrientation.h"

namespace Aux {

WebPageController::~WebPageController()
{
    // Only a page that never closed still has its view (freed with the program).
    if (m_pWebView) {
        m_pWebView->SetDelegate(nullptr);
        Utils::SafeRelease(m_pWebView);
    }
}

Math::Vector2 WebPageController::OrientedViewSize() const
{
    const Utils::Rect<float>& frame = GetViewFrame();
    if (IsLandscape(StatusBarOrientation()))
        return Math::Vector2(frame.height, frame.width);
    return Math::Vector2(frame.width, frame.height);
}

WebView* WebPageController::LoadPage(const Utils::Rect<float>& frame, const Utils::String& url)
{
    m_pWebView = WebView::Create(frame);
    m_pWebView->SetDelegate(this);
    m_pWebView->LoadRequest(url);
    return m_pWebView;
}

void WebPageController::Close()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    OnClosing();
    m_pWebView->StopLoading();
    m_pWebView->SetDelegate(nullptr);
    Utils::SafeRelease(m_pWebView);
    // Both last: the controller may be gone after its own release.
    Dismiss(true);
    Release();
}

} // namespace Aux
