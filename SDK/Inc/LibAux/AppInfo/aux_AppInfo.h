#pragma once
// The application-information service: one process-wide object that posts the
// application's name to an application-information server on a worker thread,
// at start-up and on each return to the foreground until one answer has loaded;
// keeps the last good answer as "appinfo.xml" in the documents folder and falls
// back to it; and offers the answer's settings to the main thread. Every other
// part of the program reads them through GetInt and GetString.
//
// All operations are for the main thread. A query's worker reads a copy of what
// it needs and parses into a reply of its own; the main-thread step it queues on
// the engine root (OnQueryFinished) merges that reply, so the getters never race
// the worker.
#include <memory>
#include <vector>

#include "LibAux/AppInfo/aux_AppInfoReply.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_String.h"

namespace Aux {

class AppInfoBanners;

class AppInfo
{
public:
    // The cached answer, byte for byte as received, in the documents folder.
    static const char* const CACHE_FILE; // "appinfo.xml"
    // Bits of the flags that TryUpdate stores.
    static const u32 FLAG_START_BANNERS = 1; // a loaded answer starts the banner rotation

    static AppInfo* getInstance();
    // The banner rotation every service drives (not owned; null: none). The
    // banner-ad loader sets itself when it is built.
    static void SetBanners(AppInfoBanners* banners);
    static AppInfoBanners* GetBanners();
    // A fresh service (the program uses getInstance; tests make their own). It
    // must outlive the main-thread step of its last query.
    AppInfo();
    // Waits for a query still running.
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
    const AppInfoSettings& GetSettings() const { return m_Settings; }

    // TryUpdate's count, replaced by each loaded answer's "totalapps".
    i32 GetTotalAppCount() const { return m_nTotalApps; }
    u32 GetFlags() const { return m_nFlags; }
    // From TryUpdate starting a worker until the main-thread step has run.
    bool IsQueryRunning() const { return m_bRunning; }
    // Once an answer (fresh or cached) has been merged; never cleared.
    bool IsReplyLoaded() const { return m_bReplyLoaded; }

    // The worker's body and the main-thread step it queues (engine callbacks;
    // the arguments are unused).
    u64 QueryThread(u64, u64, u64);
    u64 OnQueryFinished(u64, u64, u64);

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

    u32 m_nFlags = 0;
    i32 m_nTotalApps = 0;
    bool m_bReplyLoaded = false;
    bool m_bRunning = false;
    std::vector<QueryEntry> m_QueryEntries;
    AppInfoSettings m_Settings;
    std::unique_ptr<Query> m_pQuery;
    // The worker's own: the program's generator belongs to the main thread.
    Utils::MTRand m_QueryRandom;
};

} // namespace Aux
