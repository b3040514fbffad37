#pragma once
// The walkers' test stage with a current scene whose map it is, so the
// spawners find the object layer; and the arrow object files the shooters
// use: a small box that the step leaves in place (a sensor driven by hand),
// a "Vozurur.Arrow", the cutscene's "hit" and "wall" each beginning with a
// sound command (HIT_SOUND at HIT_PITCH, WALL_SOUND at WALL_PITCH) and a node
// "all"; any part left out on request.
#include <memory>
#include <string>
#include <vector>

#include "TestSupport/DirectorFixtures.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "WalkerWorld.h"

namespace WalkerTest {

inline void Hit(Core::Actor* monster, u32 nDamage, u32 nType = Vozurur::HurtMsg::TYPE_HIT)
{
    Core::Actor::postMessage(monster, new Vozurur::HurtMsg(nType, nDamage));
}

const char* const HIT_SOUND = "sound/arrow-hit.ogg";
const char* const WALL_SOUND = "sound/arrow-wall.ogg";
const float HIT_PITCH = 1.5f;
const float WALL_PITCH = 0.75f;
const float ARROW_LENGTH = 16.0f; // world units
const float ARROW_HEIGHT = 4.0f;

struct ArrowShape
{
    bool m_bCollider = true;
    bool m_bArrow = true;     // the "Vozurur.Arrow" component
    bool m_bHitSound = true;  // "hit" with its sound command
    bool m_bWallSound = true; // "wall" with its sound command
    bool m_bSoundValues = true; // the commands carry a file name and a pitch (else an empty track)
};

// The arrow object file of that shape.
std::vector<unsigned char> ArrowFile(const ArrowShape& shape = ArrowShape());

class ShooterWorld : public WalkerWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The arrow file of that shape, mounted: its name.
    std::string ArrowFileName(const ArrowShape& shape = ArrowShape());

    // The projectiles on the object layer ("~-<n>"), in layer order.
    std::vector<Core::GameObject*> Projectiles() const;
    std::vector<std::string> ProjectileNames() const;
    static Vozurur::Arrow* ArrowOf(const Core::GameObject* object);
    // Sounds the pool played, in order.
    const std::vector<std::string>& Played() const { return m_Audio.m_Pool.m_Played; }

    std::unique_ptr<TestSupport::CurrentSceneScope> m_pScene;

private:
    u32 m_nSavedCounter = 0; // the projectile counter as the fixture found it
};

} // namespace WalkerTest
