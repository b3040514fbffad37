// One query, on its worker thread: the server's address, the request, the
// answer checked, cached or replaced by the cached copy, and parsed; then the
// main-thread step is queued.
#include "AppInfoQuery.h"

#include "AppInfoCache.h"
#include "Engine/Runtime/core_Root.h"
#include "Tier0/Net/util_HttpRequest.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

// A document from the server, else from the cache; null with neither. The
// bytes it was parsed from go to the caller with it.
Utils::XmlParser* AcceptDocument(Utils::DataBlob* response, Utils::DataBlob*& bytes, bool& fromCache)
{
    fromCache = false;
    bytes = response;
    if (Utils::XmlParser* document = ParseAppInfoDocument(response))
        return document;
    response->Release();
    fromCache = true;
    bytes = AppInfoCache::Load();
    Utils::XmlParser* document = ParseAppInfoDocument(bytes);
    if (!document)
        Utils::SafeRelease(bytes);
    return document;
}

} // namespace

Utils::String AppInfo::ChooseQueryUrl(const std::vector<QueryEntry>& entries, i32 language, Utils::MTRand& random)
{
    std::vector<const QueryEntry*> forLanguage;
    std::vector<const QueryEntry*> forEvery;
    for (const QueryEntry& entry : entries) {
        if (entry.language == language)
            forLanguage.push_back(&entry);
        else if (entry.language < 0)
            forEvery.push_back(&entry);
    }
    // Each step tests the chosen text: an empty address hands on to the next.
    Utils::String url;
    if (!forLanguage.empty())
        url = forLanguage[Utils::Random::RangeUInt(random, 0, u32(forLanguage.size() - 1))]->url;
    if (url.empty() && !forEvery.empty())
        url = forEvery[Utils::Random::RangeUInt(random, 0, u32(forEvery.size() - 1))]->url;
    if (url.empty() && !entries.empty())
        url = entries[Utils::Random::RangeUInt(random, 0, u32(entries.size() - 1))].url;
    return url;
}

u64 AppInfo::QueryThread(u64, u64, u64)
{
    Query& query = *m_pQuery;
    const Utils::String url = ChooseQueryUrl(query.entries, query.language, m_QueryRandom);
    Utils::Log("AppInfo start query with URL [%s]", url.c_str());

    Utils::HttpRequest* request = Utils::HttpRequest::Create();
    request->SetMaxReplySize(MAX_APPINFO_REPLY_BYTES);
    Utils::DataBlob* const response = request->Post(url, query.body);
    request->Release();

    Utils::DataBlob* bytes = nullptr;
    bool fromCache = false;
    std::unique_ptr<AppInfoReply> reply;
    if (Utils::XmlParser* document = AcceptDocument(response, bytes, fromCache)) {
        Utils::Log(fromCache ? "Load appinfo.xml from disk." : "Load appinfo.xml from internet.");
        reply.reset(new AppInfoReply());
        ReadAppInfoReply(document->GetRoot(), query.device, *reply);
        Utils::XmlParser::Release(document);
        if (!fromCache)
            AppInfoCache::Store(*bytes);
        bytes->Release();
    }

    {
        std::lock_guard<std::mutex> hold(query.lock);
        query.reply = std::move(reply);
    }
    // Queued once per query, whatever the outcome; the queue holds the only reference.
    Core::Root::RunOnMainThread(Utils::MakeCallback(this, &AppInfo::OnQueryFinished), true);
    // The last touch: from here on the service may be gone.
    std::lock_guard<std::mutex> hold(query.lock);
    query.workerAlive = false;
    query.changed.notify_all();
    return 0;
}

} // namespace Aux
