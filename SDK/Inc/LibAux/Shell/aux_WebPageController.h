#pragma once
// A full-screen controller around one web view, the browsers' common part. It
// owns itself: its creator's reference is the controller's own, given up when
// it closes. Closing stops the load, lets the web view go, takes the page down
// and releases the controller, once only.
#include "LibAux/Shell/aux_ViewController.h"
#include "LibAux/Shell/aux_WebView.h"
#include "Tier0/Math/math_Vector2.h"

namespace Aux {

class WebPageController : public ViewController, protected WebViewDelegate
{
public:
    bool IsClosed() const { return m_bClosed; }
    // Null once closed.
    WebView* GetWebView() const { return m_pWebView; }
    // What the page's close button does. May free the controller: nothing of
    // it is used after the call.
    void Close();

protected:
    WebPageController() = default;
    ~WebPageController() override;

    // The screen as the interface sees it now: in landscape the status bar's
    // long side runs across, so the view frame's sides swap.
    Math::Vector2 OrientedViewSize() const;
    // The web view, at the frame, reporting here and loading the address.
    WebView* LoadPage(const Utils::Rect<float>& frame, const Utils::String& url);
    // Heard by Close while the web view and the controller are still there.
    virtual void OnClosing() {}

private:
    WebView* m_pWebView = nullptr; // one reference until closed
    bool m_bClosed = false;
};

} // namespace Aux
