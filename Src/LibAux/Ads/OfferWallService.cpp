#include "LibAux/Ads/aux_OfferWallService.h"

#include <algorithm>

#include "Tier0/Utils/util_Debug.h"

namespace Aux {

OfferWallService* OfferWallService::getInstance()
{
    // Never destroyed: adapters destroyed at exit may still name it.
    static OfferWallService* const s_pService = new OfferWallService();
    return s_pService;
}

void OfferWallService::Subscribe(OfferWallObserver* observer, u32 notifications)
{
    if (!observer)
        return;
    for (Subscription& subscription : m_Subscriptions) {
        if (subscription.observer == observer) {
            subscription.notifications |= notifications;
            return;
        }
    }
    m_Subscriptions.push_back(Subscription{observer, notifications});
}

void OfferWallService::Unsubscribe(OfferWallObserver* observer)
{
    m_Subscriptions.erase(std::remove_if(m_Subscriptions.begin(), m_Subscriptions.end(),
                                         [observer](const Subscription& s) { return s.observer == observer; }),
                          m_Subscriptions.end());
}

void OfferWallService::ForgetPlacementDelegate(const OfferWallPlacementDelegate* delegate)
{
    for (PlacementRecord& record : m_Placements)
        if (record.delegate == delegate)
            record.delegate = nullptr;
}

void OfferWallService::Connect(const Utils::String& sdkKey, bool bLogging)
{
    m_bConnectRequested = true;
    m_SdkKey = sdkKey;
    m_bLogging = bLogging;
    m_Waiting.push_back(WaitingCall{WaitingCall::CONNECT, BalanceHandler(), Utils::String()});
}

void OfferWallService::RequestBalance()
{
    m_Waiting.push_back(WaitingCall{WaitingCall::BALANCE_NOTICE, BalanceHandler(), Utils::String()});
}

void OfferWallService::RequestBalance(const BalanceHandler& handler)
{
    if (handler)
        m_Waiting.push_back(WaitingCall{WaitingCall::BALANCE_HANDLER, handler, Utils::String()});
}

OfferWallService::PlacementRecord& OfferWallService::Placement(const Utils::String& name)
{
    for (PlacementRecord& record : m_Placements)
        if (record.name == name)
            return record;
    m_Placements.push_back(PlacementRecord());
    m_Placements.back().name = name;
    return m_Placements.back();
}

const OfferWallService::PlacementRecord* OfferWallService::FindPlacement(const Utils::String& name) const
{
    for (const PlacementRecord& record : m_Placements)
        if (record.name == name)
            return &record;
    return nullptr;
}

void OfferWallService::RequestPlacement(const Utils::String& placement, OfferWallPlacementDelegate* delegate,
                                        void* presenter)
{
    PlacementRecord& record = Placement(placement);
    ++record.requests;
    record.presenter = presenter;
    record.delegate = delegate;
    m_Waiting.push_back(WaitingCall{WaitingCall::PLACEMENT, BalanceHandler(), placement});
}

void OfferWallService::ShowPlacement(const Utils::String& placement, void*)
{
    PlacementRecord& record = Placement(placement);
    record.onShow = true;
    m_Shown.push_back(placement);
    if (record.delegate)
        record.delegate->OnContentAppeared(placement);
}

void OfferWallService::SetPlacementOutcome(const Utils::String& placement, PlacementOutcome outcome)
{
    Placement(placement).outcome = outcome;
}

u32 OfferWallService::AnswerWaiting()
{
    std::vector<WaitingCall> round;
    round.swap(m_Waiting);
    std::vector<WaitingCall> kept;
    u32 nAnswered = 0;
    for (const WaitingCall& call : round) {
        if (Answer(call))
            ++nAnswered;
        else
            kept.push_back(call);
    }
    // What still waits goes before what the answers asked.
    m_Waiting.insert(m_Waiting.begin(), kept.begin(), kept.end());
    return nAnswered;
}

bool OfferWallService::Answer(const WaitingCall& call)
{
    switch (call.kind) {
    case WaitingCall::CONNECT:
        if (m_bConnectSucceeds)
            Broadcast(OfferWallObserver::CONNECT_SUCCEEDED, [](OfferWallObserver* o) { o->OnConnectSucceeded(); });
        else
            Broadcast(OfferWallObserver::CONNECT_FAILED, [](OfferWallObserver* o) { o->OnConnectFailed(); });
        return true;
    case WaitingCall::BALANCE_NOTICE: {
        const Utils::String error = m_BalanceError;
        const i32 balance = m_nBalance;
        if (error.empty())
            Broadcast(OfferWallObserver::BALANCE, [balance](OfferWallObserver* o) { o->OnBalance(balance); });
        else
            Broadcast(OfferWallObserver::BALANCE_FAILED, [&error](OfferWallObserver* o) {
                o->OnCurrencyFailure(OfferWallObserver::BALANCE_FAILED, error);
            });
        return true;
    }
    case WaitingCall::BALANCE_HANDLER: {
        Utils::ParamMap response;
        const Utils::String error = m_BalanceError;
        if (error.empty()) {
            Utils::SetParamInt(response, "amount", m_nBalance);
            call.handler(response, nullptr);
        } else {
            call.handler(response, &error);
        }
        return true;
    }
    case WaitingCall::PLACEMENT: {
        const PlacementRecord* const record = FindPlacement(call.placement);
        if (!record || record->outcome == PLACEMENT_WAIT)
            return false;
        OfferWallPlacementDelegate* const delegate = record->delegate;
        const PlacementOutcome outcome = record->outcome;
        if (!delegate)
            return true;
        if (outcome == PLACEMENT_FAIL) {
            delegate->OnRequestFailed(call.placement, Utils::String("The placement request failed."));
        } else {
            delegate->OnRequestSucceeded(call.placement, outcome == PLACEMENT_CONTENT);
            if (outcome == PLACEMENT_CONTENT)
                delegate->OnContentReady(call.placement);
        }
        return true;
    }
    }
    return true;
}

bool OfferWallService::CompleteVideo()
{
    for (auto it = m_Shown.rbegin(); it != m_Shown.rend(); ++it) {
        PlacementRecord& record = Placement(*it);
        if (!record.onShow)
            continue;
        record.onShow = false;
        OfferWallPlacementDelegate* const delegate = record.delegate;
        const Utils::String name = record.name;
        if (m_pVideoDelegate)
            m_pVideoDelegate->OnVideoCompleted();
        if (delegate)
            delegate->OnContentDisappeared(name);
        return true;
    }
    return false;
}

void OfferWallService::Notify(OfferWallObserver::Notification kind, i32 amount)
{
    Broadcast(kind, [kind, amount](OfferWallObserver* o) { o->OnCurrencyNotice(kind, amount); });
}

void OfferWallService::Broadcast(u32 kind, const std::function<void(OfferWallObserver*)>& tell) const
{
    // A copy: an observer may subscribe while it is told.
    const std::vector<Subscription> subscriptions = m_Subscriptions;
    for (const Subscription& subscription : subscriptions)
        if (subscription.notifications & kind)
            tell(subscription.observer);
}

u32 OfferWallService::GetPlacementRequestCount(const Utils::String& placement) const
{
    const PlacementRecord* const record = FindPlacement(placement);
    return record ? record->requests : 0;
}

void* OfferWallService::GetPresenter(const Utils::String& placement) const
{
    const PlacementRecord* const record = FindPlacement(placement);
    return record ? record->presenter : nullptr;
}

void OfferWallService::Reset()
{
    m_Subscriptions.clear();
    m_pVideoDelegate = nullptr;
    m_Waiting.clear();
    m_Placements.clear();
    m_Shown.clear();
    m_bConnectRequested = false;
    m_bConnectSucceeds = true;
    m_bLogging = false;
    m_SdkKey.clear();
    m_nBalance = 0;
    m_BalanceError.clear();
}

} // namespace Aux
