#include "LibAux/Shell/aux_WebBrowser.h"

#include "LibAux/Platform/aux_InterfaceOrientation.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

const Math::ColourValue DARK_GREY(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f, 1.0f);

} // namespace

const float WebBrowser::TOOLBAR_HEIGHT = 44.0f;

WebBrowser* WebBrowser::Create(const Utils::String& url)
{
    return new WebBrowser(url);
}

WebBrowser::WebBrowser(const Utils::String& url)
{
    SetViewBackground(DARK_GREY);
    const Utils::Rect<float>& frame = GetViewFrame();
    const bool bLandscape = IsLandscape(StatusBarOrientation());
    const float width = bLandscape ? frame.height : frame.width;
    const float height = bLandscape ? frame.width : frame.height;

    m_ToolbarFrame = Utils::Rect<float>(0.0f, 0.0f, width, TOOLBAR_HEIGHT);

    m_pWebView = WebView::Create(Utils::Rect<float>(0.0f, TOOLBAR_HEIGHT, width, height - TOOLBAR_HEIGHT));
    m_pWebView->SetDelegate(this);
    m_pWebView->LoadRequest(url);
    m_pWebView->SetHidden(true);

    m_IndicatorCentre = Math::Vector2(width * 0.5f, height * 0.5f);
    m_bIndicatorSpinning = true;
}

WebBrowser::~WebBrowser()
{
    // Only a browser that never closed still has its view (freed with the program).
    if (m_pWebView) {
        m_pWebView->SetDelegate(nullptr);
        Utils::SafeRelease(m_pWebView);
    }
}

void WebBrowser::OnFinishLoad(WebView* view)
{
    m_bIndicatorHidden = true;
    m_bIndicatorSpinning = false;
    view->SetHidden(false);
}

void WebBrowser::OnFailLoad(WebView* view, const Utils::String& error)
{
    m_bIndicatorSpinning = false;
    Utils::Log("WebBrowser: the page [%s] did not load (%s); the browser closes.", view->GetURL().c_str(),
               error.c_str());
    Close();
}

void WebBrowser::Back()
{
    Close();
}

void WebBrowser::Close()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    m_pWebView->StopLoading();
    m_pWebView->SetDelegate(nullptr);
    Utils::SafeRelease(m_pWebView);
    m_bIndicatorSpinning = false;
    m_bIndicatorHidden = true;
    // Both last: the browser may be gone after its own release.
    Dismiss(true);
    Release();
}

} // namespace Aux
