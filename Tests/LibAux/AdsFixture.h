#pragma once
// What the ad and analytics tests share: a settings service of their own for
// the banner loader, the information dictionary, the network reported
// reachable, the device's screen and system, and the scripted networks, all
// put back afterwards; a test adapter that records its calls; and a screen of
// 1024 x 768 drawn by a render system.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport/ScopedEnv.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "LibAux/Ads/aux_AdBanner.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Ads/aux_AdKit.h"
#include "LibAux/Ads/aux_AdSceneWindows.h"
#include "LibAux/Ads/aux_AdmobDelegate.h"
#include "LibAux/Ads/aux_BannerNetworks.h"
#include "LibAux/Ads/aux_OfferWallService.h"
#include "LibAux/Ads/aux_TapjoyDelegate.h"
#include "LibAux/Ads/aux_iAdDelegate.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "RenderDevice/rd_RenderContext.h"
#include "TestSupport/EngineRoot.h"
#include "Tier0/Net/util_InternetUtil.h"
#include "Tier0/Platform/util_SystemInfo.h"

namespace AdsTesting {

typedef std::vector<std::pair<const char*, const char*>> Pairs;

// The device's screen, idiom and system version for the object's life.
class DeviceScope
{
public:
    DeviceScope()
    {
        Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
        m_nShort = info->GetScreenShortSide();
        m_nLong = info->GetScreenLongSide();
        m_fScale = info->GetScreenScale();
        m_nType = info->GetDeviceType();
        m_Idiom = info->GetInterfaceIdiom();
    }
    ~DeviceScope()
    {
        Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
        info->SetScreen(m_nShort, m_nLong, m_fScale);
        info->SetDeviceType(m_nType);
        info->SetInterfaceIdiom(m_Idiom);
        info->SetSystemVersion("");
    }
    DeviceScope(const DeviceScope&) = delete;
    DeviceScope& operator=(const DeviceScope&) = delete;

    static void Set(float fScale, Utils::SystemInfo::InterfaceIdiom idiom, const char* systemVersion = "8.0")
    {
        Utils::SystemInfo* const info = Utils::SystemInfo::getInstance();
        info->SetScreen(768, 1024, fScale);
        info->SetInterfaceIdiom(idiom);
        info->SetSystemVersion(systemVersion);
    }

private:
    u32 m_nShort = 0, m_nLong = 0, m_nType = 0;
    float m_fScale = 1.0f;
    Utils::SystemInfo::InterfaceIdiom m_Idiom = Utils::SystemInfo::IDIOM_PHONE;
};

// Every result the adapters post, in order.
class RecordingAdDelegate : public Aux::AdKit::Delegate
{
public:
    struct Result
    {
        std::string network;
        Utils::ParamMap params;
    };
    void OnAdResult(const Utils::String& network, const Utils::ParamMap& params) override
    {
        results.push_back(Result{network, params});
    }
    std::vector<Result> results;
};

// An adapter that records its calls; its Load does what the test asks.
class TestBanner : public Aux::AdBanner
{
public:
    enum class OnLoad { Wait, Refuse, FailAtOnce, PassScopeThenWait };

    explicit TestBanner(const char* name, OnLoad onLoad = OnLoad::Wait, bool bInit = true)
        : Aux::AdBanner(Utils::String(name)), m_OnLoad(onLoad), m_bInit(bInit)
    {
        SetSize(320.0f, 50.0f);
    }
    // A banner of a test body goes before the fixture's tear-down: the loader
    // must not keep it.
    ~TestBanner() override
    {
        Aux::AdBannerLoader* const loader = Aux::AdBannerLoader::getInstance();
        if (loader->FindRegistered(GetName()) == this || loader->GetCurrent() == this)
            loader->DestroyAll();
    }

    bool Init() override
    {
        ++inits;
        return m_bInit;
    }
    void Load() override
    {
        ++loads;
        journal->push_back(std::string("load ") + GetName());
        Aux::AdBannerLoader* const loader = Aux::AdBannerLoader::getInstance();
        switch (m_OnLoad) {
        case OnLoad::Wait: break;
        case OnLoad::Refuse: loader->RotateBanner(); break; // passes on, uncounted
        case OnLoad::FailAtOnce: ++loader->m_nRotationCounter; loader->RotateBanner(); break;
        case OnLoad::PassScopeThenWait:
            if (!loader->passScopeTest(GetName()))
                loader->RotateBanner();
            break;
        }
    }
    void Destroy() override
    {
        journal->push_back(std::string("destroy ") + GetName());
        m_bLoaded = false;
    }
    void SetVisible(bool bShow) override { visible.push_back(bShow); }
    void Layout(const Math::Vector2& o, const Math::Vector2& s, const Math::Vector2& c, float r) override
    {
        origin = o;
        size = s;
        centre = c;
        rotation = r;
        ++layouts;
    }
    i32 Query(const Utils::String& what) override { return what == "known" ? 7 : 0; }
    void Command(const Utils::String& what) override { commands.push_back(what); }

    std::vector<std::string>* journal = &m_OwnJournal;
    int inits = 0, loads = 0, layouts = 0;
    std::vector<bool> visible;
    std::vector<std::string> commands;
    Math::Vector2 origin, size, centre;
    float rotation = -1.0f;

private:
    OnLoad m_OnLoad;
    bool m_bInit;
    std::vector<std::string> m_OwnJournal;
};

class AdsFixture : public testing::Test
{
protected:
    AdsFixture() : m_Reachable(Utils::InternetUtil::REACHABLE_OVERRIDE, "1")
    {
        m_SavedAppInfo = Dictionary()->GetAppInfo();
        m_SavedOrientations = Dictionary()->GetSupportedOrientations();
        Core::Root::getInstance();
        UseSettings({});
    }
    // Before the adapters of derived fixtures go.
    void TearDown() override
    {
        Aux::AdBannerLoader* const loader = Loader();
        loader->DestroyAll();
        loader->SetVisible(false);
        loader->m_nRotationCounter = 0;
        loader->m_pDelegate = nullptr;
        loader->SetAppInfo(nullptr);
        Aux::BannerNetworks::getInstance()->Reset();
        Aux::TapjoyDelegate::destroyInstance();
        Aux::OfferWallService::getInstance()->Reset();
        Aux::AdmobDelegate::destroyInstance();
        Aux::iAdDelegate::destroyInstance();
        Dictionary()->SetAppInfo(m_SavedAppInfo);
        Dictionary()->SetSupportedOrientations(m_SavedOrientations);
    }

    static Aux::AdBannerLoader* Loader() { return Aux::AdBannerLoader::getInstance(); }
    static Aux::InfoDictionary* Dictionary() { return Aux::InfoDictionary::getInstance(); }
    static Aux::BannerNetworks* Networks() { return Aux::BannerNetworks::getInstance(); }

    // A fresh settings service holding exactly these settings, read by the loader.
    void UseSettings(const Pairs& settings)
    {
        Aux::AppInfoReply reply;
        for (const auto& setting : settings)
            reply.settings[Utils::String(setting.first)] = Utils::String(setting.second);
        m_pSettings.reset(new Aux::AppInfo());
        m_pSettings->MergeReply(reply);
        Loader()->SetAppInfo(m_pSettings.get());
    }
    Aux::AppInfo& Settings() { return *m_pSettings; }
    void SetKeys(const Pairs& keys)
    {
        Utils::ParamMap values;
        for (const auto& key : keys)
            values[Utils::String(key.first)] = Utils::String(key.second);
        Dictionary()->SetAppInfo(values);
    }
    // Answers the networks until nothing more is answered; the rounds taken.
    static int AnswerAll(int maxRounds = 100)
    {
        int rounds = 0;
        while (rounds < maxRounds && Networks()->AnswerWaiting() > 0)
            ++rounds;
        return rounds;
    }

    TestSupport::ScopedEnv m_Reachable;
    DeviceScope m_Device;

private:
    std::unique_ptr<Aux::AppInfo> m_pSettings;
    Utils::ParamMap m_SavedAppInfo;
    std::vector<Utils::String> m_SavedOrientations;
};

// A headless screen of the size in points, and a render system drawing it as
// the current one; the root's context and the current system put back after.
class ScreenScope
{
public:
    ScreenScope(int width, int height) : m_Root(Desc(width, height))
    {
        m_pSavedCurrent = Core::__PTR_GLOBAL->pCurrentRenderSystem;
        m_pSystem = Core::RenderSystem::Create();
        if (Rd::RenderContext* const context = m_Root.GetContext()) {
            context->AddRef();
            m_pSystem->SetRenderContext(context);
        }
        Core::__PTR_GLOBAL->pCurrentRenderSystem = m_pSystem;
    }
    ~ScreenScope()
    {
        Core::__PTR_GLOBAL->pCurrentRenderSystem = m_pSavedCurrent;
        m_pSystem->Release();
    }
    ScreenScope(const ScreenScope&) = delete;
    ScreenScope& operator=(const ScreenScope&) = delete;

    bool IsReady() const { return m_Root.IsReady(); }
    Rd::RenderContext* Context() const { return m_Root.GetContext(); }
    Core::RenderSystem* System() const { return m_pSystem; }

private:
    static TestSupport::ENGINE_ROOT_DESC Desc(int width, int height)
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_nWidth = width;
        desc.m_nHeight = height;
        return desc;
    }

    TestSupport::EngineRoot m_Root;
    Core::RenderSystem* m_pSystem = nullptr;
    Core::RenderSystem* m_pSavedCurrent = nullptr;
};

} // namespace AdsTesting
