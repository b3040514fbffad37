#pragma once
// A boss fought in the shipped program through SDL input alone: the boss
// stage started from the stage select with what a player brings to it
// (ChapterProgress.h), then every frame the keys a player holds in answer to
// what it sees: the boss's pose and where it stands, the shots in the air.
// After the kill the hero takes the gem, and the stage ends on the stage
// select. What the test reads of the boss and the shots it only reads.
//
//   TEST_F(BossPlay, bossN_...)
//   {
//       ASSERT_NO_FATAL_FAILURE(PlayStage(ProgressAtBoss(c, true).AtTheBoss(), c, BOSS_STAGE));
//       const FightResult fight = Fight([&] { return ...keys for this frame...; });
//       ASSERT_TRUE(fight.bBossDown) << fight.Describe();
//       ASSERT_NO_FATAL_FAILURE(TakeTheGem());
//   }
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Vozurur/Bosses/voz_Boss.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_ThingRecord.h"
#include "Vozurur/Stage/voz_Item.h"

#include "ChapterProgress.h"

namespace ShippedGame {

// The keys a player holds during one frame.
struct HeldKeys
{
    bool bLeft = false;
    bool bRight = false;
    bool bJump = false;
    bool bAttack = false;

    static HeldKeys Towards(float fDx)
    {
        HeldKeys keys;
        keys.bLeft = fDx < 0.0f;
        keys.bRight = fDx > 0.0f;
        return keys;
    }
};

// A jump under way, frame by frame: the jump key held for its frames (16 is
// the full rise), a direction (+1, -1 or 0) held until the hero lands, and
// the attack key with it for a swing in the air.
class Leap
{
public:
    bool Active() const { return m_nFrame >= 0; }
    void Start(int nDirection, int nHeld, bool bSwing)
    {
        m_nFrame = 0;
        m_nDirection = nDirection;
        m_nHeld = nHeld;
        m_bSwing = bSwing;
    }
    HeldKeys Next(bool bOnTheGround)
    {
        HeldKeys keys;
        keys.bJump = m_nFrame < m_nHeld;
        keys.bLeft = m_nDirection < 0;
        keys.bRight = m_nDirection > 0;
        keys.bAttack = m_bSwing;
        // Past the take-off, standing again ends it.
        if (++m_nFrame > 6 && bOnTheGround)
            m_nFrame = -1;
        return keys;
    }

private:
    int m_nFrame = -1;
    int m_nDirection = 0;
    int m_nHeld = 16;
    bool m_bSwing = false;
};

class BossPlay : public PlayedStage
{
protected:
    // Sixty frames a second.
    static constexpr int SECOND = 60;
    // The hero's swing lands on what lies between these distances (centre to
    // centre) without the bodies touching.
    static constexpr float STRIKE_NEAR = 34.0f;
    static constexpr float STRIKE_FAR = 50.0f;

    // ---- what the player sees ----

    static Core::TiledMapLayer* ObjectLayer()
    {
        const Core::CScene* const scene = Scene();
        const Core::TiledMap* const map = scene ? scene->GetTiledMap() : nullptr;
        return map ? map->getLayer(1) : nullptr;
    }
    // A node of the map's objects' layer ("point1", "boss" ...).
    static Core::Node* MapNode(const char* name)
    {
        Core::TiledMapLayer* const layer = ObjectLayer();
        return layer ? layer->getRootNode()->getChild(Utils::String(name)) : nullptr;
    }
    static Vozurur::Boss* TheBoss()
    {
        const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(MapNode("boss"));
        return object ? dynamic_cast<Vozurur::Boss*>(object->findComponent(Utils::String("Vozurur.Entity"), true))
                      : nullptr;
    }
    // The boss's pose: the name of its state ("" once it is gone).
    static std::string BossState()
    {
        const Vozurur::Boss* const boss = TheBoss();
        const Core::Actor::AState* const state = boss ? boss->getCurrentState() : nullptr;
        return state ? std::string(state->m_Name.c_str()) : std::string();
    }
    static Math::Vector3 BossAt()
    {
        const Core::Node* const boss = MapNode("boss");
        return boss ? boss->getPosition() : Math::Vector3::ZERO;
    }
    // The boss faces the hero (its figure turned towards it).
    static bool BossFacesHero()
    {
        const Vozurur::Boss* const boss = TheBoss();
        return boss && (boss->getFacing() == Vozurur::Boss::FACING_RIGHT) == (HeroAt().x > BossAt().x);
    }
    static bool BossDown()
    {
        const Vozurur::Boss* const boss = TheBoss();
        return !boss || boss->getHP() == 0;
    }
    static bool HeroDown() { return Vozurur::HeroData::getInstance()->m_nCurrentHP == 0; }
    static bool HeroFacesRight() { return Hero() && Hero()->getFacing() == 1; }
    // A shot in the air ("~-N" objects) within the reach across and at the hero's height.
    static bool ShotNear(float fReach)
    {
        Core::TiledMapLayer* const layer = ObjectLayer();
        if (!layer)
            return false;
        const Math::Vector3 hero = HeroAt();
        for (const Core::Node* const node : layer->getRootNode()->getChildNodes()) {
            if (std::strncmp(node->getName().c_str(), "~-", 2) != 0)
                continue;
            const Math::Vector3 at = node->getPosition();
            if (std::fabs(at.x - hero.x) < fReach && at.y - hero.y > -10.0f && at.y - hero.y < 60.0f)
                return true;
        }
        return false;
    }

    // ---- the player's hands ----

    // The keys of this frame held, the others let go (key events only for changes).
    void Hold(const HeldKeys& keys)
    {
        const std::pair<bool HeldKeys::*, SDL_Scancode> map[] = {{&HeldKeys::bLeft, SDL_SCANCODE_A},
                                                                 {&HeldKeys::bRight, SDL_SCANCODE_D},
                                                                 {&HeldKeys::bJump, SDL_SCANCODE_SPACE},
                                                                 {&HeldKeys::bAttack, SDL_SCANCODE_J}};
        for (const auto& key : map) {
            if (keys.*key.first && !(m_Held.*key.first))
                KeyDown(key.second);
            else if (!(keys.*key.first) && m_Held.*key.first)
                KeyUp(key.second);
        }
        m_Held = keys;
    }

    // Into striking distance of x, turned towards it, swinging: the hero
    // walks up (or back) until its swing reaches without touching, turns
    // when it faces away (not in the middle of a swing), then holds attack.
    static HeldKeys StrikeAt(float fX)
    {
        const float fDx = fX - HeroAt().x;
        const float fDistance = std::fabs(fDx);
        if (fDistance > STRIKE_FAR)
            return HeldKeys::Towards(fDx);
        if (fDistance < STRIKE_NEAR)
            return HeldKeys::Towards(-fDx);
        if (HeroFacesRight() != (fDx > 0.0f) && HeroState() != "attack")
            return HeldKeys::Towards(fDx);
        HeldKeys keys;
        keys.bAttack = true;
        return keys;
    }

    // ---- the fight ----

    struct FightResult
    {
        bool bBossDown = false;
        int nFrames = 0;
        u32 nHurts = 0;     // hits the hero took
        u32 nHPLeft = 0;
        u32 nBossHPLeft = 0;
        std::string Describe() const
        {
            char text[160];
            std::snprintf(text, sizeof(text), "after %.1f s: the hero hurt %u times, HP %u left; the boss's HP %u",
                          nFrames / double(SECOND), nHurts, nHPLeft, nBossHPLeft);
            return text;
        }
    };

    // Every frame the player's keys, until the boss or the hero is down or
    // the limit is reached.
    FightResult Fight(const std::function<HeldKeys()>& player, int nLimit = 150 * SECOND)
    {
        FightResult result;
        const Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        u32 nLastHP = hero->m_nCurrentHP;
        for (; result.nFrames < nLimit && !BossDown() && !HeroDown(); ++result.nFrames) {
            Hold(player());
            if (!m_pLoop->RunOnce())
                break;
            if (hero->m_nCurrentHP < nLastHP)
                ++result.nHurts;
            nLastHP = hero->m_nCurrentHP;
        }
        Hold(HeldKeys());
        result.bBossDown = BossDown() && !HeroDown();
        result.nHPLeft = hero->m_nCurrentHP;
        result.nBossHPLeft = TheBoss() ? TheBoss()->getHP() : 0;
        return result;
    }

    // ---- after the kill ----

    // The gem the boss leaves (an item of the gem's kind), once it is there.
    static Core::Node* Gem()
    {
        Core::TiledMapLayer* const layer = ObjectLayer();
        if (!layer)
            return nullptr;
        for (Core::Node* const node : layer->getRootNode()->getChildNodes()) {
            const Vozurur::Item* const item =
                dynamic_cast<Vozurur::Item*>(node->findComponent(Utils::String("Vozurur.Item"), true));
            if (item && item->m_pRecord && item->m_pRecord->m_nType == Vozurur::ThingRecord::TYPE_GEM)
                return node;
        }
        return nullptr;
    }

    // The gem shows where the boss fell, the hero walks into it and takes
    // it: locked in its victory, and the stage ends on the stage select, its
    // pages at rest.
    void TakeTheGem()
    {
        ASSERT_TRUE(WaitFor([] { return Gem() != nullptr; }, 10 * SECOND)) << "no gem; " << Where();
        const float fGem = Gem()->getPosition().x;
        const SDL_Scancode walk = fGem > HeroAt().x ? SDL_SCANCODE_D : SDL_SCANCODE_A;
        KeyDown(walk);
        ASSERT_TRUE(WaitFor([&] { return std::fabs(HeroAt().x - fGem) < 4.0f || HeroState() == "stop"; }, 10 * SECOND))
            << Where();
        KeyUp(walk);
        ASSERT_TRUE(WaitFor([] { return HeroState() == "stop"; }, 5 * SECOND)) << "the gem not taken; " << Where();
        ASSERT_TRUE(WaitFor([] { return SceneName() == "customs" && StageSelect(); }, 10 * SECOND))
            << "the stage select after the victory; " << Where();
        ASSERT_TRUE(WaitFor([] { return Pages() && !Pages()->IsSliding(); }, 5 * SECOND));
    }

    HeldKeys m_Held;
};

} // namespace ShippedGame
