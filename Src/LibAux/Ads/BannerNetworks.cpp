#include "LibAux/Ads/aux_BannerNetworks.h"

#include <algorithm>

#include "LibAux/Ads/aux_BannerView.h"

namespace Aux {

namespace {

const char* const NO_FILL = "No fill";

} // namespace

BannerNetworks* BannerNetworks::getInstance()
{
    // Never destroyed: adapters destroyed at exit still release their views,
    // which leave the networks as they go.
    static BannerNetworks* const s_pNetworks = new BannerNetworks();
    return s_pNetworks;
}

void BannerNetworks::SetOutcome(const Utils::String& network, Outcome outcome)
{
    m_Outcomes[network] = outcome;
}

BannerNetworks::Outcome BannerNetworks::OutcomeOf(const Utils::String& network) const
{
    const std::map<Utils::String, Outcome>::const_iterator it = m_Outcomes.find(network);
    return it == m_Outcomes.end() ? OUTCOME_WAIT : it->second;
}

u32 BannerNetworks::AnswerWaiting()
{
    // An answer can make new requests and drop views; each round looks again
    // for the oldest request that was waiting when the call began.
    const u64 nEnd = m_nNextSerial;
    u32 nAnswered = 0;
    for (;;) {
        const auto next = std::find_if(m_Waiting.begin(), m_Waiting.end(), [this, nEnd](const WaitingRequest& request) {
            return request.serial < nEnd && OutcomeOf(request.view->GetNetwork()) != OUTCOME_WAIT;
        });
        if (next == m_Waiting.end())
            return nAnswered;
        BannerView* const view = next->view;
        m_Waiting.erase(next);
        Answer(view, OutcomeOf(view->GetNetwork()), Utils::String(NO_FILL));
        ++nAnswered;
    }
}

bool BannerNetworks::Fill(BannerView* view)
{
    if (!view)
        return false;
    TakeRequest(view);
    return Answer(view, OUTCOME_FILL, Utils::String());
}

bool BannerNetworks::Fail(BannerView* view, const Utils::String& error)
{
    if (!view)
        return false;
    TakeRequest(view);
    return Answer(view, OUTCOME_FAIL, error);
}

bool BannerNetworks::Answer(BannerView* view, Outcome outcome, const Utils::String& error)
{
    BannerViewDelegate* const delegate = view->GetDelegate();
    if (!delegate)
        return false; // the view was let go of; nobody listens
    // The delegate may release the view (a failure rotates to the next network).
    view->AddRef();
    if (outcome == OUTCOME_FILL)
        delegate->OnAdReceived(view);
    else
        delegate->OnAdFailed(view, error);
    view->Release();
    return true;
}

u32 BannerNetworks::GetRequestCount(const Utils::String& network) const
{
    const std::map<Utils::String, u32>::const_iterator it = m_RequestCounts.find(network);
    return it == m_RequestCounts.end() ? 0 : it->second;
}

BannerView* BannerNetworks::GetWaiting(const Utils::String& network) const
{
    for (auto it = m_Waiting.rbegin(); it != m_Waiting.rend(); ++it)
        if (it->view->GetNetwork() == network)
            return it->view;
    return nullptr;
}

void BannerNetworks::Reset()
{
    m_Outcomes.clear();
    m_RequestCounts.clear();
    m_Waiting.clear();
}

void BannerNetworks::Request(BannerView* view)
{
    if (!view)
        return;
    // A view asking again replaces its earlier request.
    TakeRequest(view);
    m_Waiting.push_back(WaitingRequest{view, m_nNextSerial++});
    ++m_RequestCounts[view->GetNetwork()];
}

void BannerNetworks::Forget(BannerView* view)
{
    TakeRequest(view);
}

bool BannerNetworks::TakeRequest(BannerView* view)
{
    const auto it = std::find_if(m_Waiting.begin(), m_Waiting.end(),
                                 [view](const WaitingRequest& request) { return request.view == view; });
    if (it == m_Waiting.end())
        return false;
    m_Waiting.erase(it);
    return true;
}

} // namespace Aux
