#pragma once
// A stage for the hero, run headless at a fixed 1/60 s: the engine root with
// a headless screen of 480 x 320 pixels drawn by the director's render
// system, a Box2D world (gravity -10, unit scale 1) with a ground, a current
// scene "customs" whose map has the camera markers on its objects' layer, the
// hero object built part by part (character, "all", "hero", "weapon",
// "attackL", "attackR", "effect", a cutscene with the hero's sequences), a
// scripted keyboard, a recording sound pool and analytics back end, and the
// game's tables written by the test writers. Everything the stage changes in
// the game's singletons is put back when it goes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/Director/core_Director.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Level/core_OrthoTiledLayer.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_ColliderBox2D.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_Material.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/Tweens/core_DelayAnim.h"
#include "Engine/Timer/core_Clock.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteAnim.h"
#include "GameFixtures.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "LibAux/Analytics/aux_AnalyticsSDK.h"
#include "RenderDevice/rd_RenderContext.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/DirectorFixtures.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "TestSupport/SprtWriter.h"
#include "TestSupport/StubAudioDevice.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Services/voz_PadState.h"

namespace HeroStageFixtures {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float JUMP_SPEED = 6.0f;
constexpr float JUMP_HOLD = 0.25f;
constexpr int VIEW_WIDTH = 480;
constexpr int VIEW_HEIGHT = 320;

// Every effect the pool is asked to play, with its volume and pitch.
struct PlayedSound
{
    std::string m_File;
    float m_fPitch;
};
class RecordingPool : public Ad::AudioPool
{
public:
    u32 Preload(const Utils::String&) override { return 31; }
    void Clear() override {}
    u32 Play(const Utils::String& fileName, float, float fPitch) override
    {
        m_Played.push_back({fileName, fPitch});
        return 0;
    }
    u32 PlayLoop(const Utils::String&, float, float) override { return 0; }
    void StopLoop(const Utils::String&) override {}

    int Count(const std::string& file) const
    {
        int n = 0;
        for (const PlayedSound& sound : m_Played)
            n += sound.m_File == file ? 1 : 0;
        return n;
    }
    std::vector<PlayedSound> m_Played;
};
class RecordingAudioDevice : public TestSupport::StubAudioDevice
{
public:
    Ad::AudioPool* GetPool() override { return &m_Pool; }
    RecordingPool m_Pool;
};

using GameFixtures::RecordingAnalytics;

// Writes down what the hero data tells its listeners.
class RecordingListener : public Vozurur::HeroData::Listener
{
public:
    void onCurrentHP(u32 nHP) override { m_Told.push_back("hp " + std::to_string(nHP)); }
    void onGolds(u32 nGolds) override { m_Told.push_back("golds " + std::to_string(nGolds)); }
    void onHasKey(bool bKey) override { m_Told.push_back(bKey ? "key" : "no key"); }
    void onReliveCoin(u32 nCoins) override { m_Told.push_back("coins " + std::to_string(nCoins)); }
    void onLevel(u32 nLevel) override { m_Told.push_back("level " + std::to_string(nLevel)); }
    void onExp(u32 nExp, u32) override { m_Told.push_back("exp " + std::to_string(nExp)); }
    void onShopDoor() override { m_Told.push_back("shop door"); }
    void onHealDoor() override { m_Told.push_back("heal door"); }
    bool onExitDoor() override
    {
        m_Told.push_back("exit door");
        return true;
    }
    std::vector<std::string> m_Told;
};

// An actor that writes down the damage it is sent.
class Target : public Vozurur::AEntity
{
public:
    static Target* Make(const char* className = nullptr)
    {
        Target* const target = new Target();
        if (className)
            target->setClass(Utils::String(className));
        return target;
    }
    void onMessage(Core::Actor::AMsg* message) override
    {
        if (const Vozurur::HurtMsg* const hurt = dynamic_cast<Vozurur::HurtMsg*>(message))
            m_Damage.push_back(hurt->m_nDamage);
    }
    std::vector<u32> m_Damage;
};

// The tables the hero reads.
inline std::vector<unsigned char> DefaultTable()
{
    TestSupport::DbcWriter writer({"id", "jump", "hold", "gravity"});
    writer.AddRow({0, JUMP_SPEED, JUMP_HOLD, -10.0f});
    return writer.Bytes();
}
inline std::vector<unsigned char> ShopTable()
{
    TestSupport::DbcWriter writer({"id", "label", "c2", "c3", "sprite"});
    writer.AddRow({1, "stick", 0, 0, "role/warrior/weapon1.sprt"});
    writer.AddRow({2, "sword", 0, 0, "role/warrior/weapon2.sprt"});
    return writer.Bytes();
}
// A sprite file whose animations each show the frames for 0.1 s.
inline std::vector<unsigned char> SpriteFile(std::initializer_list<const char*> names, size_t nFrames)
{
    std::vector<TestSupport::SprtAnim> anims;
    for (const char* name : names) {
        TestSupport::SprtAnim anim;
        anim.name = name;
        anim.interval = 0.1f;
        anim.frames.assign(nFrames, TestSupport::SprtFrame{"fx.tex", {0.5f, 0.5f}});
        anims.push_back(anim);
    }
    return TestSupport::WriteSprt(0x10000003, {{"BASE", TestSupport::SprtBase("fx.tex", 0.5f, 0.5f)},
                                              {"ANMS", TestSupport::SprtAnims(anims)}});
}
// An effect: "play" of one frame.
inline std::vector<unsigned char> EffectSprite()
{
    return SpriteFile({"play"}, 1);
}

// Clock source of the stage: time moves only when a frame is run.
inline f64& StageTime()
{
    static f64 s_fTime = 1000.0;
    return s_fTime;
}
inline f64 StageClock()
{
    return StageTime();
}

class HeroStage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_nWidth = VIEW_WIDTH;
        desc.m_nHeight = VIEW_HEIGHT;
        desc.m_pAudioDevice = &m_Audio;
        m_pRoot.reset(new TestSupport::EngineRoot(desc));
        ASSERT_TRUE(m_pRoot->IsReady());
        m_Handlers.AddEngineHandlers();
        m_pSavedSource = Core::Clock::getInstance()->SetTimeSource(&StageClock);
        Core::Clock::getInstance()->Reset();

        Core::Root* const root = Core::Root::getInstance();
        m_pSavedInput = root->pInputDevice;
        root->pInputDevice = &m_Input;
        Phys::WorldDesc world;
        world.gravity = Math::Vector3(0.0f, -10.0f, 0.0f);
        ASSERT_EQ(RESULT_OK, m_Driver.Initialize(world));
        root->pPhysicsDevice = &m_Driver;

        // The scene scope leaves the file system without mounts: the stage's files come after it.
        m_pScene.reset(new TestSupport::CurrentSceneScope("customs"));
        ASSERT_NE(m_pScene->GetScene(), nullptr);
        TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{
            {"data/default.dbc", DefaultTable()},
            {"data/shop.dbc", ShopTable()},
            {"role/warrior/weapon2.sprt", SpriteFile({"stay", "walk", "jump", "act", "act1"}, 5)},
            {"fx/break.sprt", EffectSprite()},
            {"fx/gem.sprt", EffectSprite()},
            {"partical/lvup.sprt", EffectSprite()}});
        m_pSystem = Core::RenderSystem::Create();
        Rd::RenderContext* const context = m_pRoot->GetContext();
        context->AddRef();
        m_pSystem->SetRenderContext(context);
        Core::Director::getInstance()->SetRenderContext(m_pSystem);
        Core::__PTR_GLOBAL->pCurrentRenderSystem = m_pSystem;
        Aux::AnalyticsMgr::getInstance()->Register(Utils::String("hero-test"), &m_Analytics);

        SaveSingletons();
        Vozurur::HeroData* const data = Vozurur::HeroData::getInstance();
        data->m_nCurrentHP = 100;
        data->m_nMaxHP = 100;
        data->m_nDamage = 10;
        data->m_nCritical = 0;
        data->m_nWeaponSpeed = 1;
        data->m_Equipment[Vozurur::HeroData::SLOT_WEAPON] = 2;
        data->m_bHasKey = false;
        data->m_nGolds = 50;
        data->m_nReliveCoins = 3;
        data->m_nStageStars = 1;
        data->m_WeaponSound = "sound/sword.ogg";
        data->m_fWeaponSoundPitch = 1.0f;
        // A level table of its own, so a kill or an experience pick-up levels
        // the hero by it whatever test ran before.
        data->m_LevelRows.assign(Vozurur::HeroData::MAX_LEVEL + 1, Vozurur::HeroData::LevelRow{5, 10, 7, 100});
        data->m_nLevel = 0;
        data->m_nExp = 0;
        data->addListener(&m_Listener);
        m_Listener.m_Told.clear();
        Vozurur::LevelTable::getInstance()->m_nChapter = 0;
        Vozurur::LevelTable::getInstance()->m_nStage = 2;

        BuildMap();
        m_pGround = Solid("ground", Math::Vector3(0.0f, 0.0f, 0.0f), 400.0f, 2.0f, 0.5f, 1.0f);
    }

    void TearDown() override
    {
        for (Core::Node* node : m_Solids)
            node->Release();
        m_Solids.clear();
        ReleaseHero();
        ReleaseObjects();
        Core::DeferredRelease::getInstance()->Flush();
        Core::HandlersMgr::getInstance()->Dispatch();
        Vozurur::HeroData::getInstance()->removeListener(&m_Listener);
        RestoreSingletons();
        Aux::AnalyticsMgr::getInstance()->Unregister(Utils::String("hero-test"));
        Core::Director::getInstance()->Unbind();
        m_pScene.reset();
        Core::__PTR_GLOBAL->pCurrentRenderSystem = nullptr;
        Utils::SafeRelease(m_pSystem);
        Core::Root* const root = Core::Root::getInstance();
        root->pPhysicsDevice = nullptr;
        m_Driver.DestroyAllBodies();
        m_Driver.Shutdown();
        root->pInputDevice = m_pSavedInput;
        Core::Clock::getInstance()->SetTimeSource(m_pSavedSource);
        Core::TriggerMgr::getInstance()->ClearAll();
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pRoot.reset();
    }

    // ---- the stage ---------------------------------------------------------------

    // Three layers; the markers on layer 1 give the camera rectangle.
    void BuildMap(bool bMarkers = true)
    {
        Core::TiledMap* const map = Core::TiledMap::Create();
        map->AddLayer(Core::OrthoTiledLayer::Create("ground"), Core::TiledMap::APPEND);
        map->AddLayer(Core::OrthoTiledLayer::Create("objects"), Core::TiledMap::APPEND);
        map->AddLayer(Core::OrthoTiledLayer::Create("cover"), Core::TiledMap::APPEND);
        Core::Node* const objects = map->getLayer(1)->getRootNode();
        if (bMarkers) {
            Core::Node::create(objects, Utils::String("screen-leftdown"), Math::Vector3(-100.0f, -20.0f, 0.0f));
            Core::Node::create(objects, Utils::String("screen-rightup"), Math::Vector3(100.0f, 80.0f, 0.0f));
        }
        Core::Node::create(map->getLayer(2)->getRootNode(), Utils::String("#hidden"));
        Scene()->SetTiledMap(map, Math::Vector3(1.0f, 1.0f, 1.0f));
        map->getCamera()->setOrthoZoom(0.1f);
    }
    Core::CScene* Scene() const { return m_pScene->GetScene(); }
    Core::TiledMap* Map() const { return Scene()->GetTiledMap(); }
    Core::Node* Marker(const char* name) const { return Map()->getLayer(1)->getRootNode()->getChild(name); }

    // A body of the level (no actor): a box of the size with the node's origin
    // at the fractions of it.
    Phys::RigidBody2D* Solid(const char* name, const Math::Vector3& at, float fWidth, float fHeight, float fCx,
                             float fCy, u32 nSurface = 0, bool bSensor = false)
    {
        Core::Node* const node = Core::Node::create(nullptr, Utils::String(name), at);
        Core::ColliderBox2D* const box = Core::ColliderBox2D::Create();
        box->setSize(Utils::Dim<float>(fWidth, fHeight));
        box->setCenter(Utils::Point<float>(fCx, fCy));
        box->setSurfaceType(nSurface);
        box->setTrigger(bSensor);
        node->addComponent(box);
        node->initialize();
        m_Solids.push_back(node);
        return box->getBody();
    }

    // A game object with the actor and a 1 x 1 sensor box of that surface at the place.
    Core::GameObject* ObjectWith(const char* name, Core::Actor* actor, const Math::Vector3& at, u32 nSurface = 0,
                                 bool bSensor = true)
    {
        Core::GameObject* const object = Core::GameObject::create(Utils::String(name));
        object->setPosition(at);
        object->addComponent(actor);
        Core::ColliderBox2D* const box = Core::ColliderBox2D::Create();
        box->setSize(Utils::Dim<float>(1.0f, 1.0f));
        box->setCenter(Utils::Point<float>(0.5f, 0.0f));
        box->setSurfaceType(nSurface);
        box->setTrigger(bSensor);
        box->setUsage(Phys::USAGE_MANUAL);
        object->addComponent(box);
        object->initialize();
        m_Objects.push_back(object);
        return object;
    }

    void ReleaseObjects()
    {
        for (Core::GameObject* object : m_Objects)
            object->Release();
        m_Objects.clear();
    }

    // ---- the hero ------------------------------------------------------------------

    // Frame animations of five empty frames, 0.5 s each.
    static void AddAnims(Core::Sprite* target, std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            Core::SpriteAnim* const anim = Core::SpriteAnim::alloc(std::vector<Core::SpriteAnim::FRAME>(5), 0.1f);
            anim->setName(Utils::String(name));
            target->addAnimation(anim);
        }
    }
    static void AddSequences(Core::CutScene* cutScene, std::initializer_list<const char*> names, u32 nFrames = 15)
    {
        for (const char* name : names) {
            Core::CutSceneSequence* const sequence = Core::CutSceneSequence::create();
            sequence->setName(Utils::String(name));
            sequence->setMaxFrame(nFrames);
            cutScene->addAnimation(sequence);
        }
    }
    Core::Node* Part(Core::Node* parent, const char* name, const Math::Vector3& at = Math::Vector3::ZERO)
    {
        Core::Node* const node = Core::Node::create(parent, Utils::String(name), at);
        m_pHeroObject->registerNamedNode(node);
        return node;
    }
    static Core::ColliderBox2D* AttackBox()
    {
        Core::ColliderBox2D* const box = Core::ColliderBox2D::Create();
        box->setSize(Utils::Dim<float>(1.0f, 1.0f));
        box->setCenter(Utils::Point<float>(0.5f, 0.5f));
        box->setTrigger(true);
        box->setUsage(Phys::USAGE_MANUAL);
        return box;
    }

    // The hero standing at the place, started, after frames to settle on the ground.
    Vozurur::Player* SpawnHero(const Math::Vector3& at = Math::Vector3(0.0f, 0.05f, 0.0f), bool bComplete = true,
                               int nSettleFrames = 20)
    {
        m_pHeroObject = Core::GameObject::create(Utils::String("Player"));
        m_pHeroObject->setPosition(at);
        m_pHero = Vozurur::Player::Create();
        m_pHeroObject->addComponent(m_pHero);
        Core::CharacterController2D* const controller = Core::CharacterController2D::Create();
        controller->setSize(Utils::Dim<float>(1.0f, 2.0f));
        controller->setCenter(Utils::Point<float>(0.5f, 0.0f));
        m_pHeroObject->addComponent(controller);
        if (bComplete) {
            Core::Node* const all = Part(m_pHeroObject, "all");
            m_pBody = Core::Sprite::create();
            AddAnims(m_pBody, {"stay", "walk", "jump", "act", "act2"});
            Part(all, "hero")->attachObject(m_pBody);
            m_pWeapon = Core::Sprite::create();
            AddAnims(m_pWeapon, {"stay", "walk", "jump", "act", "act1"});
            Part(all, "weapon")->attachObject(m_pWeapon);
            Part(m_pHeroObject, "attackL", Math::Vector3(-1.0f, 1.0f, 0.0f))->addComponent(AttackBox());
            Part(m_pHeroObject, "attackR", Math::Vector3(1.0f, 1.0f, 0.0f))->addComponent(AttackBox());
            Part(m_pHeroObject, "effect");
            m_pCutScene = Core::CutScene::create();
            AddSequences(m_pCutScene, {"indoor", "hit", "dead", "victory", "revive"});
            m_pHeroObject->addChild(m_pCutScene);
        }
        m_pHeroObject->initialize();
        Core::Actor::startPendingActors();
        Frames(nSettleFrames);
        return m_pHero;
    }
    void ReleaseHero()
    {
        if (!m_pHeroObject)
            return;
        m_pHeroObject->Release();
        m_pHeroObject = nullptr;
        m_pHero = nullptr;
        m_pBody = m_pWeapon = nullptr;
        m_pCutScene = nullptr;
    }

    // ---- frames and input ----------------------------------------------------------

    void Frame()
    {
        StageTime() += FRAME;
        Core::Root* const root = Core::Root::getInstance();
        root->Update();
        root->EndFrame();
    }
    void Frames(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            Frame();
    }
    // Frames until the predicate holds (at most nLimit); how many ran.
    template <class F> int FramesUntil(F done, int nLimit = 600)
    {
        for (int i = 1; i <= nLimit; ++i) {
            Frame();
            if (done())
                return i;
        }
        return -1;
    }
    void Hold(u32 nKey, bool bDown = true) { m_Input.SetKeyDown(nKey, bDown); }
    void Press(u32 nKey)
    {
        m_Input.SetKeyDown(nKey, true);
        Core::KeyEventArgs down(u16(nKey), Core::KeyEventArgs::ACTION_PRESSED);
        m_Input.ProcessEvent(&down);
    }
    void Release(u32 nKey)
    {
        m_Input.SetKeyDown(nKey, false);
        Core::KeyEventArgs up(u16(nKey), Core::KeyEventArgs::ACTION_RELEASED);
        m_Input.ProcessEvent(&up);
    }

    Math::Vector3 Velocity() const { return m_pHero->m_pCharacter->GetLinearVelocity(); }
    std::string State() const
    {
        const Core::Actor::AState* const state = m_pHero->getCurrentState();
        return state ? std::string(state->m_Name.c_str()) : std::string();
    }
    bool Running(Core::Animatable* target, const char* name) const
    {
        return target->isAnimationRunning(target->getAnimation(Utils::String(name)));
    }
    bool SequenceRunning(const char* name) const { return Running(m_pCutScene, name); }
    std::vector<float> Pitches(const std::string& file) const
    {
        std::vector<float> pitches;
        for (const PlayedSound& sound : m_Audio.m_Pool.m_Played)
            if (sound.m_File == file)
                pitches.push_back(sound.m_fPitch);
        return pitches;
    }

    // ---- singletons put back -------------------------------------------------------

    struct SavedHeroData
    {
        u32 m_nCurrentHP, m_nMaxHP, m_nDamage, m_nCritical, m_nGolds, m_nReliveCoins, m_nStageStars, m_nLevel, m_nExp;
        u32 m_Equipment[Vozurur::HeroData::SLOT_COUNT];
        i32 m_nWeaponSpeed;
        bool m_bHasKey;
        Utils::String m_WeaponSound;
        float m_fWeaponSoundPitch;
        std::vector<Vozurur::HeroData::LevelRow> m_LevelRows;
    };
    void SaveSingletons()
    {
        const Vozurur::HeroData* const data = Vozurur::HeroData::getInstance();
        m_SavedData = SavedHeroData{data->m_nCurrentHP, data->m_nMaxHP, data->m_nDamage, data->m_nCritical,
                                    data->m_nGolds, data->m_nReliveCoins, data->m_nStageStars, data->m_nLevel,
                                    data->m_nExp, {}, data->m_nWeaponSpeed, data->m_bHasKey, data->m_WeaponSound,
                                    data->m_fWeaponSoundPitch, data->m_LevelRows};
        for (u32 i = 0; i < Vozurur::HeroData::SLOT_COUNT; ++i)
            m_SavedData.m_Equipment[i] = data->m_Equipment[i];
        const Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        m_nSavedChapter = levels->m_nChapter;
        m_nSavedStage = levels->m_nStage;
        Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
        m_SavedThings = mode->m_ThingsByType;
        m_pSavedDoor = mode->m_pDoor;
    }
    void RestoreSingletons()
    {
        Vozurur::HeroData* const data = Vozurur::HeroData::getInstance();
        const SavedHeroData& s = m_SavedData;
        data->m_nCurrentHP = s.m_nCurrentHP;
        data->m_nMaxHP = s.m_nMaxHP;
        data->m_nDamage = s.m_nDamage;
        data->m_nCritical = s.m_nCritical;
        data->m_nGolds = s.m_nGolds;
        data->m_nReliveCoins = s.m_nReliveCoins;
        data->m_nStageStars = s.m_nStageStars;
        data->m_nLevel = s.m_nLevel;
        data->m_nExp = s.m_nExp;
        for (u32 i = 0; i < Vozurur::HeroData::SLOT_COUNT; ++i)
            data->m_Equipment[i] = s.m_Equipment[i];
        data->m_nWeaponSpeed = s.m_nWeaponSpeed;
        data->m_bHasKey = s.m_bHasKey;
        data->m_WeaponSound = s.m_WeaponSound;
        data->m_fWeaponSoundPitch = s.m_fWeaponSoundPitch;
        data->m_LevelRows = s.m_LevelRows;
        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        levels->m_nChapter = m_nSavedChapter;
        levels->m_nStage = m_nSavedStage;
        Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
        mode->m_ThingsByType = m_SavedThings;
        mode->m_pDoor = m_pSavedDoor;
        Vozurur::PadState::getInstance()->reset();
    }

    RecordingAudioDevice m_Audio;
    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
    TestSupport::ScopedFileHandlers m_Handlers;
    GameFixtures::SettingsScope m_Settings;
    GameFixtures::GameClassesScope m_Classes;
    Core::Clock::TimeSource m_pSavedSource = nullptr;
    Core::iOSInput m_Input;
    Core::EventManager* m_pSavedInput = nullptr;
    Box2d::Box2DPhysicsDriver m_Driver;
    std::unique_ptr<TestSupport::CurrentSceneScope> m_pScene;
    Core::RenderSystem* m_pSystem = nullptr;
    RecordingAnalytics m_Analytics;
    RecordingListener m_Listener;

    Phys::RigidBody2D* m_pGround = nullptr;
    std::vector<Core::Node*> m_Solids;            // one reference each
    std::vector<Core::GameObject*> m_Objects;     // one reference each
    Core::GameObject* m_pHeroObject = nullptr;    // one reference
    Vozurur::Player* m_pHero = nullptr;           // held by the object
    Core::Sprite* m_pBody = nullptr;
    Core::Sprite* m_pWeapon = nullptr;
    Core::CutScene* m_pCutScene = nullptr;

    SavedHeroData m_SavedData{};
    i32 m_nSavedChapter = 0;
    i32 m_nSavedStage = 0;
    std::map<u32, Vozurur::AMode::ThingList> m_SavedThings;
    Core::GameObject* m_pSavedDoor = nullptr;
};

} // namespace HeroStageFixtures
