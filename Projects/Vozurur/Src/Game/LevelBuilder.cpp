// The game mode's stage building: a fresh physics world, the map on the scene,
// the hero, monsters and objects at the map's spawn points, the chapter's skin,
// and the two monsters the final boss summons.
#include "Vozurur/Game/voz_AMode.h"

#include "GameTables.h"
#include "MonsterBehaviours.h"
#include "StagePlacement.h"

#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "Engine/Actor/core_Actor.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Input/core_iOSJoyStick.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Engine/Visual2D/core_SpriteSheet.h"
#include "LibAux/App/aux_Application.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Services/voz_PadState.h"
#include "Vozurur/Stage/voz_Item.h"
#include "Vozurur/Stage/voz_Repawn.h"

namespace Vozurur {

namespace {

const char* const TOWN_MAP = "map/ztown.tmap";
const char* const HERO_FILE = "role/warrior/hero.obj";
const char* const DOOR_FILE = "object/door/door.obj";
const char* const KEY_FILE = "object/key/key.obj";
const char* const SMOKE_FILE = "role/dead/dead2.obj";
const u32 BACKGROUND_LAYER = 0;
const u32 DETAIL_LAYER = 2;
const u32 COLOUR_COLUMNS = 4; // red, green, blue in columns 1 to 3
const u32 FIRST_SUMMON_POINT = 3;

// The position of the node holding the point; false for a point on no node.
bool PointPosition(const Repawn& point, Math::Vector3& position)
{
    const Core::Node* const node = dynamic_cast<const Core::Node*>(point.getOwner());
    if (!node) {
        Utils::LogError("AMode: a spawn point of type %u sits on no scene node; it is skipped.", point.m_nType);
        return false;
    }
    position = node->getPosition();
    return true;
}

// One of the points, drawn uniformly; null (logged) when there is none to draw from.
const Repawn* DrawPoint(const AMode::PointList& points, const char* szWhat)
{
    if (points.empty()) {
        Utils::LogError("AMode: the stage has no %s point; no %s is placed.", szWhat, szWhat);
        return nullptr;
    }
    return points[Utils::Random::RangeUInt(0, u32(points.size()) - 1)];
}

// The forced spawn type of the launch option "-monster N", or -1.
i32 ForcedMonsterType()
{
    const i32 index = Aux::FindArgument(Utils::String("-monster"));
    const std::vector<Utils::String>& arguments = Aux::GetArguments();
    if (index < 0 || size_t(index) + 1 >= arguments.size())
        return -1;
    i32 type = -1;
    if (!Utils::StringUtil::ToInt32(arguments[size_t(index) + 1], type))
        return -1;
    return type;
}

void CollectSheets(Core::TiledMapLayer* layer, std::vector<CU::Component*>& sheets)
{
    if (Core::Node* const root = layer ? layer->getRootNode() : nullptr)
        root->collectByClass(sheets, Core::GetEngineClassId<Core::SpriteSheet>(), false);
}

} // namespace

void AMode::buildLevel(Core::CScene* pScene, const std::string& mapFile, u32 nChapter)
{
    Box2d::Box2DPhysicsDriver* const driver = Box2d::Box2DPhysicsDriver::getInstance();
    driver->m_bRunning = true;
    Core::Actor::resumeAll();
    // The door went with the map it stood in; a stage without one must not see it.
    m_pDoor = nullptr;

    Core::Root* const root = Core::Root::getInstance();
    if (root->pPhysicsDevice)
        root->pPhysicsDevice->Shutdown();
    Phys::WorldDesc world;
    world.gravity = Math::Vector3(0.0f, m_fGravity, 0.0f);
    world.flag = false;
    world.word = 1;
    if (driver->Initialize(world) != RESULT_OK)
        Utils::LogError("AMode::buildLevel: the physics world for [%s] could not be made.", mapFile.c_str());
    driver->m_pDelegate = this;
    root->pPhysicsDevice = driver;

    if (!pScene) {
        Utils::LogError("AMode::buildLevel: no scene to put [%s] on.", mapFile.c_str());
        return;
    }
    Core::TiledMap* const map = Core::TiledMap::Load(Utils::String(mapFile), Math::Vector3(1.0f, 1.0f, 1.0f));
    if (!map)
        return;
    pScene->SetTiledMap(map, Math::Vector3(1.0f, 1.0f, 1.0f));
    // The previous stage's monsters went with its map: no one points at replaced records now.
    freeRetiredMonsters();
    map->getCamera()->setOrthoZoom(m_fPlayZoom);
    Core::TiledMapLayer* const objectLayer = ObjectLayerOf(*map);

    std::vector<Repawn*>& spawnPoints = Repawn::spawnPoints();
    if (spawnPoints.empty())
        return;
    PointList players, monsters, objects;
    for (Repawn* const point : spawnPoints) {
        if (point->m_nType == Repawn::PLAYER)
            players.push_back(point);
        else if (point->m_nType >= Repawn::MONSTER1 && point->m_nType <= Repawn::MONSTER4)
            monsters.push_back(point);
        else if (point->m_nType >= Repawn::KEY && point->m_nType <= Repawn::ITEM)
            objects.push_back(point);
    }
    if (!objectLayer)
        Utils::LogError("AMode::buildLevel: [%s] has no object layer; its %u spawn points are dropped.", mapFile.c_str(),
                        u32(spawnPoints.size()));
    spawnPoints.clear();

    m_PlacedMonsters.clear();
    m_PlacedBreakables.clear();
    if (objectLayer) {
        spawnPlayer(objectLayer, players);
        spawnMonsters(objectLayer, nChapter, monsters);
        spawnObjects(objectLayer, objects);
        stockStage(*objectLayer);
    }
    HeroData::getInstance()->startLevel();
    PadState::getInstance()->reset();
    if (mapFile != TOWN_MAP)
        skinStage(*map, nChapter);
    tintMask(objectLayer, nChapter);
    if (Core::iOSJoyStick::GetCount() == 0)
        Core::iOSJoyStick::StartDiscovery();
}

void AMode::skinStage(const Core::TiledMap& map, u32 nChapter) const
{
    std::vector<CU::Component*> sheets;
    CollectSheets(map.getLayer(OBJECT_LAYER), sheets);
    if (map.getLayerCount() > DETAIL_LAYER)
        CollectSheets(map.getLayer(DETAIL_LAYER), sheets);
    const Utils::String image = Utils::String::Format("map/map%u.tex", nChapter + 1);
    for (CU::Component* const component : sheets)
        if (Core::SpriteSheet* const sheet = dynamic_cast<Core::SpriteSheet*>(component))
            sheet->setImage(image);

    const Core::TiledMapLayer* const background = map.getLayer(BACKGROUND_LAYER);
    const Core::Node* const backdrop = background ? background->getRootNode()->getChild(Utils::String("##bg")) : nullptr;
    Core::Sprite* const sprite = backdrop ? dynamic_cast<Core::Sprite*>(backdrop->getAttachedObject()) : nullptr;
    if (sprite)
        sprite->showImage(Utils::String::Format("map/map%ubg.tex", nChapter + 1), sprite->getTextureArea());
}

void AMode::tintMask(Core::TiledMapLayer* pLayer, u32 nChapter) const
{
    const Core::Node* const mask = pLayer ? pLayer->getRootNode()->getChild(Utils::String("#mask0")) : nullptr;
    if (!mask)
        return;
    Utils::DBCFile* const table = LoadGameTable("data/mapbgcolor.dbc");
    if (!table)
        return;
    if (nChapter >= table->getRecordCount() || !TableHasColumns(*table, COLOUR_COLUMNS)) {
        Utils::LogError("AMode: [%s] has no colour for chapter %u; the mask keeps its own.",
                        table->getFileName().c_str(), nChapter);
    } else if (Core::Entity2D* const entity = dynamic_cast<Core::Entity2D*>(mask->getAttachedObject())) {
        const Utils::DBCFile::Record row = table->getRecord(nChapter);
        entity->setColor(Math::ColourValue(float(row.getUInt32(1)) / 255.0f, float(row.getUInt32(2)) / 255.0f,
                                           float(row.getUInt32(3)) / 255.0f, 1.0f));
    }
    Utils::DBCFile::release(table);
}

ThingRecord* AMode::firstThing(u32 nType) const
{
    const auto things = m_ThingsByType.find(nType);
    return things != m_ThingsByType.end() && !things->second.empty() ? things->second.front() : nullptr;
}

void AMode::spawnPlayer(Core::TiledMapLayer* pLayer, const PointList& points)
{
    if (points.empty())
        return;
    const Repawn* const point = points[Utils::Random::RangeUInt(0, u32(points.size()) - 1)];
    Math::Vector3 position;
    if (!pLayer || !PointPosition(*point, position))
        return;
    // The hero's behaviour comes with its object file.
    if (Core::GameObject* const hero = PlaceObject(*pLayer, Utils::String("Player"), Utils::String(HERO_FILE), position))
        StartObject(*hero, nullptr);
}

void AMode::spawnMonsters(Core::TiledMapLayer* pLayer, u32 nChapter, const PointList& points)
{
    if (points.empty() || !pLayer)
        return;
    m_nLivingMonsters = 0;
    const auto chapter = m_MonstersByChapter.find(nChapter);
    if (chapter == m_MonstersByChapter.end())
        return;
    std::map<u32, MonsterList> bySpawnType;
    for (MonsterRecord* const record : chapter->second)
        bySpawnType[record->m_nSpawnType].push_back(record);

    const i32 forcedType = ForcedMonsterType();
    u32 nCounter = 0;
    for (const Repawn* const point : points) {
        const auto group = bySpawnType.find(point->m_nType);
        if (group == bySpawnType.end())
            continue;
        MonsterRecord* const record = group->second[Utils::Random::RangeUInt(0, u32(group->second.size()) - 1)];
        if (forcedType != -1 && point->m_nType != u32(forcedType))
            continue;
        Math::Vector3 position;
        if (!PointPosition(*point, position))
            continue;
        ++nCounter;
        Core::GameObject* const monster =
            PlaceObject(*pLayer, Utils::String::Format("M-%u", nCounter), record->m_Model, position);
        if (!monster)
            continue;
        ++m_nLivingMonsters;
        m_PlacedMonsters.push_back(record);
        StartObject(*monster, MakeMonsterBehaviour(point->m_nType, record));
    }
}

void AMode::spawnObjects(Core::TiledMapLayer* pLayer, const PointList& points)
{
    if (points.empty() || !pLayer)
        return;
    u32 nCounter = 0;
    PointList keyPoints, doorPoints;
    std::vector<Item*> breakables;
    for (Repawn* const point : points) {
        if (point->m_nType == Repawn::KEY) {
            keyPoints.push_back(point);
            continue;
        }
        if (point->m_nType == Repawn::DOOR) {
            doorPoints.push_back(point);
            continue;
        }
        const auto things = m_ThingsByType.find(point->m_nType);
        if (things == m_ThingsByType.end() || things->second.empty())
            continue;
        const ThingRecord* const record = things->second[Utils::Random::RangeUInt(0, u32(things->second.size()) - 1)];
        Math::Vector3 position;
        if (!PointPosition(*point, position))
            continue;
        ++nCounter;
        Core::GameObject* const object =
            PlaceObject(*pLayer, Utils::String::Format("I-%u", nCounter), record->m_ObjectFile, position);
        if (!object)
            continue;
        Item* const item = Item::Create();
        item->m_pRecord = record;
        item->m_nHits = i32(record->m_nHits);
        if (point->m_nType == Repawn::ITEM) {
            breakables.push_back(item);
            m_PlacedBreakables.push_back(record);
        }
        StartObject(*object, item);
    }

    if (breakables.empty())
        Utils::LogError("AMode: the stage has no breakable item; none holds the star.");
    else
        breakables[Utils::Random::RangeUInt(0, u32(breakables.size()) - 1)]->m_bHoldsStar = true;

    const struct
    {
        const PointList& points;
        const char* szWhat;
        const char* szName;
        const char* szFile;
        u32 nType;
    } gates[] = {
        {doorPoints, "door", "Door", DOOR_FILE, ThingRecord::TYPE_DOOR},
        {keyPoints, "key", "Key", KEY_FILE, ThingRecord::TYPE_KEY},
    };
    for (const auto& gate : gates) {
        const Repawn* const point = DrawPoint(gate.points, gate.szWhat);
        Math::Vector3 position;
        if (!point || !PointPosition(*point, position))
            continue;
        Core::GameObject* const object =
            PlaceObject(*pLayer, Utils::String(gate.szName), Utils::String(gate.szFile), position);
        if (!object)
            return; // a stage without its door gets no key either
        const ThingRecord* const record = firstThing(gate.nType);
        if (!record) {
            Utils::LogError("AMode: the things table has no record of type %u; the %s does nothing.", gate.nType,
                            gate.szWhat);
            return;
        }
        Item* const item = Item::Create();
        item->m_pRecord = record;
        item->m_nHits = i32(record->m_nHits);
        StartObject(*object, item);
        if (gate.nType == ThingRecord::TYPE_DOOR)
            m_pDoor = object;
    }
}

void AMode::summonMonsters(i32 nMonsterId)
{
    m_nLivingMonsters = 0;
    const auto found = m_MonstersById.find(u32(nMonsterId));
    if (found == m_MonstersById.end()) {
        Utils::LogError("AMode::summonMonsters: the monster table has no monster [%d]; none is summoned.", nMonsterId);
        return;
    }
    MonsterRecord* const record = found->second;
    Core::TiledMapLayer* const layer = CurrentObjectLayer("AMode::summonMonsters");
    if (!layer)
        return;

    u32 n = 0;
    for (u32 i = 0; i < 2; ++i) {
        const Utils::String pointName = Utils::String::Format("point%u", i + FIRST_SUMMON_POINT);
        const Core::Node* const point = layer->getRootNode()->getChild(pointName);
        if (!point) {
            Utils::LogError("AMode::summonMonsters: the stage has no node [%s]; no monster comes there.",
                            pointName.c_str());
            continue;
        }
        const Math::Vector3 position = point->getPosition();
        Core::GameObject* const monster = PlaceObject(*layer, Utils::String::Format("M-%u", n + 1), record->m_Model, position);
        if (!monster) {
            n += 1;
            continue;
        }
        if (Core::GameObject* const smoke =
                PlaceObject(*layer, Utils::String::Format("M-%u", n + 2), Utils::String(SMOKE_FILE), position))
            PlayAndRelease(*smoke, Utils::String("play"));
        StartObject(*monster, MakeWalkerBehaviour(record));
        ++m_nLivingMonsters;
        n += 2;
    }
}

} // namespace Vozurur
