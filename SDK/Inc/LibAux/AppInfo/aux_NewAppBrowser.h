#pragma once
// The cross-promotion page: a full-screen, see-through web page with a close
// button, which a loaded application-information answer opens by chance. It
// owns itself: it shows itself over the root view controller once its page
// has loaded, and gives up its own reference when the close button is
// pressed or when its page fails before it was shown. Shown once and released
// once, however often its page reports a finished load; a failure of a later
// navigation while shown is logged and leaves the page up. The page host
// loads it (aux_PageHost.h): the desktop's shows the address in the
// desktop's browser, and the page then closes at once.
//
// Links the user taps leave the page for the system's browser when they are
// http or https addresses; mail links are logged and opened nowhere.
#include "LibAux/Shell/aux_WebPageController.h"

namespace Aux {

class NewAppBrowser : public WebPageController
{
public:
    static const float CLOSE_BUTTON_SIZE;       // 48 points square
    static const char* const CLOSE_IMAGE;       // "core.bundle/close.png"
    static const char* const CLOSE_IMAGE_SCALED; // "core.bundle/close@2x.png", for screens of scale above 1

    // Starts loading the page, not shown yet, and hands it to the page host;
    // the close button's top-left corner at the point given. Empty (logged)
    // for an address other than http or https, or without a root view
    // controller to show the page on. The answer is a reference for the
    // caller, who may watch the page through it; the browser holds its own
    // while it is open.
    static Utils::RefPtr<NewAppBrowser> Open(const Utils::String& url, const Math::Vector2& closeButtonOrigin);

    // The close button: the load stops, the web view goes, the page is taken
    // down and the browser gives up its own reference. Once only.
    void Back() { Close(); }

    bool IsShown() const { return m_bShown; }
    const Utils::Rect<float>& GetCloseButtonFrame() const { return m_CloseButtonFrame; }
    const Utils::String& GetCloseButtonImage() const { return m_CloseButtonImage; }

private:
    NewAppBrowser(const Utils::String& url, const Math::Vector2& closeButtonOrigin);
    ~NewAppBrowser() override = default;

    bool ShouldStartLoad(WebView* view, const Utils::String& url, u32 navigationType) override;
    void OnFinishLoad(WebView* view) override;
    void OnFailLoad(WebView* view, const Utils::String& error) override;
    Utils::Rect<float> m_CloseButtonFrame;
    Utils::String m_CloseButtonImage;
    bool m_bShown = false;
};

} // namespace Aux
