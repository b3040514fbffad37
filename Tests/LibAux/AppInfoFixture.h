#pragma once
// What the service's tests share: a documents folder of their own, the network
// reported reachable, no proxy between the service and the local server, a
// French pad on system 6.0 named "My Game", the shell's dialogs, pages and
// addresses under the test's control (what an answer shows is closed at the
// end), and all of it put back afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "ShellScope.h"
#include "TestSupport/ScopedEnv.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Net/util_InternetUtil.h"
#include "Tier0/Platform/util_SystemInfo.h"

namespace AppInfoTesting {

using TestSupport::ScopedEnv;

const char* const BUNDLE_NAME = "My Game";

class AppInfoFixture : public testing::Test
{
protected:
    AppInfoFixture()
        : m_Documents("appinfo"), m_DocumentsEnv("ENGINE_DOCUMENTS_DIR", m_Documents.path().c_str()),
          m_Reachable(Utils::InternetUtil::REACHABLE_OVERRIDE, "1"), m_NoProxy("NO_PROXY", "127.0.0.1"),
          m_NoProxyLower("no_proxy", "127.0.0.1"), m_Language("LANGUAGE", "fr")
    {
        Utils::SystemInfo* info = Utils::SystemInfo::getInstance();
        m_SavedName = info->GetAppName();
        m_nSavedType = info->GetDeviceType();
        m_SavedIdiom = info->GetInterfaceIdiom();
        info->SetAppName(BUNDLE_NAME);
        info->SetSystemVersion("6.0");
        info->SetDeviceType(Utils::SystemInfo::DEVICE_IPAD_HD);
        info->SetInterfaceIdiom(Utils::SystemInfo::IDIOM_PAD);
    }

    ~AppInfoFixture() override
    {
        Utils::SystemInfo* info = Utils::SystemInfo::getInstance();
        info->SetAppName(m_SavedName);
        info->SetSystemVersion("");
        info->SetDeviceType(m_nSavedType);
        info->SetInterfaceIdiom(m_SavedIdiom);
    }

    // The frame loop's part: runs the end-of-frame queue until the query's
    // main-thread step has run. False when it has not within the time.
    static bool FinishQuery(const Aux::AppInfo& service, int seconds = 60)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (service.IsQueryRunning() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Core::HandlersMgr::getInstance()->Dispatch();
        }
        return !service.IsQueryRunning();
    }

    const std::string& DocumentsFolder() const { return m_Documents.path(); }
    std::string CachePath() const { return m_Documents.path() + "/" + Aux::AppInfo::CACHE_FILE; }
    std::string ReadCache() const
    {
        const std::vector<unsigned char> bytes = TestSupport::ReadFile(CachePath());
        return std::string(bytes.begin(), bytes.end());
    }
    void WriteCache(const std::string& text) const { TestSupport::WriteFile(CachePath(), text); }

    ScopedEnv& Reachable() { return m_Reachable; }
    ScopedEnv& Language() { return m_Language; }
    ShellTesting::ShellScope& Shell() { return m_Shell; }

private:
    TestSupport::TempFolder m_Documents;
    ScopedEnv m_DocumentsEnv;
    ScopedEnv m_Reachable;
    ScopedEnv m_NoProxy;
    ScopedEnv m_NoProxyLower;
    ScopedEnv m_Language;
    ShellTesting::ShellScope m_Shell;
    Utils::String m_SavedName;
    u32 m_nSavedType = 0;
    Utils::SystemInfo::InterfaceIdiom m_SavedIdiom = Utils::SystemInfo::IDIOM_PHONE;
};

} // namespace AppInfoTesting
