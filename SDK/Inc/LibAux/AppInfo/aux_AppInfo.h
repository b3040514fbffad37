#pragma once
// The application-information service: one process-wide object that posts the
// application's name to an application-information server on a worker thread,
// at start-up and on each return to the foreground until one answer has loaded;
// keeps the last good answer as "appinfo.xml" in the documents folder and falls
// back to it; and offers the answer's settings to the main thread. Every other
// part of the program reads them through GetInt and GetString.
//
// The main-thread step of a query turns a loaded answer into what the user
// sees: the banners start, an update is offered, a cross-promotion page opens
// by chance and the current scene and its windows are told. The service also
// serves the more-games button and the review request from the answer, and
// counts the application's starts and running time in the settings store.
//
// All operations are for the main thread. A query's worker reads a copy of what
// it needs and parses into a reply of its own; the main-thread step it queues on
// the engine root (OnQueryFinished) merges that reply, so the getters never race
// the worker.
#include <functional>
#include <memory>
#include <vector>

#include "LibAux/AppInfo/aux_AppInfoReply.h"
#include "LibAux/Shell/aux_MyAuxDelegate.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Platform/util_Time.h"
#include "Tier0/Utils/util_String.h"

namespace Aux {

class AppInfoBanners;
class CustomAlertView;

class AppInfo final : public UpdateAddressSource
{
public:
    // The cached answer, byte for byte as received, in the documents folder.
    static const char* const CACHE_FILE; // "appinfo.xml"
    // Bits of the flags that TryUpdate stores.
    static const u32 FLAG_START_BANNERS = 1; // a loaded answer starts the banner rotation
    // Settings-store keys of the play statistics (decimal texts).
    static const char* const PLAYED_TIMES_KEY;      // "system_played_num_of_times": starts, this one included
    static const char* const PLAYED_TOTAL_TIME_KEY; // "system_played_total_time": seconds of the ended runs

    // The clock the play statistics time runs with (calendar seconds since the epoch).
    typedef std::function<Utils::Time()> Clock;

    static AppInfo* getInstance();
    // The banner rotation every service drives (not owned; null: none). The
    // banner-ad loader sets itself when it is built.
    static void SetBanners(AppInfoBanners* banners);
    static AppInfoBanners* GetBanners();
    // A fresh service (the program uses getInstance; tests make their own). It
    // must outlive the main-thread step of its last query.
    AppInfo();
    // Waits for a query still running; stops being where update prompts lead.
    ~AppInfo();
    AppInfo(const AppInfo&) = delete;
    AppInfo& operator=(const AppInfo&) = delete;

    // Appends a server address for one language id of the language pack (0 to
    // 31), or for every language when the id is negative. Duplicates stay.
    void AddQueryEntry(const Utils::String& url, i32 language);
    // Stores the count and the flags, then starts a query when there are
    // addresses, none is running and the network is reachable.
    void TryUpdate(i32 totalApps, u32 flags);
    // Back in the foreground: queries again only when idle with nothing loaded.
    void OnResume();
    // The application ends: the ad banners go, and a running query is waited
    // for (its request's time-outs bound the wait).
    void OnTerminate();

    // Merges an answer the way the query's main-thread step does (a key keeps
    // its first value for the run) and marks an answer loaded.
    void MergeReply(const AppInfoReply& reply);

    // The whole value as a base-10 integer; the default when the key is absent
    // or the value is not one.
    i32 GetInt(const Utils::String& key, i32 defaultValue) const;
    // The value; a shared empty string when the key is absent.
    const Utils::String& GetString(const Utils::String& key) const;
    // The address an accepted update prompt opens: "AppURL".
    Utils::String GetUpdateAddress() const override;
    const AppInfoSettings& GetSettings() const { return m_Settings; }

    // TryUpdate's count, replaced by each loaded answer's "totalapps".
    i32 GetTotalAppCount() const { return m_nTotalApps; }
    u32 GetFlags() const { return m_nFlags; }
    // From TryUpdate starting a worker until the main-thread step has run.
    bool IsQueryRunning() const { return m_bRunning; }
    // Once an answer (fresh or cached) has been merged; never cleared.
    bool IsReplyLoaded() const { return m_bReplyLoaded; }

    // The worker's body and the main-thread step it queues (engine callbacks;
    // the arguments are unused). The step, after merging: the banners start
    // when the flags ask for them; the update prompt shows when "UpdatorState"
    // is 1 and "UpdatorVersion" is set and differs from the application's
    // version; the cross-promotion page opens with the chance
    // ("NewAppRatio" + 1) / 101; then the current scene's visible windows and
    // the scene itself are told. Without a loaded answer only the running flag
    // changes.
    u64 QueryThread(u64, u64, u64);
    u64 OnQueryFinished(u64, u64, u64);

    // ---- the update prompt, more games and the review ----------------------
    // The custom update prompt's button handler (the prompt has closed): the
    // accepting button (1), or any button while "UpdatorForced" is 1, opens
    // "AppURL".
    void OnUpdateButton(CustomAlertView* alert, u32 button);
    // The more-games button: by "MoreGameType", "MoreGameURL" opens in the
    // system's browser (0), in the in-application browser (1), or names the
    // application whose store page shows (2); nothing for other kinds or an
    // empty target.
    void ShowMoreGames();
    // "PostReview" is 1 and the information dictionary names this
    // application's store identifier ("AppleAppID").
    bool CanPostReview() const;
    // Opens the store's review page of this application when CanPostReview.
    void PostReview() const;

    // ---- play statistics and push registration -------------------------------
    // Replaces the clock (null: Utils::Time::Now); answers the previous one.
    Clock SetClock(const Clock& clock);
    // Start-up: counts this start and starts timing the run; the stored total
    // is created with 0 when missing.
    void StartPlayStats();
    // The application is destroyed: the run's length joins the stored total,
    // and every analytics back end ends its session.
    void OnDestroy();
    // The stored start count; 0 when missing or not a number.
    u32 GetPlayedTimes() const;
    // The stored total plus the running run's length so far.
    u32 GetPlayedTotalTime() const;
    // Keeps the device token of remote notifications (the last one wins).
    void OnRegisterPushToken(const Utils::String& token);
    // Registration failed: nothing changes.
    void OnFailRegisterPush(const Utils::String& error);
    const Utils::String& GetPushToken() const { return m_PushToken; }

private:
    struct QueryEntry
    {
        Utils::String url;
        i32 language; // negative: every language
    };
    struct Query;

    // The address for the device's language, else for every language, else any.
    static Utils::String ChooseQueryUrl(const std::vector<QueryEntry>& entries, i32 language,
                                        Utils::MTRand& random);
    bool StartQuery();
    void WaitForWorker();
    // Merges a reply by the store rule; false when there was none.
    bool MergeFinishedReply();

    // The steps of a loaded answer after the banners.
    void ShowUpdatePromptWhenAnnounced();
    void ShowUpdatePrompt();
    void OpenNewAppPageByChance();
    void NotifyCurrentScene();

    Utils::Time Now() const;
    // Seconds since the run's start; 0 before StartPlayStats and when the
    // clock went back.
    u32 RunLength() const;
    // The push registration's worker: it has nothing to do.
    u64 PushTokenThread(u64, u64, u64);

    u32 m_nFlags = 0;
    i32 m_nTotalApps = 0;
    bool m_bReplyLoaded = false;
    bool m_bRunning = false;
    std::vector<QueryEntry> m_QueryEntries;
    AppInfoSettings m_Settings;
    std::unique_ptr<Query> m_pQuery;
    // The worker's own: the program's generator belongs to the main thread.
    Utils::MTRand m_QueryRandom;

    Clock m_Clock;
    Utils::Time m_SessionStart;
    bool m_bSessionStarted = false;
    Utils::String m_PushToken;
};

} // namespace Aux
