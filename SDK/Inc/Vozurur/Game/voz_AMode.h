#pragma once
// The game mode: the game's tables read at start-up (things, monsters of the
// chosen difficulty, defaults, drops), what ties one running stage together
// (hero, door, living monsters, zooms, gravity) and the contact filter that
// makes one-way platforms and lets entities pass through each other. Main
// thread only.
#include <map>
#include <string>
#include <vector>

#include "Engine/Physics/phys_Delegate.h"
#include "Vozurur/Game/voz_MonsterRecord.h"
#include "Vozurur/Game/voz_ThingRecord.h"

namespace Math {
class Vector3;
}

namespace Core {
class CScene;
class GameObject;
class TiledMap;
class TiledMapLayer;
} // namespace Core

namespace CU {
class Component;
}

namespace Utils {
class DBCFile;
}

namespace Vozurur {

class Player;
class Repawn;

class AMode : public Phys::Delegate
{
public:
    typedef std::vector<ThingRecord*> ThingList;
    typedef std::vector<MonsterRecord*> MonsterList;
    typedef std::vector<Repawn*> PointList;

    static constexpr float DEFAULT_GRAVITY = -9.8f;
    // A body of this surface type carries entities from above only.
    static constexpr u32 SURFACE_ONE_WAY = 2;
    // Seconds of a physics step: how far back a falling entity is looked for
    // above a one-way platform; and how deep (physics units) one resting on it may sink.
    static constexpr float ONE_WAY_STEP = 1.0f / 60.0f;
    static constexpr float ONE_WAY_SLOP = 0.01f;
    // Layer of a stage map that holds its objects.
    static constexpr u32 OBJECT_LAYER = 1;
    static constexpr u32 KILL_DAMAGE = 10000;

    // The one game mode, made on first use (reads "data/drop.dbc").
    static AMode* getInstance();

    AMode();
    ~AMode() override;

    // One-time set-up: classes, monster table of the saved difficulty, things,
    // defaults by device type, the shared death-piece objects preloaded.
    void init();
    // Replaces the monster table: "data/monster.dbc" when normal, else
    // "data-nm/monster.dbc". Records of the old table are kept alive until the
    // next unloadLevel or build, since living monsters point at them.
    void loadMonsterTable(bool bNormal);

    // The contact filter: one-way platforms and entities passing each other.
    void OnPreSolve(Phys::Contact2D* pContact) override;

    // Physics stepping and every actor stop / start again.
    void pause();
    void resume();
    // After the stage windows' update; nothing to do.
    void lateUpdate() {}
    // Ends a stage: the door forgotten, an empty map on the scene, the
    // physics device shut down and taken out of the engine root.
    void unloadLevel(Core::CScene* pScene);
    // A deadly hit to every entity of the current stage but the hero.
    void killAllMonsters();

    // Frees the records of replaced monster tables; no monster may still point at them.
    void freeRetiredMonsters();

    // Puts a stage map (chapter counted from 0) on the scene in a fresh
    // physics world and spawns the hero, its monsters and its objects.
    void buildLevel(Core::CScene* pScene, const std::string& mapFile, u32 nChapter);
    // Two monsters of one record added to the running stage.
    void summonMonsters(i32 nMonsterId);

    // The spawners of buildLevel, each over the object layer and its points in
    // map order: the hero at one player point; a monster of the chapter per
    // monster point; chests and breakable items, then the door and the key.
    void spawnPlayer(Core::TiledMapLayer* pLayer, const PointList& points);
    void spawnMonsters(Core::TiledMapLayer* pLayer, u32 nChapter, const PointList& points);
    void spawnObjects(Core::TiledMapLayer* pLayer, const PointList& points);

    // Loot and effects spawned on the object layer of the running stage.
    void spawnDrops(const Math::Vector3& position);
    void spawnChestDrops(const Math::Vector3& position);
    void spawnStar(const Math::Vector3& position);
    void spawnDeathEffect(const MonsterRecord& record, const Math::Vector3& position);
    void spawnBreakPieces(const ThingRecord& record, const Math::Vector3& position);
    void spawnGem();

    // The stage's stock (StageStock.cpp), made when it is built: what its
    // placed things spawn when they die, break or are picked up (effects and
    // their pieces, drops, the star, the hero's pick-up effects) made ahead
    // and parked, so a first spawn in play takes one instead of reading and
    // building a file.
    void stockStage(Core::TiledMapLayer& layer);
    // The objects a spawn makes (not playing, not thrown) for the stock,
    // appended to made; the caller parks them.
    void stockDeathEffect(Core::TiledMapLayer& layer, const MonsterRecord& record,
                          std::vector<Core::GameObject*>& made) const;
    void stockBreakPieces(Core::TiledMapLayer& layer, const ThingRecord& record,
                          std::vector<Core::GameObject*>& made) const;
    void stockLoot(Core::TiledMapLayer& layer, const ThingRecord& record, std::vector<Core::GameObject*>& made) const;
    // Every thing spawnDrops may throw on this stage (whichever map id it
    // draws) with the most of it one call throws.
    void dropsOfStage(std::map<const ThingRecord*, u32, ThingRecordOrder>& most) const;

    std::map<u32, ThingList> m_ThingsByType;     // table order within a type; not owning
    u32 m_nThingCounter = 0;                     // names spawned objects "Ic-%d"; raised before each use
    Player* m_pPlayer = nullptr;                 // the running stage's hero; null while there is none
    std::map<u32, MonsterRecord*> m_MonstersById; // owning; the first row of an id wins
    std::map<u32, MonsterList> m_MonstersByChapter; // column 7, table order; not owning
    std::map<u32, ThingRecord*> m_ThingsById;     // owning; the first row of an id wins
    i32 m_nLivingMonsters = 0;                    // monsters of the stage still alive
    float m_fGravity = DEFAULT_GRAVITY;           // vertical gravity of stage worlds
    float m_fOverviewZoom = 0.0f;                 // camera zoom of the stage overview
    float m_fPlayZoom = 0.0f;                     // camera zoom during play
    Core::GameObject* m_pDoor = nullptr;          // the running stage's door; not owned
    Utils::DBCFile* m_pDropTable = nullptr;       // "data/drop.dbc"
    std::vector<const MonsterRecord*> m_PlacedMonsters; // by the last buildLevel, in placing order
    std::vector<const ThingRecord*> m_PlacedBreakables; // the same for breakable items

private:
    AMode(const AMode&) = delete;
    AMode& operator=(const AMode&) = delete;

    void loadThings();
    void loadDefaults();
    void clearThings();
    // The chapter's textures on the sprite sheets of layers 1 and 2 and on the backdrop "##bg".
    void skinStage(const Core::TiledMap& map, u32 nChapter) const;
    // The chapter's colour of "data/mapbgcolor.dbc" on the object layer's "#mask0".
    void tintMask(Core::TiledMapLayer* pLayer, u32 nChapter) const;
    // The first record of the thing type, or null.
    ThingRecord* firstThing(u32 nType) const;

    std::vector<ThingRecord*> m_DuplicateThings;     // rows whose id came earlier: listed by type only
    std::vector<MonsterRecord*> m_DuplicateMonsters; // the same for the monster table: by chapter only
    std::vector<MonsterRecord*> m_RetiredMonsters;   // records of replaced tables, freed later
    std::vector<CU::Component*> m_Scratch;         // the kill walk's collection
};

} // namespace Vozurur
