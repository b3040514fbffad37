#pragma once
// A test stage for the walking monsters, run headless at 1/60 s a frame: a
// tiled map (system unit 64, so 64 world units make one physics unit) whose
// level geometry is written by the test as boxes and convex polygons of a
// surface type, on the real rigid-body driver with the game mode as its
// contact filter; monsters built from a monster object file the fixture
// writes (character controller, "all", a sprite model with "move", "atc",
// "attack" and "stay", "blood-nd" and "blood" with a progress timer, the
// cutscene's "hit", strike boxes "attackL" and "attackR"), any part left out
// on request; a hero that is only a body: a character and an actor of the
// class "Vozurur.Player" that writes down the damage it is sent.
//
// Coordinates are world units; a monster or hero is placed with its feet at
// the point given. The fixture keeps what it changes of the game's singletons
// (the game mode's hero and living count, the hero data's level, experience
// and hit points) and puts it back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GameObject/core_GameObject.h"
#include "GameFixtures.h"
#include "PhysicsWorld.h"
#include "SpawnRecorder.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_MonsterRecord.h"

namespace Core {
class CScene;
class TiledMap;
class Node;
} // namespace Core

namespace Phys {
class Character2D;
}

namespace WalkerTest {

const float UNIT = 64.0f;           // world units per physics unit
const float FRAME = 1.0f / 60.0f;   // seconds
const float MONSTER_SIZE = 64.0f;   // the monster's box, world units (one physics unit a side)
const float STRIKE_OFFSET = 48.0f;  // the strike boxes' centres from the monster's middle
const float STRIKE_WIDTH = 32.0f;
const float HERO_WIDTH = 32.0f;
const float HERO_HEIGHT = 64.0f;

// The hero as the walkers see it: a character and a "Vozurur.Player" actor
// with none of the hero's own behaviour, writing down each hurt message.
class BodyOnlyHero : public Vozurur::Player
{
public:
    static BodyOnlyHero* Make() { return new BodyOnlyHero(); }
    void start() override {}
    void update(float) override {}
    void onMessage(Core::Actor::AMsg* message) override
    {
        if (const Vozurur::HurtMsg* const hurt = dynamic_cast<Vozurur::HurtMsg*>(message))
            m_Hits.push_back(hurt->m_nDamage);
    }

    std::vector<u32> m_Hits; // damage of each message, in delivery order

protected:
    ~BodyOnlyHero() override = default;
};

// A box of level geometry, world units.
struct Block
{
    float m_fLeft, m_fBottom, m_fRight, m_fTop;
    u32 m_nSurface;
};

// A convex polygon of level geometry (3 to 8 points), world units.
struct Polygon
{
    std::vector<std::vector<float>> m_Points;
    u32 m_nSurface;
};

// The parts of the monster object file; a test of missing content clears one.
struct MonsterShape
{
    bool m_bController = true;
    bool m_bTurn = true;        // "all"
    bool m_bModel = true;       // "monster" with the sprite
    bool m_bHealthGroup = true; // "blood-nd"
    bool m_bHealthBar = true;   // "blood" with its progress timer
    bool m_bHit = true;         // the cutscene with "hit"
    bool m_bStrikeBoxes = true; // "attackL", "attackR" with their colliders
    // The fliers' body in place of the controller: a collider that does not
    // fall (driven by hand, a sensor), a box or, where a box is wanted, a circle.
    enum FlyingBody { FLYING_NONE, FLYING_BOX, FLYING_CIRCLE };
    FlyingBody m_FlyingBody = FLYING_NONE;
};

// The monster object file of that shape, its model's sprite file
// ("role/walker.sprt", animations "move", "atc", "attack", "stay" over
// "role/walker.tex") and an opaque picture of a size, as the fixture mounts them.
std::vector<unsigned char> MonsterFile(const MonsterShape& shape = MonsterShape());
std::vector<unsigned char> ModelSprite();
std::vector<unsigned char> Picture(unsigned width, unsigned height);

// A record of the monster table with values the tests can check: 10 hit
// points, damage 3, experience 4, speed 1 physics unit a second, sight 4
// (64 world units), wind-up 0.5 s, lunge 2 physics units a second, attack
// 0.5 s, rest 0.5 s, column 15 = 1.
Vozurur::MonsterRecord TestRecord();

// Tells the recorder when the hero gains experience, so the order of a death
// can be read; leaves the hero data's listeners when it goes.
class ExperienceWatch : public Vozurur::HeroData::Listener
{
public:
    explicit ExperienceWatch(GameFixtures::SpawnRecorder& recorder) : m_Recorder(recorder)
    {
        Vozurur::HeroData::getInstance()->addListener(this);
    }
    ~ExperienceWatch() override { Vozurur::HeroData::getInstance()->removeListener(this); }
    void onExp(u32, u32) override { m_Recorder.note("experience"); }

private:
    GameFixtures::SpawnRecorder& m_Recorder;
};

class WalkerWorld : public GameFixtures::PhysicsWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The stage: one layer of level geometry and one of objects, in a fresh map.
    void BuildLevel(const std::vector<Block>& blocks, const std::vector<Polygon>& polygons = {});
    // A floor of surface 1 from x -1280 to 1280 whose top is at y 0, with the given blocks beside it.
    void BuildFloor(const std::vector<Block>& more = {}, const std::vector<Polygon>& polygons = {});

    // A walker of the class, its feet in the middle at (x, y), built from the
    // monster file of that shape (the record is kept by the caller).
    template <class T> T* Spawn(float fX, float fY, const Vozurur::MonsterRecord* record,
                                const MonsterShape& shape = MonsterShape())
    {
        T* const walker = T::Create();
        walker->setRecord(record);
        Place(walker, fX, fY, shape);
        return walker;
    }
    // The hero, its feet in the middle at (x, y); the game mode's hero from
    // now on unless asked otherwise. A floating hero has no gravity and stays put.
    BodyOnlyHero* SpawnHero(float fX, float fY, bool bFloats = false, bool bGameModeHero = true);
    // Puts a hero's (or monster's) character at (x, y), standing still.
    static void MoveTo(const Core::Actor& actor, float fX, float fY);

    // Frames of 1/60 s as the engine runs them: physics, bodies to nodes,
    // animations, actors, then the end of the frame (messages, releases).
    void Frames(int nFrames);
    void Frame() { Frames(1); }
    // The end of the frame alone.
    void EndFrame();

    // World position (units) of a monster's or hero's feet, from its character.
    static Math::Vector3 FeetOf(const Core::Actor& actor);
    // The model's animation of that name runs.
    static bool ModelPlays(const Core::Actor& actor, const char* name);
    static bool ModelLoops(const Core::Actor& actor, const char* name);

    Core::Node* ObjectLayer() const;

    GameFixtures::SpawnRecorder m_Spawns;
    std::unique_ptr<GameFixtures::HeroDataScope> m_pHeroData;
    Core::TiledMap* m_pMap = nullptr;
    // When set, each stage is this scene's map too (what spawners look for).
    Core::CScene* m_pStageScene = nullptr;
    Vozurur::MonsterRecord m_Record = TestRecord();

    // The fixture's files mounted (again).
    void Mount();
    // A file of the test's own, mounted unless it is there already.
    void AddFile(const std::string& name, const std::vector<unsigned char>& bytes);

private:
    void Place(Core::Actor* walker, float fX, float fY, const MonsterShape& shape);

    std::map<std::string, std::vector<unsigned char>> m_Files;
    int m_nSpawned = 0;
    // The game mode's hero and living count as the fixture found them.
    Vozurur::Player* m_pSavedPlayer = nullptr;
    i32 m_nSavedLiving = 0;
};

} // namespace WalkerTest
