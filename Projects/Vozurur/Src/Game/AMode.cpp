#include "Vozurur/Game/voz_AMode.h"

#include <algorithm>

#include "GameTables.h"
#include "StagePlacement.h"

#include "Component/cu_Class.h"
#include "Component/cu_ComponentService.h"
#include "Component/cu_LoaderRegistry.h"
#include "Engine/Actor/core_Actor.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/phys_Contact.h"
#include "Engine/Physics/phys_Material.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Node.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Classes/voz_GameClasses.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Entity/voz_AEntity.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Game/voz_Surface.h"
#include "Vozurur/Services/voz_GameSettings.h"

namespace Vozurur {

namespace {

const u32 THING_COLUMNS = 9;
const u32 THING_ICON_COLUMN = 9; // optional: tables without it give things no icon
const u32 MONSTER_COLUMNS = 22;
const float MONSTER_SPEED_SCALE = 0.25f;
const u32 GRAVITY_COLUMN = 3;

const char* const DEATH_PIECE_FILES[] = {
    "role/dead/dead1.obj", "role/dead/d1.obj", "role/dead/d2.obj", "role/dead/d3.obj",
    "role/dead/d4.obj",    "role/dead/d5.obj", "role/dead/d6.obj",
};

// First column of the (overview, play) zoom pair for the device type.
u32 ZoomColumn(u32 deviceType)
{
    switch (deviceType) {
    case Utils::SystemInfo::DEVICE_IPHONE4:
        return 8;
    case Utils::SystemInfo::DEVICE_IPHONE5:
        return 6;
    case Utils::SystemInfo::DEVICE_HD720:
        return 10;
    default:
        return 4;
    }
}

u32 DeviceType()
{
    const Utils::SystemInfo* const info = Core::__PTR_GLOBAL->pSystemInfo;
    return (info ? info : Utils::SystemInfo::getInstance())->GetDeviceType();
}

// The entity a body belongs to, or null (no actor, or an actor of another kind).
AEntity* EntityOf(const Phys::PhysicsBody* pBody)
{
    static const Utils::String s_EntityClass(AEntity::CLASS_NAME);
    Core::Actor* const actor = pBody ? static_cast<Core::Actor*>(pBody->GetUserData()) : nullptr;
    if (!actor || !actor->isKindOf(s_EntityClass))
        return nullptr;
    return static_cast<AEntity*>(actor);
}

} // namespace

AMode* AMode::getInstance()
{
    static AMode s_Mode;
    return &s_Mode;
}

AMode::AMode()
{
    m_pDropTable = Utils::DBCFile::create(Utils::String("data/drop.dbc"));
    if (Vfs::FileSystem* const fileSystem = Core::GetFileSystem())
        m_pDropTable->load(fileSystem); // a missing table drops nothing
}

AMode::~AMode()
{
    for (auto& entry : m_MonstersById)
        delete entry.second;
    for (MonsterRecord* monster : m_DuplicateMonsters)
        delete monster;
    freeRetiredMonsters();
    clearThings();
    Utils::DBCFile::release(m_pDropTable);
}

void AMode::init()
{
    if (!CU::ComponentService::getInstance()->FindClass(Utils::String(AEntity::CLASS_NAME)))
        RegisterGameClasses();
    m_nThingCounter = 0;
    loadMonsterTable(GameSettings()->GetBool(Utils::String("normal"), true));
    loadThings();
    loadDefaults();
    CU::LoaderRegistry* const registry = Core::__PTR_GLOBAL->pLoaderRegistry
                                             ? Core::__PTR_GLOBAL->pLoaderRegistry
                                             : CU::LoaderRegistry::getInstance();
    for (const char* fileName : DEATH_PIECE_FILES)
        registry->Preload(Utils::String(fileName));
}

void AMode::clearThings()
{
    for (auto& entry : m_ThingsById)
        delete entry.second;
    for (ThingRecord* thing : m_DuplicateThings)
        delete thing;
    m_DuplicateThings.clear();
    m_ThingsById.clear();
    m_ThingsByType.clear();
}

void AMode::loadThings()
{
    clearThings();
    Utils::DBCFile* const table = LoadGameTable("data/things.dbc");
    if (!table)
        return;
    if (TableHasColumns(*table, THING_COLUMNS)) {
        for (Utils::DBCFile::Record row = table->begin(); row != table->end(); ++row) {
            ThingRecord* const thing = new ThingRecord();
            thing->m_nId = row.getUInt32(0);
            thing->m_bBreakable = row.getUInt32(2) != 0;
            thing->m_nHits = row.getUInt32(3);
            thing->m_ObjectFile = row.getString(4);
            thing->m_nType = row.getUInt32(5);
            thing->m_nValue = row.getUInt32(6);
            thing->m_Sound = row.getString(7);
            thing->m_EffectOrIcon = row.getString(8);
            if (table->getFieldCount() > THING_ICON_COLUMN)
                thing->m_Icon = row.getString(THING_ICON_COLUMN);
            m_ThingsByType[thing->m_nType].push_back(thing);
            if (!m_ThingsById.emplace(thing->m_nId, thing).second)
                m_DuplicateThings.push_back(thing);
        }
    }
    Utils::DBCFile::release(table);
}

void AMode::loadDefaults()
{
    m_fGravity = DEFAULT_GRAVITY;
    Utils::DBCFile* const table = LoadGameTable("data/default.dbc");
    if (!table)
        return;
    const u32 zoomColumn = ZoomColumn(DeviceType());
    if (table->getRecordCount() == 0 || !TableHasColumns(*table, zoomColumn + 2)) {
        Utils::LogError("AMode: [%s] has no row 0 with columns up to %u; defaults kept.",
                        table->getFileName().c_str(), zoomColumn + 1);
    } else {
        const Utils::DBCFile::Record row = table->getRecord(0);
        m_fGravity = row.getFloat(GRAVITY_COLUMN);
        m_fOverviewZoom = row.getFloat(zoomColumn);
        m_fPlayZoom = row.getFloat(zoomColumn + 1);
    }
    Utils::DBCFile::release(table);
}

void AMode::loadMonsterTable(bool bNormal)
{
    for (auto& entry : m_MonstersById)
        m_RetiredMonsters.push_back(entry.second);
    m_RetiredMonsters.insert(m_RetiredMonsters.end(), m_DuplicateMonsters.begin(), m_DuplicateMonsters.end());
    m_DuplicateMonsters.clear();
    m_MonstersById.clear();
    m_MonstersByChapter.clear();

    Utils::DBCFile* const table = LoadGameTable(bNormal ? "data/monster.dbc" : "data-nm/monster.dbc");
    if (!table)
        return;
    if (TableHasColumns(*table, MONSTER_COLUMNS)) {
        for (Utils::DBCFile::Record row = table->begin(); row != table->end(); ++row) {
            MonsterRecord* const monster = new MonsterRecord();
            monster->m_nId = row.getUInt32(0);
            monster->m_nHP = row.getUInt32(2);
            monster->m_nDamage = row.getUInt32(3);
            monster->m_nExp = row.getUInt32(4);
            monster->m_DeathEffect = row.getString(5);
            monster->m_nSpawnType = row.getUInt32(6);
            monster->m_nKind = row.getUInt32(8);
            monster->m_fSpeed = row.getFloat(9) * MONSTER_SPEED_SCALE;
            monster->m_fAttackDistance = row.getFloat(10);
            monster->m_fTiming1 = row.getFloat(11);
            monster->m_fArrowSpeed = row.getFloat(12);
            monster->m_fTiming2 = row.getFloat(13);
            monster->m_fTiming3 = row.getFloat(14);
            monster->m_fTiming4 = row.getFloat(15);
            monster->m_Model = row.getString(16);
            monster->m_ArrowFile = row.getString(17);
            monster->m_PieceTexture = row.getString(18);
            monster->m_PieceAnimation = row.getString(19);
            monster->m_HitSound = row.getString(20);
            monster->m_fHitSoundPitch = row.getFloat(21);
            m_MonstersByChapter[row.getUInt32(7)].push_back(monster);
            if (!m_MonstersById.emplace(monster->m_nId, monster).second)
                m_DuplicateMonsters.push_back(monster);
        }
    }
    Utils::DBCFile::release(table);
}

void AMode::freeRetiredMonsters()
{
    for (MonsterRecord* monster : m_RetiredMonsters)
        delete monster;
    m_RetiredMonsters.clear();
}

void AMode::OnPreSolve(Phys::Contact2D* pContact)
{
    Phys::PhysicsBody* const bodyA = pContact->GetBodyA();
    Phys::PhysicsBody* const bodyB = pContact->GetBodyB();
    if (!bodyA || !bodyB)
        return;

    Phys::PhysicsBody* platform = nullptr;
    Phys::PhysicsBody* other = nullptr;
    if (SurfaceTypeOf(bodyA) == SURFACE_ONE_WAY) {
        platform = bodyA;
        other = bodyB;
    } else if (SurfaceTypeOf(bodyB) == SURFACE_ONE_WAY) {
        platform = bodyB;
        other = bodyA;
    }
    if (platform) {
        if (const AEntity* const entity = EntityOf(other)) {
            const Phys::RigidBody2D* const body = static_cast<Phys::RigidBody2D*>(other);
            const float platformY = static_cast<Phys::RigidBody2D*>(platform)->GetPosition().y;
            // A fall is seen only once a step has taken the body into the platform,
            // up to a step's fall below its top, and a body resting on it sinks
            // in by the solver's slop: one not rising came from above when it was
            // above before that step.
            const float fVy = body->GetLinearVelocity().y;
            const float fReach = fVy > 0.0f ? 0.0f : ONE_WAY_SLOP - fVy * ONE_WAY_STEP;
            if (body->GetPosition().y + fReach < platformY || !entity->standsOnPlatforms())
                pContact->SetEnabled(false);
        }
    }

    if (EntityOf(bodyA) && EntityOf(bodyB))
        pContact->SetEnabled(false);
}

void AMode::pause()
{
    if (Phys::PhysicsDevice* const device = Core::Root::getInstance()->pPhysicsDevice)
        device->m_bRunning = false;
    Core::Actor::pauseAll();
}

void AMode::resume()
{
    if (Phys::PhysicsDevice* const device = Core::Root::getInstance()->pPhysicsDevice)
        device->m_bRunning = true;
    Core::Actor::resumeAll();
}

void AMode::unloadLevel(Core::CScene* pScene)
{
    m_pDoor = nullptr;
    if (pScene)
        pScene->SetTiledMap(Core::TiledMap::Create(), Math::Vector3(1.0f, 1.0f, 1.0f));
    Core::Root* const root = Core::Root::getInstance();
    if (root->pPhysicsDevice) {
        root->pPhysicsDevice->Shutdown();
        root->pPhysicsDevice = nullptr;
    }
    // The stage's monsters went with its map: no one points at replaced records now.
    freeRetiredMonsters();
}

void AMode::killAllMonsters()
{
    const Core::TiledMapLayer* const layer = CurrentObjectLayer(nullptr); // no stage, no one to kill
    Core::Node* const root = layer ? layer->getRootNode() : nullptr;
    const CU::FClass* const entityClass =
        CU::ComponentService::getInstance()->FindClass(Utils::String(AEntity::CLASS_NAME));
    if (!root || !entityClass)
        return;

    m_Scratch.clear();
    root->collectByClass(m_Scratch, entityClass->getId(), true);
    for (CU::Component* component : m_Scratch) {
        if (component->getClass()->isClass(Utils::String(Player::CLASS_NAME)))
            continue;
        if (Core::Actor* const actor = dynamic_cast<Core::Actor*>(component))
            Core::Actor::postMessage(actor, new HurtMsg(HurtMsg::TYPE_HIT, KILL_DAMAGE));
    }
    m_Scratch.clear();
}

} // namespace Vozurur
