#pragma once
// The boss arena every boss suite runs in: a headless engine at 1/60 s a
// frame with the real rigid-body driver (64 world units to a physics unit)
// and the game mode as contact filter; a current scene holding the arena map
// (level geometry written by the test as boxes of a surface type: by default
// a floor of type 1 with a ledge at its left end, a wall of type 1 at its
// right end and a one-way platform of type 2), whose layer 1 holds the
// waypoints "point1" to "point5", "point" and "gem"; the stage display "game" with its
// bar "bossblood" (left out on request); the hero as a body that writes down
// the damage it is sent; recording audio (effects and music) and analytics;
// the boss tables, the boss object and its shot (an arrow object) written by
// the test; the choices of
// Utils::Random::RangeInt forced to a value while a test asks; the game
// mode's drop and death-effect spawns written down (Tests/Vozurur/SpawnRecorder.h)
// while the gem is the game mode's own. Tests move, add or take away
// waypoints, file monster records for summons, and give a boss a sensor body
// placed by hand, a melee box in front or a name of its own.
//
// Everything the fixture changes of the game's singletons is put back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../GameFixtures.h"
#include "../PhysicsWorld.h"
#include "../SpawnRecorder.h"
#include "../ShooterWorld.h"
#include "../WalkerWorld.h"
#include "TestSupport/DbcWriter.h"
#include "TestSupport/DirectorFixtures.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_ThingRecord.h"

namespace Core {
class FuiWindow;
class GameObject;
class TiledMap;
} // namespace Core

namespace Vozurur {
class Boss;
}

namespace BossArena {

using WalkerTest::BodyOnlyHero;
using WalkerTest::Block;

const float UNIT = 64.0f;          // world units per physics unit
const float FRAME = 1.0f / 60.0f;  // seconds
const float BOSS_SIZE = 64.0f;     // the boss's box, world units (one physics unit a side)
const float STRIKE_OFFSET = 48.0f; // the melee colliders' centres from the boss's middle
const float STRIKE_WIDTH = 32.0f;
const float FRONT_STRIKE_X = -56.0f; // the front melee box's centre (the figure faces left unturned)

// Where the default arena has its parts (world units).
const float LEDGE_X = -640.0f;       // the floor's left end
const float WALL_X = 640.0f;         // the wall's left face; the floor ends under it
const float PLATFORM_LEFT = 192.0f;  // the one-way platform, its top at PLATFORM_TOP
const float PLATFORM_RIGHT = 448.0f;
const float PLATFORM_TOP = 128.0f;
const float GEM_X = 0.0f, GEM_Y = 96.0f;

// Forces every draw of Utils::Random::RangeInt while it lives (the wrapped
// call of Tests/CMakeLists.txt): the value, clamped into the draw's range,
// and the ranges asked for written down.
class ForcedRandom
{
public:
    explicit ForcedRandom(i32 nValue);
    ~ForcedRandom();
    ForcedRandom(const ForcedRandom&) = delete;
    ForcedRandom& operator=(const ForcedRandom&) = delete;

    static ForcedRandom* Current();
    void set(i32 nValue) { m_nValue = nValue; }
    i32 draw(i32 nMin, i32 nMax);

    std::vector<std::pair<i32, i32>> m_Ranges;

private:
    i32 m_nValue;
    ForcedRandom* m_pOuter;
};

// One row of a boss table: hit points, damage, experience, death effect,
// projectile, piece texture and sequence, speed (stored, x 0.25 when read),
// parameters 13 to 18, hit sound and pitch. Columns 0, 1, 6, 10, 11 are filler.
struct BossRow
{
    u32 m_nHP = 200;
    u32 m_nDamage = 7;
    u32 m_nExp = 40;
    std::string m_DeathEffect = "role/dead/boss-effect.obj";
    std::string m_Projectile = "object/arrow/boss-shot.obj";
    std::string m_PieceTexture = "boss";
    std::string m_PieceSequence = "fly";
    float m_fSpeed = 4.0f;
    float m_fParameters[6] = {4.0f, 0.5f, 0.0f, 1.0f, 1.5f, 0.4f};
    std::string m_HitSound = "sound/boss-hit.ogg";
    float m_fHitPitch = 1.5f;
};
// The table bytes of the rows, with that many columns (21 or more is complete;
// fewer leaves the last columns out).
std::vector<unsigned char> BossTable(const std::vector<BossRow>& rows, u32 nColumns = 21);

// The parts of the boss object file; a test of missing content clears one.
struct BossShape
{
    const char* m_BossClass = "Vozurur.Boss1";
    bool m_bController = true;
    bool m_bCollider = false; // a box collider whose own body does not fall (kinematic), in place of the controller
    bool m_bColliders = true; // "attackL", "attackR"
    bool m_bDeadSequence = true;
    float m_fDeadSeconds = 1.0f;
    std::vector<std::string> m_ExtraNodes;     // empty nodes under the root ("#eye")
    std::vector<std::string> m_ExtraSequences; // cutscene sequences besides "hit" and "dead", 0.2 s each
    bool m_bShowSequences = true;              // "onclose" and "onshow" (0.2 s each) in the cutscene
    bool m_bSensorBody = false;         // a box sensor driven by hand in place of the controller
    const char* m_StrikeNode = nullptr; // one more melee box, under "all" in front of the figure
    const char* m_Name = nullptr;       // the object's name (else "B-<n>")
};

// An object whose cutscene holds one short sequence (0.2 s; the gem's "onshow").
std::vector<unsigned char> SequenceObject(const char* name, const char* sequence);

class ArenaTest : public GameFixtures::PhysicsWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The files under their names, mounted with the fixture's own.
    void AddFiles(const std::map<std::string, std::vector<unsigned char>>& files);
    // The default arena, or one of the blocks given (each point and "gem" kept).
    void BuildArena();
    void BuildArena(const std::vector<Block>& blocks);
    // A node of layer 1 (a waypoint) put at (x, y), made when there is none;
    // or taken away.
    void PlacePoint(const std::string& name, float fX, float fY);
    void RemovePoint(const std::string& name);
    // The stage display "game" with "bossblood" (or without it) in the scene.
    void OpenDisplay(bool bWithBar = true);

    // A boss of the shape, its feet in the middle at (x, y), built from its
    // object file on layer 1 and started; its behaviour component, or null.
    template <class T> T* SpawnBoss(float fX, float fY, const BossShape& shape = BossShape())
    {
        return dynamic_cast<T*>(Spawn(fX, fY, shape));
    }
    Vozurur::Boss* Spawn(float fX, float fY, const BossShape& shape);
    // The hero (see WalkerWorld): the game mode's hero unless asked otherwise;
    // the actor given (one reference, taken over) or a new one.
    BodyOnlyHero* SpawnHero(float fX, float fY, bool bFloats = false, bool bGameModeHero = true,
                            BodyOnlyHero* actor = nullptr);
    // A character put at (x, y), standing still.
    static void MoveTo(const Core::Actor& actor, float fX, float fY);
    // Its character does not fall.
    static void Float(const Core::Actor& actor);

    // Frames as the engine runs them: physics, bodies to nodes, triggers,
    // sequences and animations, actors, then the end of the frame (messages,
    // releases, the handler queue).
    void Frames(int nFrames);
    void Frame() { Frames(1); }
    // Frames until the condition holds (checked after each frame); the number
    // run, or -1 when it did not hold within the limit.
    template <class F> int FramesUntil(F done, int nLimit = 1200)
    {
        for (int i = 1; i <= nLimit; ++i) {
            Frame();
            if (done())
                return i;
        }
        return -1;
    }

    // The name of the boss's current state ("" for none).
    static std::string StateOf(const Vozurur::Boss& boss);
    // The states the boss enters over that many frames, each with the frame
    // (counted from 1) at whose end it was current first.
    std::vector<std::pair<std::string, int>> StateChanges(const Vozurur::Boss& boss, int nFrames);
    static Math::Vector3 FeetOf(const Core::Actor& actor);
    // The figure's animation of that name runs.
    static bool SkinPlays(const Vozurur::Boss& boss, const char* name);
    // The bar's value, or -1 without a display bar.
    float BarValue() const;
    // The object of that name on layer 1, or null.
    Core::GameObject* LayerObject(const std::string& name) const;
    Core::Node* Layer1() const;
    Core::CScene* Scene() const { return m_pScene ? m_pScene->GetScene() : nullptr; }
    // A record filed in the game mode's monster table under the id (the table
    // is put back afterwards), of the kind, its model the walkers' test model
    // mounted as "role/monster/arena-<id>.obj".
    Vozurur::MonsterRecord* AddMonster(u32 nId, u32 nKind);
    // Delivers a hurt message to the boss at the end of a frame.
    static void Hit(Vozurur::Boss* boss, u32 nDamage, u32 nType = 0);

    GameFixtures::RecordingAnalytics m_Analytics;
    std::unique_ptr<TestSupport::CurrentSceneScope> m_pScene;
    GameFixtures::SpawnRecorder m_Spawns;
    std::unique_ptr<GameFixtures::HeroDataScope> m_pHeroData;
    std::unique_ptr<ForcedRandom> m_pRandom;
    Core::FuiWindow* m_pDisplay = nullptr; // the scene's; not owned

private:
    void Mount();
    void RestoreSingletons();

    std::map<std::string, std::vector<unsigned char>> m_Files;
    int m_nMaps = 0;
    int m_nSpawned = 0;
    // The singletons as the fixture found them.
    Vozurur::Player* m_pSavedPlayer = nullptr;
    i32 m_nSavedLiving = 0;
    bool m_bSavedFirstWin = false;
    bool m_bSavedMusicOn = true;
    float m_fSavedFrameTime = 0.0f;
    u32 m_nSavedProjectiles = 0;
    std::map<u32, Vozurur::AMode::ThingList> m_SavedThingsByType;
    std::map<u32, Vozurur::MonsterRecord*> m_SavedMonstersById;
    std::vector<std::unique_ptr<Vozurur::MonsterRecord>> m_Monsters;
    Vozurur::ThingRecord m_Gem; // the game mode's gem while the fixture lives
};

} // namespace BossArena
