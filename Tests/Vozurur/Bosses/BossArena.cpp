#include "BossArena.h"

#include <algorithm>
#include <cmath>

#include "Component/cu_Object.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/core_PhysObjMgr.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/LevelFileWriter.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/ObjFileWriter.h"
#include "TestSupport/SprtWriter.h"
#include "TestSupport/TexfWriter.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Math/util_Random.h"
#include "Vozurur/Bosses/voz_Boss.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Services/voz_SoundMgr.h"
#include "Vozurur/Stage/voz_Projectile.h"

// The program-wide generator's draw (the linker's "__real_" name) and the
// wrapper every caller outside Tier0's own source reaches.
i32 RealRangeInt(i32 nMin, i32 nMax) __asm__("__real__ZN5Utils6Random8RangeIntEii");
i32 WrappedRangeInt(i32 nMin, i32 nMax) __asm__("__wrap__ZN5Utils6Random8RangeIntEii");

i32 WrappedRangeInt(i32 nMin, i32 nMax)
{
    if (BossArena::ForcedRandom* const forced = BossArena::ForcedRandom::Current())
        return forced->draw(nMin, nMax);
    return RealRangeInt(nMin, nMax);
}

namespace BossArena {

namespace {

using TestSupport::LevelFileWriter;
using TestSupport::ObjFileWriter;

const uint32_t VT_VECTOR3 = 13, VT_DIM_FLOAT = 24, VT_POINT_FLOAT = 26;
const uint32_t CHILD = ObjFileWriter::BIND_CHILD, COMPONENT = ObjFileWriter::BIND_COMPONENT;
const uint32_t SPRT_CHUNKED = 0x10000003;
const char* const ANALYTICS_NAME = "boss-arena";
const float SEQUENCE_FPS = 30.0f; // cutscene frames a second

ForcedRandom* g_pForced = nullptr;

// The records of one object or map file, the root first.
class Records
{
public:
    uint32_t Add(const char* className, const char* name, uint32_t parent, uint32_t kind)
    {
        const uint32_t id = uint32_t(m_Objects.size());
        m_Objects.push_back({id, className, {}});
        if (name)
            m_Objects.back().m_Values.String("Name", name);
        if (id != 0)
            m_Binds.push_back({id, parent, uint8_t(kind)});
        return id;
    }
    TestSupport::ValueSetWriter& Values(uint32_t id) { return m_Objects[id].m_Values; }
    uint32_t Node(uint32_t parent, const char* name, float x, float y)
    {
        const uint32_t id = Add("Core.Node", name, parent, CHILD);
        Values(id).Floats("Position", VT_VECTOR3, {x, y, 0.0f});
        return id;
    }

    std::vector<ObjFileWriter::Object> m_Objects;
    std::vector<ObjFileWriter::Bind> m_Binds;
};

// The figure: one 64 x 64 picture, the six animations a boss plays.
std::vector<unsigned char> BossSprite()
{
    std::vector<TestSupport::SprtAnim> anims;
    for (const char* name : {"move", "stay", "atc1", "atc2", "atc3", "attack1", "attack2", "attack3", "act1", "act3",
                             "jump-up", "jump-down"}) {
        TestSupport::SprtAnim sprite;
        sprite.name = name;
        sprite.interval = 0.1f;
        for (int i = 0; i < 3; ++i) {
            TestSupport::SprtFrame frame;
            frame.image = "role/boss/arena-boss.tex";
            sprite.frames.push_back(frame);
        }
        anims.push_back(sprite);
    }
    return TestSupport::WriteSprt(SPRT_CHUNKED, {{"BASE", TestSupport::SprtBase("role/boss/arena-boss.tex", 0.5f, 0.5f)},
                                                 {"ANMS", TestSupport::SprtAnims(anims)}});
}

std::string BossFileName(const BossShape& shape)
{
    std::string name = std::string("role/boss/") + shape.m_BossClass + "-";
    for (bool part : {shape.m_bController, shape.m_bCollider, shape.m_bColliders, shape.m_bDeadSequence,
                      shape.m_bSensorBody, shape.m_bShowSequences})
        name += part ? '1' : '0';
    for (const std::vector<std::string>* extras : {&shape.m_ExtraNodes, &shape.m_ExtraSequences})
        for (const std::string& extra : *extras)
            name += "-" + extra;
    if (shape.m_StrikeNode)
        name += std::string("-") + shape.m_StrikeNode;
    return name + "-" + std::to_string(int(shape.m_fDeadSeconds * 100.0f)) + ".obj";
}

// The boss object: its origin at the feet, in the middle of its box; the
// figure under "all", the melee colliders on their sides from the root.
std::vector<unsigned char> BossFile(const BossShape& shape)
{
    Records file;
    file.Add("Core.GameObject", "boss", 0, CHILD);
    if (shape.m_bController) {
        const uint32_t controller = file.Add("Core.CharacterController2D", nullptr, 0, COMPONENT);
        file.Values(controller)
            .Floats("Size", VT_DIM_FLOAT, {BOSS_SIZE, BOSS_SIZE})
            .Floats("Center", VT_POINT_FLOAT, {0.5f, 0.0f});
    }
    if (shape.m_bCollider) {
        const uint32_t box = file.Add("Core.ColliderBox2D", nullptr, 0, COMPONENT);
        file.Values(box)
            .Floats("Size", VT_DIM_FLOAT, {BOSS_SIZE, BOSS_SIZE})
            .Floats("Center", VT_POINT_FLOAT, {0.5f, 0.0f})
            .U32("Usage", 1);
    }
    if (shape.m_bSensorBody) {
        const uint32_t box = file.Add("Core.ColliderBox2D", nullptr, 0, COMPONENT);
        file.Values(box)
            .Floats("Size", VT_DIM_FLOAT, {BOSS_SIZE, BOSS_SIZE})
            .Floats("Center", VT_POINT_FLOAT, {0.5f, 0.0f})
            .Bool("IsTrigger", true)
            .U32("Usage", 2);
    }
    file.Add(shape.m_BossClass, nullptr, 0, COMPONENT);
    const uint32_t turn = file.Add("Core.Node", "all", 0, CHILD);
    const uint32_t figure = file.Node(turn, "boss", 0.0f, BOSS_SIZE / 2.0f);
    file.Values(file.Add("Core.Sprite", nullptr, figure, COMPONENT)).String("FileName", "role/boss/arena-boss.sprt");
    if (shape.m_bColliders) {
        for (const auto& side : {std::make_pair("attackL", -STRIKE_OFFSET), std::make_pair("attackR", STRIKE_OFFSET)}) {
            const uint32_t node = file.Node(0, side.first, side.second, BOSS_SIZE / 2.0f);
            file.Values(file.Add("Core.ColliderBox2D", nullptr, node, COMPONENT))
                .Floats("Size", VT_DIM_FLOAT, {STRIKE_WIDTH, BOSS_SIZE - 16.0f})
                .Bool("IsTrigger", true)
                .U32("Usage", 2);
        }
    }
    for (const std::string& extra : shape.m_ExtraNodes)
        file.Node(0, extra.c_str(), 0.0f, 0.0f);
    if (shape.m_StrikeNode) {
        const uint32_t node = file.Node(turn, shape.m_StrikeNode, FRONT_STRIKE_X, BOSS_SIZE / 2.0f);
        file.Values(file.Add("Core.ColliderBox2D", nullptr, node, COMPONENT))
            .Floats("Size", VT_DIM_FLOAT, {STRIKE_WIDTH, BOSS_SIZE - 16.0f})
            .Bool("IsTrigger", true)
            .U32("Usage", 2);
    }
    const uint32_t cutScene = file.Add("Core.CutScene", nullptr, 0, CHILD);
    file.Values(file.Add("Core.CutSceneSequence", "hit", cutScene, CHILD)).U32("MaxFrame", 9);
    if (shape.m_bShowSequences)
        for (const char* sequence : {"onclose", "onshow"})
            file.Values(file.Add("Core.CutSceneSequence", sequence, cutScene, CHILD)).U32("MaxFrame", 6);
    for (const std::string& extra : shape.m_ExtraSequences)
        if (extra != "onclose" && extra != "onshow")
            file.Values(file.Add("Core.CutSceneSequence", extra.c_str(), cutScene, CHILD)).U32("MaxFrame", 6);
    if (shape.m_bDeadSequence)
        file.Values(file.Add("Core.CutSceneSequence", "dead", cutScene, CHILD))
            .U32("MaxFrame", uint32_t(std::lround(shape.m_fDeadSeconds * SEQUENCE_FPS)));
    return ObjFileWriter().Cont(file.m_Objects).Binds(file.m_Binds).File();
}

} // namespace

// ---- forced draws ------------------------------------------------------------------

ForcedRandom::ForcedRandom(i32 nValue) : m_nValue(nValue), m_pOuter(g_pForced)
{
    g_pForced = this;
}

ForcedRandom::~ForcedRandom()
{
    g_pForced = m_pOuter;
}

ForcedRandom* ForcedRandom::Current()
{
    return g_pForced;
}

i32 ForcedRandom::draw(i32 nMin, i32 nMax)
{
    m_Ranges.push_back({nMin, nMax});
    return std::min(std::max(m_nValue, nMin), nMax);
}

// ---- tables ----------------------------------------------------------------------------

std::vector<unsigned char> BossTable(const std::vector<BossRow>& rows, u32 nColumns)
{
    std::vector<std::string> names;
    for (u32 i = 0; i < nColumns; ++i)
        names.push_back("c" + std::to_string(i));
    TestSupport::DbcWriter writer(names);
    for (const BossRow& row : rows) {
        std::vector<TestSupport::DbcCell> cells{
            1,
            "boss",
            row.m_nHP,
            row.m_nDamage,
            row.m_nExp,
            row.m_DeathEffect,
            0,
            row.m_Projectile,
            row.m_PieceTexture,
            row.m_PieceSequence,
            0,
            0,
            row.m_fSpeed,
        };
        for (float f : row.m_fParameters)
            cells.push_back(f);
        cells.push_back(row.m_HitSound);
        cells.push_back(row.m_fHitPitch);
        while (cells.size() < nColumns)
            cells.push_back(0);
        cells.resize(nColumns, 0);
        writer.AddRow(cells);
    }
    return writer.Bytes();
}

std::vector<unsigned char> SequenceObject(const char* name, const char* sequence)
{
    Records file;
    file.Add("Core.GameObject", name, 0, CHILD);
    const uint32_t cutScene = file.Add("Core.CutScene", nullptr, 0, CHILD);
    file.Values(file.Add("Core.CutSceneSequence", sequence, cutScene, CHILD)).U32("MaxFrame", 6);
    return ObjFileWriter().Cont(file.m_Objects).Binds(file.m_Binds).File();
}

// ---- set-up -------------------------------------------------------------------------------

void ArenaTest::SetUp()
{
    m_fSavedFrameTime = Core::Root::getInstance()->fFrameTime;
    ASSERT_NO_FATAL_FAILURE(StartWorld());
    Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
    m_pScene.reset(new TestSupport::CurrentSceneScope("customs"));
    ASSERT_NE(Scene(), nullptr);
    Aux::AnalyticsMgr::getInstance()->Register(Utils::String(ANALYTICS_NAME), &m_Analytics);

    m_pSavedPlayer = mode->m_pPlayer;
    m_nSavedLiving = mode->m_nLivingMonsters;
    m_SavedThingsByType = mode->m_ThingsByType;
    m_SavedMonstersById = mode->m_MonstersById;
    mode->m_pPlayer = nullptr;
    mode->m_nLivingMonsters = 0;
    m_Gem.m_nId = 200;
    m_Gem.m_nType = Vozurur::ThingRecord::TYPE_GEM;
    m_Gem.m_ObjectFile = "object/gem/gem.obj";
    mode->m_ThingsByType[Vozurur::ThingRecord::TYPE_GEM] = {&m_Gem};
    m_bSavedFirstWin = Vozurur::LevelTable::getInstance()->m_bFirstBossWin;
    m_bSavedMusicOn = Vozurur::SoundMgr::getInstance()->m_bMusicOn;
    Vozurur::LevelTable::getInstance()->m_bFirstBossWin = false;
    Vozurur::SoundMgr::getInstance()->m_bMusicOn = true;
    m_pHeroData.reset(new GameFixtures::HeroDataScope());

    const std::vector<BossRow> rows(2);
    m_Files["data/boss1.dbc"] = BossTable(rows);
    m_Files["data-nm/boss1.dbc"] = BossTable(rows);
    m_Files["role/boss/arena-boss.sprt"] = BossSprite();
    m_Files["role/boss/arena-boss.tex"] = WalkerTest::Picture(64, 64);
    m_Files["role/bar.tex"] = WalkerTest::Picture(32, 4);
    m_Files["object/gem/gem.obj"] = SequenceObject("gem", "onshow");
    m_Files["object/arrow/boss-shot.obj"] = WalkerTest::ArrowFile();
    m_nSavedProjectiles = Vozurur::g_nProjectileCounter;
    Mount();
}

void ArenaTest::TearDown()
{
    m_pRandom.reset();
    if (Core::CScene* const scene = Scene())
        scene->SetTiledMap(nullptr, Math::Vector3(1.0f, 1.0f, 1.0f));
    Core::ActorMgr::getInstance()->DispatchMessages();
    Core::DeferredRelease::getInstance()->Flush();
    Core::HandlersMgr::getInstance()->Dispatch();
    // A gem step still waiting would reach the next test's stage.
    Core::TriggerMgr::getInstance()->ClearAll();
    RestoreSingletons();
    Aux::AnalyticsMgr::getInstance()->Unregister(Utils::String(ANALYTICS_NAME));
    m_pScene.reset();
    StopWorld();
    Core::Root::getInstance()->fFrameTime = m_fSavedFrameTime;
}

void ArenaTest::RestoreSingletons()
{
    Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
    mode->m_pPlayer = m_pSavedPlayer;
    mode->m_nLivingMonsters = m_nSavedLiving;
    mode->m_ThingsByType = m_SavedThingsByType;
    mode->m_MonstersById = m_SavedMonstersById;
    Vozurur::LevelTable::getInstance()->m_bFirstBossWin = m_bSavedFirstWin;
    Vozurur::SoundMgr::getInstance()->m_bMusicOn = m_bSavedMusicOn;
    Vozurur::g_nProjectileCounter = m_nSavedProjectiles;
    m_pHeroData.reset();
}

void ArenaTest::AddFiles(const std::map<std::string, std::vector<unsigned char>>& files)
{
    for (const auto& file : files)
        m_Files[file.first] = file.second;
    Mount();
}

void ArenaTest::Mount()
{
    TestSupport::MountTestFiles(m_Files);
}

// ---- the arena ----------------------------------------------------------------------------

void ArenaTest::BuildArena()
{
    BuildArena({
        {LEDGE_X, -64.0f, WALL_X + 64.0f, 0.0f, 1},                       // the floor, its left end a ledge
        {WALL_X, 0.0f, WALL_X + 64.0f, 512.0f, 1},                         // the wall
        {PLATFORM_LEFT, PLATFORM_TOP - 8.0f, PLATFORM_RIGHT, PLATFORM_TOP, 2}, // the one-way platform
    });
}

void ArenaTest::BuildArena(const std::vector<Block>& blocks)
{
    Records map;
    map.Add("Core.TiledMap", nullptr, 0, CHILD);
    map.Values(0).Bool("UsePhys", true).U32("SysUnit", uint32_t(UNIT));
    const uint32_t ground = map.Add("Core.OrthoTiledLayer", "ground", 0, CHILD);
    map.Values(ground).U32("LayerIndex", 0);
    const uint32_t objects = map.Add("Core.OrthoTiledLayer", "objects", 0, CHILD);
    map.Values(objects).U32("LayerIndex", 1);
    int nBlock = 0;
    for (const Block& block : blocks) {
        const std::string name = "block" + std::to_string(++nBlock);
        const uint32_t node = map.Node(ground, name.c_str(), (block.m_fLeft + block.m_fRight) / 2.0f,
                                       (block.m_fBottom + block.m_fTop) / 2.0f);
        map.Values(map.Add("Core.ColliderBox2D", nullptr, node, COMPONENT))
            .Floats("Size", VT_DIM_FLOAT, {block.m_fRight - block.m_fLeft, block.m_fTop - block.m_fBottom})
            .U32("SurfaceType", block.m_nSurface);
    }
    map.Node(objects, "point1", -384.0f, 0.0f);
    map.Node(objects, "point2", 384.0f, 0.0f);
    map.Node(objects, "point3", -192.0f, 192.0f);
    map.Node(objects, "point4", 192.0f, 192.0f);
    map.Node(objects, "point5", 0.0f, 320.0f);
    map.Node(objects, "point", 448.0f, 0.0f);
    map.Node(objects, "gem", GEM_X, GEM_Y);

    if (Scene()->GetTiledMap()) {
        // The old arena goes with everything on it.
        Scene()->SetTiledMap(nullptr, Math::Vector3(1.0f, 1.0f, 1.0f));
        Core::DeferredRelease::getInstance()->Flush();
        m_Driver.Update(0.0f); // the device frees the bodies handed back at its next update
    }
    const std::string name = "map/arena" + std::to_string(++m_nMaps) + ".tmap";
    m_Files[name] = LevelFileWriter::TiledMap(0x20001).Cont(map.m_Objects).Binds(map.m_Binds).File();
    Mount();
    Core::TiledMap* const arena = Core::TiledMap::Load(Utils::String(name.c_str()), Math::Vector3(1.0f, 1.0f, 1.0f));
    ASSERT_NE(arena, nullptr);
    ASSERT_EQ(arena->getLayerCount(), 2u) << "the arena file loads";
    Scene()->SetTiledMap(arena, Math::Vector3(1.0f, 1.0f, 1.0f));
    ASSERT_FLOAT_EQ(m_Driver.m_fUnitScale, 1.0f / UNIT);
}

void ArenaTest::PlacePoint(const std::string& name, float fX, float fY)
{
    Core::Node* const point = Layer1()->createChild(Utils::String(name.c_str()));
    point->setPosition(Math::Vector3(fX, fY, 0.0f));
    point->markTransformDirty();
}

void ArenaTest::RemovePoint(const std::string& name)
{
    if (Core::Node* const point = Layer1()->removeChild(Utils::String(name.c_str())))
        point->Release();
}

void ArenaTest::OpenDisplay(bool bWithBar)
{
    Core::FuiWindow* const window = Core::FuiWindow::Create(Utils::String("game"), Utils::Dim<float>(320.0f, 480.0f));
    window->AddLayer(Core::FuiWindowLayer::Create(Utils::String("layer")), Core::FuiWindowLayer::NO_INDEX);
    if (bWithBar) {
        Core::Node* const control = Core::Node::create(nullptr, Utils::String("bossblood"));
        Core::ProgressTimer* const bar = Core::ProgressTimer::create(Utils::String("role/bar.tex"), 2, 100.0f);
        ASSERT_NE(bar, nullptr);
        control->attachObject(bar);        // the node takes the bar's reference
        window->AddToLayer(control, 0);    // the layer takes the node's
    }
    ASSERT_EQ(1u, Scene()->AddWindow(window));
    m_pDisplay = window;
}

float ArenaTest::BarValue() const
{
    const Core::Node* const control = m_pDisplay ? m_pDisplay->GetControl(Utils::String("bossblood")) : nullptr;
    const Core::ProgressTimer* const bar =
        control ? dynamic_cast<Core::ProgressTimer*>(control->getAttachedObject()) : nullptr;
    return bar ? bar->getProgress() : -1.0f;
}

Core::Node* ArenaTest::Layer1() const
{
    const Core::TiledMap* const map = Scene() ? Scene()->GetTiledMap() : nullptr;
    return map && map->getLayerCount() > 1 ? map->getLayer(1)->getRootNode() : nullptr;
}

Core::GameObject* ArenaTest::LayerObject(const std::string& name) const
{
    Core::Node* const layer = Layer1();
    return layer ? dynamic_cast<Core::GameObject*>(layer->getChild(Utils::String(name.c_str()))) : nullptr;
}

// ---- actors ---------------------------------------------------------------------------------

Vozurur::Boss* ArenaTest::Spawn(float fX, float fY, const BossShape& shape)
{
    const std::string file = BossFileName(shape);
    if (!m_Files.count(file)) {
        m_Files[file] = BossFile(shape);
        Mount();
    }
    const Core::TiledMap* const map = Scene() ? Scene()->GetTiledMap() : nullptr;
    ++m_nSpawned;
    const Utils::String name = shape.m_Name ? Utils::String(shape.m_Name) : Utils::String::Format("B-%d", m_nSpawned);
    Core::GameObject* const object = Core::GameObject::createFromFile(name, Utils::String(file.c_str()));
    if (!object || !map) {
        ADD_FAILURE() << "the boss object [" << file << "] or the arena is missing";
        if (object)
            object->Release();
        return nullptr;
    }
    object->setPosition(Math::Vector3(fX, fY, 0.0f));
    map->getLayer(1)->AttachNode(object);
    object->initialize();
    Core::Actor::startPendingActors();
    return dynamic_cast<Vozurur::Boss*>(object->findComponent(Utils::String(shape.m_BossClass), false));
}

BodyOnlyHero* ArenaTest::SpawnHero(float fX, float fY, bool bFloats, bool bGameModeHero, BodyOnlyHero* actor)
{
    Core::GameObject* const object = Core::GameObject::create(Utils::String("Player"));
    Core::CharacterController2D* const controller = Core::CharacterController2D::Create();
    controller->setSize(Utils::Dim<float>(WalkerTest::HERO_WIDTH, WalkerTest::HERO_HEIGHT));
    controller->setCenter(Utils::Point<float>(0.5f, 0.0f));
    BodyOnlyHero* const hero = actor ? actor : BodyOnlyHero::Make();
    object->addComponent(hero);
    object->addComponent(controller);
    object->setPosition(Math::Vector3(fX, fY, 0.0f));
    Layer1()->addChild(object);
    object->initialize();
    Core::Actor::startPendingActors();
    if (bFloats)
        Float(*hero);
    if (bGameModeHero)
        Vozurur::AMode::getInstance()->m_pPlayer = hero;
    return hero;
}

void ArenaTest::MoveTo(const Core::Actor& actor, float fX, float fY)
{
    Phys::Character2D* const character = CharacterOf(actor);
    if (!character)
        return;
    character->SetPosition(Math::Vector3(fX, fY, 0.0f) / UNIT);
    character->SetLinearVelocity(Math::Vector3::ZERO);
}

void ArenaTest::Float(const Core::Actor& actor)
{
    if (Phys::Character2D* const character = CharacterOf(actor))
        character->SetGravityScale(0.0f);
}

Vozurur::MonsterRecord* ArenaTest::AddMonster(u32 nId, u32 nKind)
{
    m_Monsters.emplace_back(new Vozurur::MonsterRecord(WalkerTest::TestRecord()));
    Vozurur::MonsterRecord* const record = m_Monsters.back().get();
    record->m_nId = nId;
    record->m_nKind = nKind;
    const std::string model = "role/monster/arena-" + std::to_string(nId) + ".obj";
    record->m_Model = model.c_str();
    AddFiles({{model, WalkerTest::MonsterFile()},
              {"role/walker.sprt", WalkerTest::ModelSprite()},
              {"role/walker.tex", WalkerTest::Picture(32, 32)}});
    Vozurur::AMode::getInstance()->m_MonstersById[nId] = record;
    return record;
}

void ArenaTest::Hit(Vozurur::Boss* boss, u32 nDamage, u32 nType)
{
    Core::Actor::postMessage(boss, new Vozurur::HurtMsg(nType, nDamage));
}

void ArenaTest::Frames(int nFrames)
{
    // Cutscene sequences step by the root's frame time.
    Core::Root::getInstance()->fFrameTime = FRAME;
    for (int i = 0; i < nFrames; ++i) {
        m_Driver.Update(FRAME);
        Core::PhysObjMgr::getInstance()->Update();
        Core::TriggerMgr::getInstance()->Update(FRAME);
        Core::CutScene::UpdateRunningSequences();
        Core::AnimationMgr::getInstance()->Update(FRAME);
        Core::ActorMgr::getInstance()->Update(FRAME);
        Core::ActorMgr::getInstance()->DispatchMessages();
        Core::DeferredRelease::getInstance()->Flush();
        Core::HandlersMgr::getInstance()->Dispatch();
    }
}

// ---- looking ----------------------------------------------------------------------------------

std::string ArenaTest::StateOf(const Vozurur::Boss& boss)
{
    const Core::Actor::AState* const state = boss.getCurrentState();
    return state ? state->m_Name.c_str() : "";
}

std::vector<std::pair<std::string, int>> ArenaTest::StateChanges(const Vozurur::Boss& boss, int nFrames)
{
    std::vector<std::pair<std::string, int>> changes;
    std::string last = StateOf(boss);
    for (int i = 1; i <= nFrames; ++i) {
        Frame();
        const std::string state = StateOf(boss);
        if (state != last)
            changes.push_back({state, i});
        last = state;
    }
    return changes;
}

Math::Vector3 ArenaTest::FeetOf(const Core::Actor& actor)
{
    const Phys::Character2D* const character = CharacterOf(actor);
    return character ? character->GetPosition() * UNIT : Math::Vector3::ZERO;
}

bool ArenaTest::SkinPlays(const Vozurur::Boss& boss, const char* name)
{
    Core::Entity* const skin = boss.getSkin();
    Core::Animation* const animation = skin ? skin->getAnimation(Utils::String(name)) : nullptr;
    return animation && skin->isAnimationRunning(animation) && !animation->isFinished();
}

} // namespace BossArena
