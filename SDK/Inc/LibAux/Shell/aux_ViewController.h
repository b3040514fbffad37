#pragma once
// A screen of the platform layer that can present another one modally above
// itself, as the root view controller of the global pointer table does for
// the in-app browsers and the store page. No window system draws these on
// this platform (their pages go to the desktop's browser, aux_PageHost.h): a
// controller keeps what it is told (its view's frame and look, what it
// presents and how), and tests read that back.
//
// Presenting holds a reference to the presented controller until it is
// dismissed, so a controller that owns itself (a browser) lives while shown
// even after it has dropped its own reference. Main thread only.
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Utils/util_Rect.h"
#include "Tier0/Utils/util_RefCount.h"

namespace Aux {

class ViewController : public Utils::RefCount
{
public:
    // How a presented controller covers its presenter.
    enum ModalPresentationStyle : u32 {
        PRESENTATION_FULL_SCREEN = 0,
        PRESENTATION_PAGE_SHEET = 1,
        PRESENTATION_FORM_SHEET = 2,
        PRESENTATION_CURRENT_CONTEXT = 3, // the presenter stays visible under a see-through page
    };

    // A plain controller holding one reference for the caller, its view the
    // screen in points (see DefaultViewFrame).
    static ViewController* Create();
    // The screen in points as a portrait view sees it: the short side across,
    // the long side down. Landscape layouts swap the two themselves.
    static Utils::Rect<float> DefaultViewFrame();

    // Shows the controller above this one and takes a reference to it. False
    // (logged) for null, for this controller itself, for one presented already,
    // or while this one presents another.
    bool PresentModal(ViewController* controller, bool bAnimated);
    // Taken down by its presenter, whose reference goes (the controller may be
    // freed before this returns). Nothing when it is not presented.
    void Dismiss(bool bAnimated);
    ViewController* GetPresentedController() const { return m_pPresented; }
    ViewController* GetPresentingController() const { return m_pPresenter; }
    bool IsPresented() const { return m_pPresenter != nullptr; }

    // Read by PresentModal's caller's platform; kept as set.
    void SetModalPresentationStyle(u32 style) { m_nPresentationStyle = style; }
    u32 GetModalPresentationStyle() const { return m_nPresentationStyle; }

    // Whether the interface may turn to the orientation (1 to 4): only to one
    // the information dictionary's "UISupportedInterfaceOrientations" lists.
    bool ShouldAutorotateToInterfaceOrientation(u32 orientation) const;

    const Utils::Rect<float>& GetViewFrame() const { return m_ViewFrame; }
    void SetViewFrame(const Utils::Rect<float>& frame) { m_ViewFrame = frame; }
    const Math::ColourValue& GetViewBackground() const { return m_ViewBackground; }
    void SetViewBackground(const Math::ColourValue& colour) { m_ViewBackground = colour; }
    bool IsViewOpaque() const { return m_bViewOpaque; }
    void SetViewOpaque(bool bOpaque) { m_bViewOpaque = bOpaque; }

protected:
    ViewController();
    // A controller that goes while presenting lets go of what it presents.
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

private:
    ViewController* m_pPresented = nullptr; // one reference while shown
    ViewController* m_pPresenter = nullptr; // not owned
    u32 m_nPresentationStyle = PRESENTATION_FULL_SCREEN;
    Utils::Rect<float> m_ViewFrame;
    Math::ColourValue m_ViewBackground = Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f);
    bool m_bViewOpaque = true;
};

// The root view controller of the global pointer table: the application
// shell stores a ViewController there. Null while none is set.
ViewController* GetRootViewController();

} // namespace Aux
