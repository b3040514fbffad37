#include "LibAux/Ads/aux_BannerView.h"

#include "LibAux/Ads/aux_BannerNetworks.h"

namespace Aux {

BannerView* BannerView::Create(const Utils::String& network, const Math::Vector2& frameSize, bool bSelfLoading)
{
    return new BannerView(network, frameSize, bSelfLoading);
}

BannerView::BannerView(const Utils::String& network, const Math::Vector2& frameSize, bool bSelfLoading)
    : m_Network(network), m_bSelfLoading(bSelfLoading), m_FrameSize(frameSize)
{
}

BannerView::~BannerView()
{
    BannerNetworks::getInstance()->Forget(this);
}

void BannerView::AddToRootView()
{
    m_bInRootView = true;
    if (m_bSelfLoading && m_pDelegate)
        BannerNetworks::getInstance()->Request(this);
}

void BannerView::SetFrame(const Math::Vector2& origin, const Math::Vector2& size)
{
    m_FrameOrigin = origin;
    m_FrameSize = size;
}

void BannerView::LoadRequest(const BannerAdRequest& request)
{
    m_Request = request;
    BannerNetworks::getInstance()->Request(this);
}

} // namespace Aux
