#include "LibAux/Shell/aux_WebBrowser.h"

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
    const Math::Vector2 size = OrientedViewSize();
    const float width = size.x;
    const float height = size.y;

    m_ToolbarFrame = Utils::Rect<float>(0.0f, 0.0f, width, TOOLBAR_HEIGHT);

    LoadPage(Utils::Rect<float>(0.0f, TOOLBAR_HEIGHT, width, height - TOOLBAR_HEIGHT), url)->SetHidden(true);

    m_IndicatorCentre = Math::Vector2(width * 0.5f, height * 0.5f);
    m_bIndicatorSpinning = true;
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

void WebBrowser::OnClosing()
{
    m_bIndicatorSpinning = false;
    m_bIndicatorHidden = true;
}

} // namespace Aux
