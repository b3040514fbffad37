#include "LibAux/Shell/aux_WebView.h"

#include <algorithm>

namespace Aux {

namespace {

std::vector<WebView*>& LiveViews()
{
    static std::vector<WebView*> s_Views;
    return s_Views;
}

} // namespace

bool WebViewDelegate::ShouldStartLoad(WebView*, const Utils::String&, u32)
{
    return true;
}

void WebViewDelegate::OnStartLoad(WebView*) {}
void WebViewDelegate::OnFinishLoad(WebView*) {}
void WebViewDelegate::OnFailLoad(WebView*, const Utils::String&) {}

WebView* WebView::Create(const Utils::Rect<float>& frame)
{
    return new WebView(frame);
}

const std::vector<WebView*>& WebView::GetLiveViews()
{
    return LiveViews();
}

WebView::WebView(const Utils::Rect<float>& frame) : m_Frame(frame)
{
    LiveViews().push_back(this);
}

WebView::~WebView()
{
    std::vector<WebView*>& views = LiveViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

void WebView::LoadRequest(const Utils::String& url)
{
    Navigate(url, NAVIGATION_OTHER);
}

bool WebView::Navigate(const Utils::String& url, NavigationType type)
{
    // The delegate may let go of the view from inside its answers.
    AddRef();
    const Utils::RefPtr<WebView> hold(this);
    if (m_pDelegate && !m_pDelegate->ShouldStartLoad(this, url, type))
        return false;
    m_URL = url;
    m_bLoading = true;
    if (m_pDelegate)
        m_pDelegate->OnStartLoad(this);
    return true;
}

template <class Tell> bool WebView::EndLoad(Tell tell)
{
    if (!m_bLoading)
        return false;
    AddRef();
    const Utils::RefPtr<WebView> hold(this);
    m_bLoading = false;
    if (m_pDelegate)
        tell(m_pDelegate);
    return true;
}

bool WebView::FinishLoad()
{
    return EndLoad([this](WebViewDelegate* delegate) { delegate->OnFinishLoad(this); });
}

bool WebView::FailLoad(const Utils::String& error)
{
    return EndLoad([this, &error](WebViewDelegate* delegate) { delegate->OnFailLoad(this, error); });
}

} // namespace Aux
