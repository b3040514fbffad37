#pragma once
// The offer-wall and rewarded-video service, as a script a test drives. No
// such service exists on this platform: this layer keeps what the adapter
// asks (the connection with its key, balance requests, placement requests,
// content shown) and answers when the script says: AnswerWaiting answers every
// waiting call with the script's connection result, balance and placement
// outcomes; CompleteVideo ends the video on show. Nothing answers by itself,
// so in a run without a script every request waits.
#include <functional>
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Aux {

// The service's notifications, by kind.
class OfferWallObserver
{
public:
    enum Notification : u32 {
        CONNECT_SUCCEEDED = 1u << 0,
        CONNECT_FAILED = 1u << 1,
        BALANCE = 1u << 2,
        BALANCE_FAILED = 1u << 3,
        SPEND = 1u << 4,
        SPEND_FAILED = 1u << 5,
        AWARD = 1u << 6,
        AWARD_FAILED = 1u << 7,
        EARNED = 1u << 8,
    };

    virtual ~OfferWallObserver() = default;
    virtual void OnConnectSucceeded() = 0;
    virtual void OnConnectFailed() = 0;
    virtual void OnBalance(i32 balance) = 0;
    // Spend, award and earned notifications with their amounts.
    virtual void OnCurrencyNotice(Notification kind, i32 amount) = 0;
    // The failures of balance, spend and award requests.
    virtual void OnCurrencyFailure(Notification kind, const Utils::String& error) = 0;
};

// A placement's progress.
class OfferWallPlacementDelegate
{
public:
    virtual ~OfferWallPlacementDelegate() = default;
    virtual void OnRequestSucceeded(const Utils::String& placement, bool bContentAvailable) = 0;
    virtual void OnRequestFailed(const Utils::String& placement, const Utils::String& error) = 0;
    virtual void OnContentReady(const Utils::String& placement) = 0;
    virtual void OnContentAppeared(const Utils::String& placement) = 0;
    virtual void OnContentDisappeared(const Utils::String& placement) = 0;
};

// The end of a rewarded video.
class OfferWallVideoDelegate
{
public:
    virtual ~OfferWallVideoDelegate() = default;
    virtual void OnVideoCompleted() = 0;
};

class OfferWallService
{
public:
    // A balance answer: the response ("amount" = the balance in decimal), or an error.
    typedef std::function<void(const Utils::ParamMap& response, const Utils::String* error)> BalanceHandler;

    enum PlacementOutcome : u32 {
        PLACEMENT_WAIT = 0,       // the request keeps waiting
        PLACEMENT_CONTENT = 1,    // succeeds with content
        PLACEMENT_NO_CONTENT = 2, // succeeds without content
        PLACEMENT_FAIL = 3,       // fails
    };

    static OfferWallService* getInstance();

    // The adapter's side.
    // Idempotent per observer: a second call adds kinds.
    void Subscribe(OfferWallObserver* observer, u32 notifications);
    // An object going away: no notices, placement or video calls reach it after.
    void Unsubscribe(OfferWallObserver* observer);
    void ForgetPlacementDelegate(const OfferWallPlacementDelegate* delegate);
    void Connect(const Utils::String& sdkKey, bool bLogging);
    // Answered as a BALANCE (or BALANCE_FAILED) notification.
    void RequestBalance();
    // Answered to the handler.
    void RequestBalance(const BalanceHandler& handler);
    void SetVideoDelegate(OfferWallVideoDelegate* delegate) { m_pVideoDelegate = delegate; }
    // Creates the placement and requests its content; presenter is the
    // controller it would present from (not owned, may be null).
    void RequestPlacement(const Utils::String& placement, OfferWallPlacementDelegate* delegate, void* presenter);
    // Shows the placement's content: the placement is on screen until it ends.
    void ShowPlacement(const Utils::String& placement, void* presenter);

    // The script's side.
    void SetConnectResult(bool bSucceeds) { m_bConnectSucceeds = bSucceeds; }
    // The balance the service reports from now on.
    void SetBalance(i32 balance) { m_nBalance = balance; }
    // Non-empty: balance requests fail with this error.
    void SetBalanceError(const Utils::String& error) { m_BalanceError = error; }
    void SetPlacementOutcome(const Utils::String& placement, PlacementOutcome outcome);
    // Answers every call waiting now, oldest first; calls the answers cause
    // wait for the next round. The number answered.
    u32 AnswerWaiting();
    // The content on show (the last placement shown) ends as a completed
    // video: the video delegate hears it, then the placement disappears.
    // False when nothing is on show.
    bool CompleteVideo();
    // Sends a spend, award or earned notice.
    void Notify(OfferWallObserver::Notification kind, i32 amount);

    // What was asked.
    bool IsConnectRequested() const { return m_bConnectRequested; }
    const Utils::String& GetSdkKey() const { return m_SdkKey; }
    bool IsLoggingEnabled() const { return m_bLogging; }
    u32 GetPlacementRequestCount(const Utils::String& placement) const;
    // The placements shown, in order.
    const std::vector<Utils::String>& GetShownPlacements() const { return m_Shown; }
    // The presenter the placement's last request named.
    void* GetPresenter(const Utils::String& placement) const;
    u32 GetWaitingCount() const { return u32(m_Waiting.size()); }
    // Back to a service nobody has talked to: no observers or delegates, no
    // waiting calls, balance 0, connections succeed, placements wait.
    void Reset();

private:
    struct WaitingCall
    {
        enum Kind : u32 { CONNECT, BALANCE_NOTICE, BALANCE_HANDLER, PLACEMENT };
        Kind kind;
        BalanceHandler handler;  // BALANCE_HANDLER
        Utils::String placement; // PLACEMENT
    };
    struct Subscription
    {
        OfferWallObserver* observer; // not owned
        u32 notifications;
    };
    struct PlacementRecord
    {
        Utils::String name;
        u32 requests = 0;
        void* presenter = nullptr;                      // of the last request
        PlacementOutcome outcome = PLACEMENT_WAIT;
        OfferWallPlacementDelegate* delegate = nullptr; // of the last request; not owned
        bool onShow = false;
    };

    PlacementRecord& Placement(const Utils::String& name);
    const PlacementRecord* FindPlacement(const Utils::String& name) const;
    // False when the call keeps waiting.
    bool Answer(const WaitingCall& call);
    void Broadcast(u32 kind, const std::function<void(OfferWallObserver*)>& tell) const;

    std::vector<Subscription> m_Subscriptions;
    OfferWallVideoDelegate* m_pVideoDelegate = nullptr; // not owned
    std::vector<WaitingCall> m_Waiting;                  // oldest first
    std::vector<PlacementRecord> m_Placements;
    std::vector<Utils::String> m_Shown;
    bool m_bConnectRequested = false;
    bool m_bConnectSucceeds = true;
    bool m_bLogging = false;
    Utils::String m_SdkKey;
    i32 m_nBalance = 0;
    Utils::String m_BalanceError;
};

} // namespace Aux
