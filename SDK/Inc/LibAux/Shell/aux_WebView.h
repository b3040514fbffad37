#pragma once
// A web page view of the platform layer. There is no browser engine here:
// the view keeps what it is told (its frame and look, the address it loads)
// and what happens to a page is up to the page host (aux_PageHost.h): the
// desktop's hands the address to the desktop's browser and finishes the load,
// a script (a test) finishes or fails it or follows a link inside the page.
//
// The delegate hears the page's progress, and is asked before every
// navigation whether the view may load it. Main thread only.
#include <vector>

#include "Tier0/Utils/util_Rect.h"
#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Aux {

class WebView;

class WebViewDelegate
{
public:
    // True: the view loads the address itself.
    virtual bool ShouldStartLoad(WebView* view, const Utils::String& url, u32 navigationType);
    virtual void OnStartLoad(WebView* view);
    virtual void OnFinishLoad(WebView* view);
    virtual void OnFailLoad(WebView* view, const Utils::String& error);

protected:
    ~WebViewDelegate() = default;
};

class WebView : public Utils::RefCount
{
public:
    // What set a navigation off, by its platform codes.
    enum NavigationType : u32 {
        NAVIGATION_LINK_CLICKED = 0,
        NAVIGATION_FORM_SUBMITTED = 1,
        NAVIGATION_BACK_FORWARD = 2,
        NAVIGATION_RELOAD = 3,
        NAVIGATION_FORM_RESUBMITTED = 4,
        NAVIGATION_OTHER = 5, // a load the program asked for, a redirect
    };

    // One reference for the caller.
    static WebView* Create(const Utils::Rect<float>& frame);
    // Every view alive, oldest first: where a script finds the page to answer.
    static const std::vector<WebView*>& GetLiveViews();

    // Not owned; null: none.
    void SetDelegate(WebViewDelegate* delegate) { m_pDelegate = delegate; }
    WebViewDelegate* GetDelegate() const { return m_pDelegate; }

    // A navigation of kind NAVIGATION_OTHER to the address.
    void LoadRequest(const Utils::String& url);
    // The page stops loading; the delegate hears nothing more of it.
    void StopLoading() { m_bLoading = false; }
    bool IsLoading() const { return m_bLoading; }
    // The address loading or shown; empty before the first load.
    const Utils::String& GetURL() const { return m_URL; }

    const Utils::Rect<float>& GetFrame() const { return m_Frame; }
    bool IsHidden() const { return m_bHidden; }
    void SetHidden(bool bHidden) { m_bHidden = bHidden; }
    bool IsOpaque() const { return m_bOpaque; }
    void SetOpaque(bool bOpaque) { m_bOpaque = bOpaque; }
    // A clear background shows what lies under the page.
    bool HasClearBackground() const { return m_bClearBackground; }
    void SetClearBackground(bool bClear) { m_bClearBackground = bClear; }
    // The page's own scrolling.
    bool IsScrollEnabled() const { return m_bScrollEnabled; }
    void SetScrollEnabled(bool bEnabled) { m_bScrollEnabled = bEnabled; }

    // ---- what a page does (the script's side) -------------------------------
    // The delegate decides (see WebViewDelegate::ShouldStartLoad); true when
    // the view then loads the address.
    bool Navigate(const Utils::String& url, NavigationType type);
    // A link the user tapped: a navigation of kind NAVIGATION_LINK_CLICKED.
    bool TapLink(const Utils::String& url) { return Navigate(url, NAVIGATION_LINK_CLICKED); }
    // The page loading now has finished, or failed with the error text; the
    // delegate hears it. False, and nothing heard, when no page is loading.
    bool FinishLoad();
    bool FailLoad(const Utils::String& error);

protected:
    explicit WebView(const Utils::Rect<float>& frame);
    ~WebView() override;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

private:
    // The load ended and the delegate told through the call; the view held
    // meanwhile, since the delegate may release it. False when none was loading.
    template <class Tell> bool EndLoad(Tell tell);

    WebViewDelegate* m_pDelegate = nullptr;
    Utils::Rect<float> m_Frame;
    Utils::String m_URL;
    bool m_bLoading = false;
    bool m_bHidden = false;
    bool m_bOpaque = true;
    bool m_bClearBackground = false;
    bool m_bScrollEnabled = true;
};

} // namespace Aux
