#pragma once
// The banner networks behind the banner views, as a script a test drives. A
// view's request waits here until it is answered: with an ad, or with a
// failure. AnswerWaiting answers what waits as each network's outcome says;
// Fill and Fail answer one view. Nothing answers by itself, so in a run
// without a script banner requests wait and nothing is shown.
#include <map>
#include <vector>

#include "Tier0/Utils/util_String.h"

namespace Aux {

class BannerView;

class BannerNetworks
{
public:
    enum Outcome : u32 {
        OUTCOME_WAIT = 0, // the request keeps waiting
        OUTCOME_FILL = 1, // an ad arrives
        OUTCOME_FAIL = 2, // the request fails ("No fill")
    };

    static BannerNetworks* getInstance();

    // How AnswerWaiting answers the network's requests (OUTCOME_WAIT at first).
    void SetOutcome(const Utils::String& network, Outcome outcome);
    // Answers the requests waiting now, oldest first; requests that the
    // answers cause wait for the next call. The number answered.
    u32 AnswerWaiting();
    // Answers the view: its waiting request, or a refresh of its own (a live
    // view may hear of a new ad or a failure at any time). False when nobody
    // listens to the view.
    bool Fill(BannerView* view);
    bool Fail(BannerView* view, const Utils::String& error);

    // Requests made for the network since the last Reset.
    u32 GetRequestCount(const Utils::String& network) const;
    // The newest view of the network whose request waits, or null.
    BannerView* GetWaiting(const Utils::String& network) const;
    // Every outcome back to waiting, the counts to zero, waiting requests forgotten.
    void Reset();

    // The views' side: a request to wait for an answer, and a view going away.
    void Request(BannerView* view);
    void Forget(BannerView* view);

private:
    struct WaitingRequest
    {
        BannerView* view; // not owned: a view takes its request out when it goes
        u64 serial;       // order of asking
    };

    Outcome OutcomeOf(const Utils::String& network) const;
    // Takes the view's request out; false when it had none.
    bool TakeRequest(BannerView* view);
    // False when the view has no delegate.
    bool Answer(BannerView* view, Outcome outcome, const Utils::String& error);

    std::map<Utils::String, Outcome> m_Outcomes;
    std::map<Utils::String, u32> m_RequestCounts;
    std::vector<WaitingRequest> m_Waiting; // oldest first
    u64 m_nNextSerial = 0;
};

} // namespace Aux
