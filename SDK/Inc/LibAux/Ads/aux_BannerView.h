#pragma once
// A banner view of the banner networks. No ad server exists on this platform:
// where a real banner would sit on the screen, this view keeps what it is told
// (shown or hidden, its place, its unit, the request it loads) and asks its
// network (Aux::BannerNetworks) for an ad, which answers through the view's
// delegate when the network's script says so.
#include <vector>

#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Aux {

class BannerView;

// Told of the view's ad: arrived, or failed with an error text.
class BannerViewDelegate
{
public:
    virtual ~BannerViewDelegate() = default;
    virtual void OnAdReceived(BannerView* view) = 0;
    virtual void OnAdFailed(BannerView* view, const Utils::String& error) = 0;
};

// What a view asks its network for.
struct BannerAdRequest
{
    bool hasKeywords = false;           // false: the request carries no keyword list
    std::vector<Utils::String> keywords; // targeting words, in order
};

class BannerView : public Utils::RefCount
{
public:
    // Ad sizes a view can be asked to show in.
    enum ContentSize : u32 {
        CONTENT_PORTRAIT = 1,
        CONTENT_LANDSCAPE = 2,
    };

    // One reference for the caller. A self-loading view asks for its ads
    // itself once it is on the root view with a delegate; others load the
    // requests they are given.
    static BannerView* Create(const Utils::String& network, const Math::Vector2& frameSize, bool bSelfLoading);

    const Utils::String& GetNetwork() const { return m_Network; }

    void SetDelegate(BannerViewDelegate* delegate) { m_pDelegate = delegate; }
    BannerViewDelegate* GetDelegate() const { return m_pDelegate; }
    void SetHidden(bool bHidden) { m_bHidden = bHidden; }
    bool IsHidden() const { return m_bHidden; }
    // A subview of the root view controller's view.
    void AddToRootView();
    void RemoveFromSuperview() { m_bInRootView = false; }
    bool IsInRootView() const { return m_bInRootView; }
    // The controller that presents what a tap on the ad opens (not owned).
    void SetPresenter(void* controller) { m_pPresenter = controller; }
    void* GetPresenter() const { return m_pPresenter; }

    // Screen points of the platform view, origin top-left; rotation in radians.
    void SetRotation(float fRadians) { m_fRotation = fRadians; }
    float GetRotation() const { return m_fRotation; }
    void SetCenter(const Math::Vector2& centre) { m_Centre = centre; }
    const Math::Vector2& GetCenter() const { return m_Centre; }
    void SetFrame(const Math::Vector2& origin, const Math::Vector2& size);
    const Math::Vector2& GetFrameOrigin() const { return m_FrameOrigin; }
    const Math::Vector2& GetFrameSize() const { return m_FrameSize; }

    void SetAdUnitId(const Utils::String& id) { m_AdUnitId = id; }
    const Utils::String& GetAdUnitId() const { return m_AdUnitId; }
    // ContentSize bits the view may show, and the one it shows now.
    void SetRequiredContentSizes(u32 sizes) { m_nRequiredSizes = sizes; }
    u32 GetRequiredContentSizes() const { return m_nRequiredSizes; }
    void SetContentSize(ContentSize size) { m_nContentSize = size; }
    ContentSize GetContentSize() const { return m_nContentSize; }

    // Asks the network for an ad with the request.
    void LoadRequest(const BannerAdRequest& request);
    // The last request given to LoadRequest.
    const BannerAdRequest& GetRequest() const { return m_Request; }

protected:
    BannerView(const Utils::String& network, const Math::Vector2& frameSize, bool bSelfLoading);
    // A request still waiting is forgotten.
    ~BannerView() override;

private:
    Utils::String m_Network;
    BannerViewDelegate* m_pDelegate = nullptr; // not owned
    bool m_bSelfLoading;
    bool m_bHidden = false;
    bool m_bInRootView = false;
    void* m_pPresenter = nullptr;
    float m_fRotation = 0.0f;
    Math::Vector2 m_Centre;
    Math::Vector2 m_FrameOrigin;
    Math::Vector2 m_FrameSize;
    Utils::String m_AdUnitId;
    u32 m_nRequiredSizes = 0;
    ContentSize m_nContentSize = CONTENT_PORTRAIT;
    BannerAdRequest m_Request;
};

} // namespace Aux
