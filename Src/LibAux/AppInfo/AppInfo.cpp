// The service's state, its start and retry rules, the getters and the
// main-thread step that ends each query.
#include "LibAux/AppInfo/aux_AppInfo.h"

#include "AppInfoQuery.h"
#include "LibAux/AppInfo/aux_AppInfoBanners.h"
#include "LibAux/AppInfo/aux_NewAppBrowser.h"
#include "LibAux/Platform/aux_DeviceInfo.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/Net/util_HttpRequest.h"
#include "Tier0/Net/util_InternetUtil.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Platform/util_Thread.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

AppInfoBanners* s_pBanners = nullptr; // not owned

AppInfoDevice CurrentDevice(u32 language)
{
    const Utils::SystemInfo& info = DeviceInfo();
    AppInfoDevice device;
    device.languageCode = Core::LanguagePack::GetLanguageCode(language);
    device.deviceType = info.GetDeviceType();
    device.phoneIdiom = info.GetInterfaceIdiom() == Utils::SystemInfo::IDIOM_PHONE;
    device.systemVersion = info.GetSystemVersionValue();
    return device;
}

} // namespace

const char* const AppInfo::CACHE_FILE = "appinfo.xml";

AppInfo* AppInfo::getInstance()
{
    static AppInfo s_AppInfo;
    return &s_AppInfo;
}

void AppInfo::SetBanners(AppInfoBanners* banners)
{
    s_pBanners = banners;
}

AppInfoBanners* AppInfo::GetBanners()
{
    return s_pBanners;
}

AppInfo::AppInfo() : m_pQuery(new Query) {}

AppInfo::~AppInfo()
{
    WaitForWorker();
    MyAuxDelegate* const delegate = MyAuxDelegate::sharedInstance();
    if (delegate->GetUpdateAddressSource() == this)
        delegate->SetUpdateAddressSource(nullptr);
}

Utils::String AppInfo::GetUpdateAddress() const
{
    return GetString("AppURL");
}

void AppInfo::AddQueryEntry(const Utils::String& url, i32 language)
{
    m_QueryEntries.push_back({url, language});
}

void AppInfo::TryUpdate(i32 totalApps, u32 flags)
{
    m_nTotalApps = totalApps;
    m_nFlags = flags;
    if (m_QueryEntries.empty())
        return;
    // Two queries at once would hand two answers to one step.
    if (m_bRunning) {
        Utils::Log("AppInfo::TryUpdate ignored: a query is running.");
        return;
    }
    if (!Utils::InternetUtil::networkReachable()) {
        Utils::Log("AppInfo::TryUpdate Failed @ Utils::InternetUtil::networkReachable()");
        return;
    }
    m_bRunning = StartQuery();
}

bool AppInfo::StartQuery()
{
    // The last worker may still be on its way out after queueing its step.
    WaitForWorker();
    Query& query = *m_pQuery;
    const u32 language = Core::LanguagePack::DetectSystemLanguage();
    query.entries = m_QueryEntries;
    query.language = i32(language);
    query.device = CurrentDevice(language);
    // Escaped, so a name with "&", "=" or "+" stays one form value.
    query.body = Utils::String("appname=") + Utils::HttpRequest::EscapeFormValue(DeviceInfo().GetAppName());
    query.reply.reset();
    query.workerAlive = true;

    Utils::Runnable* worker = Utils::Runnable::Create(Utils::MakeCallback(this, &AppInfo::QueryThread), true);
    // The thread owns the runnable from here on.
    if (!Utils::StartThread(worker)) {
        Utils::SafeRelease(worker);
        std::lock_guard<std::mutex> hold(query.lock);
        query.workerAlive = false;
        Utils::LogError("AppInfo::TryUpdate Failed: cannot start the query thread.");
        return false;
    }
    return true;
}

void AppInfo::WaitForWorker()
{
    Query& query = *m_pQuery;
    std::unique_lock<std::mutex> hold(query.lock);
    query.changed.wait(hold, [&query] { return !query.workerAlive; });
}

void AppInfo::OnResume()
{
    if (m_bRunning || m_bReplyLoaded)
        return;
    Utils::Log("AppInfo::OnResume()");
    TryUpdate(m_nTotalApps, m_nFlags);
}

void AppInfo::OnTerminate()
{
    if (s_pBanners)
        s_pBanners->DestroyAll();
    WaitForWorker();
}

i32 AppInfo::GetInt(const Utils::String& key, i32 defaultValue) const
{
    const AppInfoSettings::const_iterator it = m_Settings.find(key);
    i32 value = 0;
    if (it == m_Settings.end() || !Utils::StringUtil::ToInt32(it->second, value, 10))
        return defaultValue;
    return value;
}

const Utils::String& AppInfo::GetString(const Utils::String& key) const
{
    const AppInfoSettings::const_iterator it = m_Settings.find(key);
    return it == m_Settings.end() ? Utils::String::Empty() : it->second;
}

bool AppInfo::MergeFinishedReply()
{
    std::unique_ptr<AppInfoReply> reply;
    {
        std::lock_guard<std::mutex> hold(m_pQuery->lock);
        reply = std::move(m_pQuery->reply);
    }
    if (!reply)
        return false;
    MergeReply(*reply);
    return true;
}

void AppInfo::MergeReply(const AppInfoReply& reply)
{
    // The store rule across answers: a key keeps its first value for the run.
    m_Settings.insert(reply.settings.begin(), reply.settings.end());
    if (reply.hasTotalApps)
        m_nTotalApps = reply.totalApps;
    m_bReplyLoaded = true;
}

u64 AppInfo::OnQueryFinished(u64, u64, u64)
{
    m_bRunning = false;
    MergeFinishedReply();
    if (!m_bReplyLoaded)
        return 0;
    if ((m_nFlags & FLAG_START_BANNERS) && s_pBanners) {
        s_pBanners->BuildActiveList();
        s_pBanners->RotateBanner();
    }
    ShowUpdatePromptWhenAnnounced();
    OpenNewAppPageByChance();
    NotifyCurrentScene();
    return 0;
}

void AppInfo::OpenNewAppPageByChance()
{
    const Utils::String& url = GetString("NewAppURL");
    if (GetInt("NewAppEnabled", 0) != 1 || url.empty())
        return;
    // A draw from 0 to 100 at most the ratio: (ratio + 1) chances in 101.
    const i32 draw = Utils::Random::RangeInt(0, 100);
    if (draw > GetInt("NewAppRatio", 0))
        return;
    const Math::Vector2 closeButton(float(GetInt("NewAppBtnPosX", 0)), float(GetInt("NewAppBtnPosY", 0)));
    NewAppBrowser::Open(url, closeButton);
}

} // namespace Aux
