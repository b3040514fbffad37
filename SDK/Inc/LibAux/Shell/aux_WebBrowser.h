#pragma once
// The in-application web page viewer: a full-screen controller with a
// toolbar holding a Done button, a web view loading one address, and an
// activity indicator spinning until the page has loaded. It owns itself:
// Create's reference is the browser's own, given up when it closes (Done,
// or a page that fails to load). Opened through WebBrowserHelper::Open.
#include "LibAux/Shell/aux_WebPageController.h"

namespace Aux {

class WebBrowser : public WebPageController
{
public:
    static const float TOOLBAR_HEIGHT; // 44 points

    // A browser loading the address, not shown yet: a dark grey view, the
    // toolbar across the top, the web view below it hidden until its page has
    // loaded, the indicator spinning in the middle. In landscape the status
    // bar's long side runs across, so the view's sides swap.
    static WebBrowser* Create(const Utils::String& url);

    // The Done button: the load stops, the web view and the indicator go, the
    // browser is taken down and gives up its own reference. Once only.
    void Back() { Close(); }

    const Utils::Rect<float>& GetToolbarFrame() const { return m_ToolbarFrame; }
    const Math::Vector2& GetIndicatorCentre() const { return m_IndicatorCentre; }
    bool IsIndicatorSpinning() const { return m_bIndicatorSpinning; }
    bool IsIndicatorHidden() const { return m_bIndicatorHidden; }

private:
    explicit WebBrowser(const Utils::String& url);
    ~WebBrowser() override = default;

    // Every finished load (links followed inside the page too) shows the page.
    void OnFinishLoad(WebView* view) override;
    // The page cannot be shown: the indicator stops and the browser closes.
    void OnFailLoad(WebView* view, const Utils::String& error) override;
    void OnClosing() override;

    Utils::Rect<float> m_ToolbarFrame;
    Math::Vector2 m_IndicatorCentre;
    bool m_bIndicatorSpinning = false;
    bool m_bIndicatorHidden = false;
};

} // namespace Aux
