#pragma once
// A boss fight played through the keys alone (A and D walk, space jumps, J
// swings), from the saved game a player's progress leaves at the chapter's
// boss (ChapterProgress.h) through the stage select to the gem: each frame the
// player chooses the keys it holds from what is on the screen (where the boss
// is and what it is doing), as a player watches it. What the test reads back
// it only reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "Component/cu_Object.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Vozurur/Bosses/voz_Boss.h"
#include "Vozurur/Game/voz_HeroData.h"

#include "BossFight.h"
#include "ChapterProgress.h"

namespace ShippedGame {

class BossArena : public PlayedStage
{
protected:
    void TearDown() override
    {
        Hold(HeldKeys());
        PlayedStage::TearDown();
    }

    // The chapter's boss stage started from the stage select with the hero a
    // player brings there, the boss (the map's object of that name) on and
    // the hero free to act.
    void EnterBossStage(int nChapter, bool bNormal, const char* szBoss = "boss")
    {
        ASSERT_NO_FATAL_FAILURE(PlayStage(ProgressAtBoss(nChapter, bNormal).AtTheBoss(), nChapter, BOSS_STAGE));
        ASSERT_NE(nullptr, BossNamed(szBoss));
        ASSERT_GT(BossNamed(szBoss)->getHP(), 0u);
    }

    // ---- what the player sees ----

    static Core::TiledMapLayer* ObjectLayer()
    {
        const Core::CScene* const scene = Scene();
        const Core::TiledMap* const map = scene ? scene->GetTiledMap() : nullptr;
        return map && map->getLayerCount() > 1 ? map->getLayer(1) : nullptr;
    }
    // The boss behaviour of the map's object of that name; null once it has gone.
    static Vozurur::Boss* BossNamed(const char* szName)
    {
        Core::TiledMapLayer* const layer = ObjectLayer();
        const Core::GameObject* const object =
            layer ? dynamic_cast<Core::GameObject*>(layer->getRootNode()->getChild(Utils::String(szName))) : nullptr;
        return object ? dynamic_cast<Vozurur::Boss*>(object->findComponent(Utils::String("Vozurur.Entity"), true))
                      : nullptr;
    }
    static Vozurur::Boss* Boss() { return BossNamed("boss"); }
    static Math::Vector3 PositionOf(const Vozurur::Boss* boss)
    {
        const Core::Node* const node = boss ? dynamic_cast<Core::Node*>(boss->getOwner()) : nullptr;
        return node ? node->getPosition() : Math::Vector3::ZERO;
    }
    static std::string StateOf(const Core::Actor* actor)
    {
        const Core::Actor::AState* const state = actor ? actor->getCurrentState() : nullptr;
        return state ? std::string(state->m_Name.c_str()) : std::string();
    }
    // Seconds the actor has been in its current state (this period).
    static float StateTimeOf(const Core::Actor* actor)
    {
        const Core::Actor::AState* const state = actor ? actor->getCurrentState() : nullptr;
        return state ? state->m_fElapsed : 0.0f;
    }
    static Math::Vector3 BossAt() { return PositionOf(Boss()); }
    static std::string BossState() { return StateOf(Boss()); }
    static float BossStateTime() { return StateTimeOf(Boss()); }
    static u32 BossHP()
    {
        const Vozurur::Boss* const boss = Boss();
        return boss ? boss->getHP() : 0;
    }
    static u32 HeroHP() { return Vozurur::HeroData::getInstance()->m_nCurrentHP; }
    static bool HeroFacesRight() { return Hero() && Hero()->getFacing() == 1; }
    static bool Faces(float x) { return HeroFacesRight() == (x > HeroAt().x); }

    // The shots in the air: the stage's projectiles, named "~-<n>".
    static int ArrowsInFlight()
    {
        const Core::TiledMapLayer* const layer = ObjectLayer();
        int nCount = 0;
        if (layer)
            for (const Core::Node* const child : layer->getRootNode()->getChildNodes())
                if (std::strncmp(child->getName().c_str(), "~-", 2) == 0)
                    ++nCount;
        return nCount;
    }

    virtual std::string FightWhere() const
    {
        const Math::Vector3 hero = HeroAt();
        const Math::Vector3 boss = BossAt();
        return "hero at " + std::to_string(int(hero.x)) + ", " + std::to_string(int(hero.y)) + " (" + HeroState() +
               ", " + std::to_string(HeroHP()) + " HP), boss at " + std::to_string(int(boss.x)) + ", " +
               std::to_string(int(boss.y)) + " (" + BossState() + ", " + std::to_string(BossHP()) +
               " HP), top window \"" + TopWindowName() + "\"";
    }

    // ---- the keys ----

    // Presses and lets go so that exactly these keys are held.
    void Hold(const HeldKeys& keys)
    {
        const auto change = [this](bool bNow, bool& bHeld, SDL_Scancode key) {
            if (bNow == bHeld)
                return;
            bNow ? KeyDown(key) : KeyUp(key);
            bHeld = bNow;
        };
        change(keys.bLeft, m_Held.bLeft, SDL_SCANCODE_A);
        change(keys.bRight, m_Held.bRight, SDL_SCANCODE_D);
        change(keys.bJump, m_Held.bJump, SDL_SCANCODE_SPACE);
        change(keys.bAttack, m_Held.bAttack, SDL_SCANCODE_J);
    }

    // Plays frame by frame, the player choosing the keys of each frame from
    // what is on the screen, until the boss or the hero is down; true when
    // the boss is. nLimit frames at most. BOSS_TRACE set in the environment
    // prints the fight six times a second.
    bool Fight(const std::function<HeldKeys()>& player, int nLimit)
    {
        return Fight(player, [] { return BossHP() == 0; }, nLimit);
    }
    // The same until won() holds (a stage of more than one boss).
    bool Fight(const std::function<HeldKeys()>& player, const std::function<bool()>& won, int nLimit)
    {
        u32 nLastHP = HeroHP();
        for (int i = 0; i < nLimit; ++i) {
            if (won() || HeroHP() == 0)
                break;
            if (HeroHP() < nLastHP)
                ++m_nHurts;
            nLastHP = HeroHP();
            Hold(player());
            if (std::getenv("BOSS_TRACE") && m_nFightFrames % 10 == 0)
                std::printf("%5.2f %s | keys %d%d%d%d\n", m_nFightFrames / 60.0f, FightWhere().c_str(), m_Held.bLeft,
                            m_Held.bRight, m_Held.bJump, m_Held.bAttack);
            if (!m_pLoop->RunOnce())
                return false;
            ++m_nFightFrames;
        }
        Hold(HeldKeys());
        return won() && HeroHP() > 0;
    }

    // Keys that take the hero towards x, stopping within fSlack of it.
    static HeldKeys KeysTowards(float x, float fSlack = 4.0f)
    {
        HeldKeys keys;
        const float dx = x - HeroAt().x;
        keys.bRight = dx > fSlack;
        keys.bLeft = dx < -fSlack;
        return keys;
    }
    // A tap of the walk key towards x, to face it without going anywhere.
    static HeldKeys KeysFacing(float x)
    {
        HeldKeys keys;
        keys.bRight = x > HeroAt().x;
        keys.bLeft = !keys.bRight;
        return keys;
    }

    // After the win: the gem shows where the boss stage's map puts it; the
    // hero walks to it, and taking it clears the stage, which leads back to
    // the stage select with the boss recorded as beaten.
    void TakeTheGemAndLeave(i32 nChapter)
    {
        ASSERT_NO_FATAL_FAILURE(TakeTheGem());
        ASSERT_TRUE(FramesUntil([] { return SceneName() == "customs" && StageSelect(); }, 900))
            << "back at the stage select";
        Exit();
        EXPECT_EQ(BOSS_BEATEN, SavedInt(("s" + std::to_string(nChapter) + "6").c_str()))
            << "the boss is recorded as beaten";
    }

    // The gem taken, once the boss has left the arena: the hero locked in its victory.
    void TakeTheGem()
    {
        Hold(HeldKeys());
        ASSERT_TRUE(FramesUntil([] { return Boss() == nullptr; })) << "the boss leaves the arena";
        // The gem comes 2 s after the boss has gone, and shows itself.
        Frames(240);
        const Core::TiledMapLayer* const layer = Scene()->GetTiledMap()->getLayer(1);
        const Core::Node* const place = layer->getRootNode()->getChild(Utils::String("gem"));
        ASSERT_NE(nullptr, place);
        ASSERT_NO_FATAL_FAILURE(WalkOnto(place->getPosition().x));
        ASSERT_EQ("stop", HeroState()) << "the gem taken; " << FightWhere();
    }

    // Walks under the gem (it floats a little above the floor) and jumps to it.
    void WalkOnto(float x)
    {
        for (int i = 0; i < PATIENCE && HeroState() != "stop"; ++i) {
            HeldKeys keys = KeysTowards(x, 3.0f);
            keys.bJump = !keys.bLeft && !keys.bRight && OnTheGround() && !m_Held.bJump;
            Hold(keys);
            ASSERT_TRUE(m_pLoop->RunOnce());
        }
        Hold(HeldKeys());
    }

    HeldKeys m_Held;
    int m_nFightFrames = 0;
    int m_nHurts = 0; // hits the hero took in the fight
};

} // namespace ShippedGame
