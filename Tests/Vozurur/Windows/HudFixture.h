#pragma once
// The heads-up displays' and the layout editor's test bed: the window fixture's
// scene made the director's current scene (a project of the three scenes), the
// real game delegates under their keys, labels and bars on the named controls,
// the window animations the displays play, a hero and a stage of the test's
// making, recorded analytics, and every game singleton the windows touch put
// back as the test found it.
#include <memory>
#include <string>
#include <vector>

#include "../GameFixtures.h"
#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "Engine/Actor/core_Actor.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Text/core_FontCache.h"
#include "Engine/Text/core_FontManager.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "TestSupport/DirectorFixtures.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_WindowKeys.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Services/voz_PadState.h"
#include "Vozurur/Windows/voz_WindowBinding.h"
#include "WindowFixture.h"

namespace HudFixtures {

class HudTest : public WindowFixtures::WindowTest
{
protected:
    static constexpr const char* LABELS[] = {"lev_00", "hp", "money", "coin_r", "Node-28", "tapjoy", "hpcoin"};
    static constexpr const char* BARS[] = {"Lev_progress"};
    static constexpr const char* ANIMATIONS[] = {"stage", "stage_boss", "daily-on", "daily-open"};

    void SetUp() override
    {
        WindowTest::SetUp();
        const Vozurur::WindowKey* const keys = Vozurur::GetWindowKeys();
        for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i)
            RegisterKey(keys[i].key, keys[i].factory);
        Aux::AnalyticsMgr::getInstance()->Register(Utils::String("recording"), &m_Analytics);

        // The scenes a door or a button can switch to.
        TestSupport::WriteFile(m_Folder.path() + "/hud.proj",
                               "<P><Scene Name=\"main\"/><Scene Name=\"game\"/><Scene Name=\"customs\"/></P>");
        Vfs::FileSystem::getInstance()->Mount(Vfs::FolderContainer::Create(Utils::String(m_Folder.path().c_str())));
        Core::GameProjectFile::getInstance()->Load(Utils::String("hud.proj"));
        m_pDirector.reset(new TestSupport::DirectorScope());
        Core::Director* const director = Core::Director::getInstance();
        m_pScene->AddRef(); // the director's
        ASSERT_TRUE(director->SwitchScene(m_pScene, Utils::String("customs"), nullptr));
        director->ProcessPendingSwitch();
        Core::TriggerMgr::getInstance()->ClearAll(); // the switch's freeze
        director->Update();
        ASSERT_EQ(m_pScene, director->GetCurrentScene());

        Core::Root* const root = Core::Root::getInstance();
        m_pSavedPhysics = root->pPhysicsDevice;
        Box2d::Box2DPhysicsDriver* const driver = Box2d::Box2DPhysicsDriver::getInstance();
        m_bSavedRunning = driver->m_bRunning;
        root->pPhysicsDevice = driver;
        driver->m_bRunning = true;

        Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
        m_SavedMode = {mode->m_pPlayer, mode->m_nLivingMonsters, mode->m_fOverviewZoom, mode->m_fPlayZoom};
        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        m_nSavedStage = levels->m_nStage;
        m_nSavedChapter = levels->m_nChapter;
        m_SavedHero = *Vozurur::HeroData::getInstance();
        m_bSavedBanner = Aux::AdBannerLoader::getInstance()->IsShown();
    }

    void TearDown() override
    {
        Utils::SafeRelease(m_pHero);
        Core::TriggerMgr::getInstance()->ClearAll();
        m_pDirector.reset(); // the scene leaves the director
        WindowTest::TearDown(); // the scene and its windows go
        Core::GameProjectFile::getInstance()->Clear();

        Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
        mode->m_pPlayer = m_SavedMode.m_pPlayer;
        mode->m_nLivingMonsters = m_SavedMode.m_nLiving;
        mode->m_fOverviewZoom = m_SavedMode.m_fOverview;
        mode->m_fPlayZoom = m_SavedMode.m_fPlay;
        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        levels->m_nStage = m_nSavedStage;
        levels->m_nChapter = m_nSavedChapter;
        RestoreHero();
        Core::Root::getInstance()->pPhysicsDevice = m_pSavedPhysics;
        Box2d::Box2DPhysicsDriver::getInstance()->m_bRunning = m_bSavedRunning;
        Core::Actor::resumeAll();
        Core::TriggerMgr::getInstance()->ClearAll();
        Vozurur::PadState::getInstance()->reset();
        Aux::AnalyticsMgr::getInstance()->Unregister(Utils::String("recording"));
        Aux::AdBannerLoader::getInstance()->SetVisible(m_bSavedBanner);
        Core::FontManager::getInstance()->Shutdown();
        Core::FontCache::getInstance()->ReleaseAll();
    }

    // Labels, bars and the window animations, as the shipped window files have
    // them: a label or bar is a plain node carrying its text label or progress bar.
    void Decorate(Core::FuiWindow* window) override
    {
        for (const char* name : LABELS) {
            Core::TextLabel::TextFormat format;
            format.m_FontName = "Arial";
            format.m_nFontSize = 12;
            format.m_Label = "file text";
            if (FindNode(window, name))
                CarryEntity(window, name, Core::TextLabel::create(format, nullptr, Core::TextLabel::CASE_NONE));
        }
        for (const char* name : BARS)
            if (FindNode(window, name))
                CarryEntity(window, name, Core::ProgressTimer::create(Utils::String("core/white.tex"), 2, 0.0f));
        Core::CutScene* const cutScene = Core::CutScene::create();
        for (const char* name : ANIMATIONS) {
            Core::CutSceneSequence* const sequence = Core::CutSceneSequence::create();
            sequence->setName(Utils::String(name));
            sequence->setMaxFrame(6000);
            if (!cutScene->addAnimation(sequence))
                sequence->Release();
        }
        window->SetCutScene(cutScene);
        if (Core::Node* const key = window->GetControl(Utils::String("key")))
            key->setVisible(false);
        // A window file's position is also the control's initial one.
        for (const char* name : {"bt-l", "bt-r", "bt-a", "bt-b"})
            if (Core::Node* const button = window->GetControl(Utils::String(name)))
                button->setInitialPosition(button->getPosition());
    }

    // The named control made a plain node at its place carrying the entity
    // (one reference, taken over).
    static void CarryEntity(Core::FuiWindow* window, const char* name, Core::Entity* entity)
    {
        Core::Node* const old = FindNode(window, name);
        if (!old || !entity) {
            if (entity)
                entity->Release();
            return;
        }
        Core::Node* const parent = old->getParentNode();
        Core::Node* const node = Core::Node::create(nullptr, Utils::String(name), old->getPosition());
        node->attachObject(entity);
        // A control of a layer hangs under the layer's content node.
        if (dynamic_cast<Core::FuiWindowLayer*>(parent ? parent->getParentNode() : nullptr)) {
            window->RemoveControl(Utils::String(name), true);
            window->AddToLayer(node, 0);
        } else {
            Core::Node* removed = parent->removeChild(Utils::String(name));
            Utils::SafeRelease(removed);
            parent->addChild(node);
        }
    }

    static Core::Node* Find(Core::FuiWindow* window, const char* name) { return FindNode(window, name); }

    static std::string LabelText(Core::FuiWindow* window, const char* name)
    {
        const Core::TextLabel* const label = Vozurur::LabelOf(Find(window, name));
        return label ? std::string(label->getShownText().c_str()) : std::string("(no label)");
    }
    static float BarProgress(Core::FuiWindow* window, const char* name)
    {
        const Core::Node* const node = Find(window, name);
        const Core::ProgressTimer* const bar = node ? dynamic_cast<Core::ProgressTimer*>(node->getAttachedObject()) : nullptr;
        return bar ? bar->getProgress() : -1.0f;
    }
    static bool IsPlaying(Core::FuiWindow* window, const char* animation)
    {
        Core::CutScene* const cutScene = window->GetCutScene();
        Core::Animation* const found = cutScene ? cutScene->getAnimation(Utils::String(animation)) : nullptr;
        return found && cutScene->isAnimationRunning(found);
    }

    // One frame as the director runs it over the test's scene: the windows'
    // update and late update, then the fixture's frame.
    void Frame()
    {
        Core::FuiManager* const windows = m_pScene->GetWindowManager();
        windows->NotifyUpdate(FRAME_TIME);
        windows->NotifyLateUpdate(FRAME_TIME);
        WindowTest::Frame();
    }

    std::string TopName() const
    {
        const Core::FuiWindow* const top = m_pScene->GetTopWindow();
        return top ? std::string(top->getName().c_str()) : std::string("(none)");
    }

    // A window the scene has but does not show, so a push or show finds it.
    void AddHiddenWindow(const char* name)
    {
        Core::FuiWindow* const window = Core::FuiWindow::Create(Utils::String(name), Utils::Dim<float>(VIEW_WIDTH, VIEW_HEIGHT));
        window->AddLayer(Core::FuiWindowLayer::Create(Utils::String("layer")), Core::FuiWindowLayer::NO_INDEX);
        window->setVisible(false);
        EXPECT_EQ(1u, m_pScene->AddWindow(window));
    }

    // The same unless the scene has that window already (a closed one is gone).
    void EnsureHiddenWindow(const char* name)
    {
        if (!m_pScene->FindWindow(Utils::String(name)))
            AddHiddenWindow(name);
    }

    // Finger down and up again on a node under a control.
    void TapNode(Core::FuiWindow* window, const char* name)
    {
        Core::Node* const node = FindNode(window, name);
        ASSERT_NE(nullptr, node) << name;
        TapAt(PointOnNode(node));
    }

    // A key pressed (action 0) or released (1), offered to the scene's windows.
    void Key(u16 nKey, u32 nAction)
    {
        Core::KeyEventArgs args(nKey, nAction);
        m_pScene->OnEvent(&args);
    }

    // The game mode's hero, locked or not; no body, no stage.
    Vozurur::Player* MakeHero(bool bLocked)
    {
        m_pHero = Vozurur::Player::Create();
        m_pHero->setLocked(bLocked);
        Vozurur::AMode::getInstance()->m_pPlayer = m_pHero;
        return m_pHero;
    }

    static bool PlayRunning() { return Box2d::Box2DPhysicsDriver::getInstance()->m_bRunning; }

    GameFixtures::GameClassesScope m_Classes;
    GameFixtures::RecordingAnalytics m_Analytics;
    Vozurur::Player* m_pHero = nullptr;

private:
    void RestoreHero()
    {
        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        hero->m_LevelRows = m_SavedHero.m_LevelRows;
        hero->m_nLevel = m_SavedHero.m_nLevel;
        hero->m_nExp = m_SavedHero.m_nExp;
        hero->m_nGolds = m_SavedHero.m_nGolds;
        hero->m_nStars = m_SavedHero.m_nStars;
        hero->m_nStageStars = m_SavedHero.m_nStageStars;
        hero->m_bHasKey = m_SavedHero.m_bHasKey;
        hero->m_nReliveCoins = m_SavedHero.m_nReliveCoins;
        hero->m_nCurrentHP = m_SavedHero.m_nCurrentHP;
        hero->m_nMaxHP = m_SavedHero.m_nMaxHP;
    }

    struct SavedHero
    {
        std::vector<Vozurur::HeroData::LevelRow> m_LevelRows;
        u32 m_nLevel = 0, m_nExp = 0, m_nGolds = 0, m_nStars = 0, m_nStageStars = 0;
        bool m_bHasKey = false;
        u32 m_nReliveCoins = 0, m_nCurrentHP = 0, m_nMaxHP = 0;
        SavedHero& operator=(const Vozurur::HeroData& hero)
        {
            m_LevelRows = hero.m_LevelRows;
            m_nLevel = hero.m_nLevel;
            m_nExp = hero.m_nExp;
            m_nGolds = hero.m_nGolds;
            m_nStars = hero.m_nStars;
            m_nStageStars = hero.m_nStageStars;
            m_bHasKey = hero.m_bHasKey;
            m_nReliveCoins = hero.m_nReliveCoins;
            m_nCurrentHP = hero.m_nCurrentHP;
            m_nMaxHP = hero.m_nMaxHP;
            return *this;
        }
    };
    struct SavedMode
    {
        Vozurur::Player* m_pPlayer;
        i32 m_nLiving;
        float m_fOverview;
        float m_fPlay;
    };

    TestSupport::TempFolder m_Folder{"hud"};
    std::unique_ptr<TestSupport::DirectorScope> m_pDirector;
    Phys::PhysicsDevice* m_pSavedPhysics = nullptr;
    bool m_bSavedRunning = false;
    bool m_bSavedBanner = false;
    SavedMode m_SavedMode = {};
    SavedHero m_SavedHero;
    i32 m_nSavedStage = 0;
    i32 m_nSavedChapter = 0;
};

} // namespace HudFixtures
