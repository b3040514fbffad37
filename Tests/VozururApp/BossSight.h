#pragma once
// A boss fought by a player who acts as a person at the screen does: every
// frame it looks (StageSight, and how clearly the boss's figure shows), and
// it decides its keys on the picture of a reaction time before
// (ReactionDelay.h): where the boss, its help and its shots were, which way
// they faced, the animation they played. It counts the frames since it saw
// an animation start (a person learns a boss's rhythm), judges a shot's
// speed from two pictures, and reckons where its own hero is now from where
// it saw it and the keys it has held since. It never reads a state, a clock,
// a velocity or a table of the game.
//
//   class BossNArena : public ShippedGame::SeeingBossPlay { ... PlayWell() { Look(); ... return Act(keys); } };
//   ASSERT_NO_FATAL_FAILURE(EnterBossStage(c, bNormal));
//   StartSeeing(bNormal, 10.0f, 438.0f);
//   const FightResult fight = Fight([this] { return PlayWell(); });
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/Tweens/core_RGBAProtocal.h"
#include "Engine/Scene/core_Animation.h"
#include "Vozurur/Creatures/voz_Walker.h"

#include "BossFight.h"
#include "ReactionDelay.h"
#include "StageSight.h"

namespace ShippedGame {

// The frames since a figure was seen to start the animation it plays, and
// the one it played before: the beat a person counts.
class SeenBeat
{
public:
    // A figure that shows no running animation holds the last frame of the
    // one before: the same picture.
    void Watch(const SeenThing* thing)
    {
        const std::string animation = !thing ? std::string() : thing->animation.empty() ? m_Animation : thing->animation;
        if (animation != m_Animation) {
            m_Before = m_Animation;
            m_Animation = animation;
            m_nFrames = 0;
        } else {
            ++m_nFrames;
        }
    }
    const std::string& Animation() const { return m_Animation; }
    const std::string& Before() const { return m_Before; }
    int Frames() const { return m_nFrames; }

private:
    std::string m_Animation;
    std::string m_Before;
    int m_nFrames = 0;
};

class SeeingBossPlay : public BossPlay
{
protected:
    // One frame's picture: the stage, and how opaque the boss's figure is (a
    // boss fades as it vanishes and shows itself again).
    struct BossScreen
    {
        StageSight stage;
        float fBossShows = 1.0f;
    };

    // The fight starts: a person's reaction time of the difficulty, and the
    // bounds of the hero's walk (its middle between the walls).
    void StartSeeing(bool bNormal, float fLeft, float fRight)
    {
        m_pEyes = std::make_unique<ReactionDelay<BossScreen>>(ReactionFrames(bNormal));
        m_fLeft = fLeft;
        m_fRight = fRight;
        m_Steps.assign(size_t(ReactionFrames(bNormal)), 0.0f);
        m_Jumps.assign(size_t(ReactionFrames(bNormal)), false);
    }
    int Reaction() const { return int(m_pEyes->DelayFrames()); }

    // ---- the eyes ----

    // This frame's picture into the eyes; first thing of every frame.
    void Look()
    {
        BossScreen screen;
        screen.stage = StageSight::Look();
        for (SeenThing& thing : screen.stage.things)
            if (thing.kind == SeenThing::BOSS || thing.kind == SeenThing::MONSTER)
                thing.animation = ShownAnimation(thing.name.c_str());
        SeeWalkers(screen.stage);
        const Vozurur::Boss* const boss = TheBoss();
        const Core::RGBAProtocal* const figure =
            boss ? dynamic_cast<const Core::RGBAProtocal*>(boss->getSkin()) : nullptr;
        screen.fBossShows = figure ? figure->getColor().a : 1.0f;
        if (!m_pEyes->Ready())
            m_bFacesRight = screen.stage.bHeroFacesRight;
        m_pEyes->See(screen);
        if (!Seen().bHeroUp)
            m_fGround = Seen().hero.y;
    }
    // The walkers on the objects' layer (a boss's summons among them), which
    // the stage's sight leaves out: monsters too.
    static void SeeWalkers(StageSight& sight)
    {
        Core::TiledMapLayer* const layer = ObjectLayer();
        if (!layer)
            return;
        for (Core::Node* const node : layer->getRootNode()->getChildNodes()) {
            const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(node);
            const Vozurur::Walker* const walker =
                object ? dynamic_cast<Vozurur::Walker*>(object->findComponent(Utils::String("Vozurur.Entity"), true))
                       : nullptr;
            if (!walker || walker->getHitPoints() == 0)
                continue;
            SeenThing thing;
            thing.kind = SeenThing::MONSTER;
            thing.name = node->getName().c_str();
            thing.at = node->getPosition();
            thing.bFacesRight = walker->getDirection() == Vozurur::Walker::DIRECTION_RIGHT;
            sight.things.push_back(thing);
        }
    }
    // The animation a creature's figure plays (its newest running one that
    // it files by name; "" while none runs, as after one played once); the
    // figure's own "current animation" is only the one it was made with.
    static std::string ShownAnimation(const char* name)
    {
        const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(MapNode(name));
        const Vozurur::Boss* const boss =
            object ? dynamic_cast<Vozurur::Boss*>(object->findComponent(Utils::String("Vozurur.Entity"), true))
                   : nullptr;
        const Vozurur::MonsterBase* const monster =
            object && !boss
                ? dynamic_cast<Vozurur::MonsterBase*>(object->findComponent(Utils::String("Vozurur.Entity"), true))
                : nullptr;
        const Core::Animatable* const figure =
            boss ? static_cast<const Core::Animatable*>(boss->getSkin())
                 : monster ? static_cast<const Core::Animatable*>(monster->getModel()) : nullptr;
        if (!figure)
            return std::string();
        const Core::Animatable::RunningSet& running = figure->getRunningAnimations();
        for (auto it = running.rbegin(); it != running.rend(); ++it)
            if ((*it)->isPlaying() && figure->getAnimation((*it)->getName()) == *it)
                return (*it)->getName().c_str();
        return std::string();
    }
    const StageSight& Seen(size_t nEarlier = 0) const { return m_pEyes->Seen(nEarlier).stage; }
    float SeenBossShows() const { return m_pEyes->Seen().fBossShows; }
    const SeenThing* SeenBoss(const char* name = "boss") const
    {
        const SeenThing* const boss = Seen().Find(name);
        return boss && boss->kind == SeenThing::BOSS ? boss : nullptr;
    }
    // Where a thing is now by its seen motion: where it was seen, moved on
    // for the reaction time at the speed it was seen to go.
    Math::Vector3 NowAt(const SeenThing& thing) const
    {
        const Math::Vector3 velocity = SeenVelocity(Seen(), Seen(2), thing.name.c_str(), 2);
        return thing.at + velocity * (float(Reaction()) / float(SECOND));
    }

    // ---- the hero, as its player knows it ----

    // The keys of this frame, remembered: where they take the hero, and
    // whether they jumped. The player's every answer goes through here.
    HeldKeys Act(const HeldKeys& keys)
    {
        const bool bSwinging = keys.bAttack || m_nSinceSwing < SWING_FRAMES;
        m_nSinceSwing = keys.bAttack ? 0 : m_nSinceSwing + 1;
        const int nDirection = keys.bRight ? 1 : keys.bLeft ? -1 : 0;
        const bool bUp = HeroUp();
        // On the ground a swing holds the hero; in the air it moves on.
        const float fStep = bSwinging && !bUp ? 0.0f : float(nDirection) * HERO_WALK / float(SECOND);
        if (nDirection != 0 && !bSwinging)
            m_bFacesRight = nDirection > 0;
        if (!m_Steps.empty()) {
            m_Steps[m_nStep] = fStep;
            m_Jumps[m_nStep] = keys.bJump;
            m_nStep = (m_nStep + 1) % m_Steps.size();
        }
        return keys;
    }
    // Where the hero is now: where it was seen, and the steps taken since.
    float HeroX() const
    {
        float x = Seen().hero.x;
        for (const float fStep : m_Steps)
            x += fStep;
        return std::min(std::max(x, m_fLeft), m_fRight);
    }
    // Up in the air: it jumped since the picture, or the picture shows it up
    // and its fall since (a jump's fall a player knows by heart) has not
    // brought it down to where it last stood.
    bool HeroUp() const
    {
        if (std::find(m_Jumps.begin(), m_Jumps.end(), true) != m_Jumps.end())
            return true;
        if (!Seen().bHeroUp)
            return false;
        const float t = float(Reaction()) / float(SECOND);
        const float vy = (Seen().hero.y - Seen(1).hero.y) * float(SECOND);
        return Seen().hero.y + vy * t - 0.5f * HERO_GRAVITY * t * t > m_fGround + 1.0f;
    }
    // The way it faces: the last way it walked outside a swing, else as seen.
    bool HeroFacesRightNow() const { return m_bFacesRight; }
    bool HeroFacesNow(float x) const { return m_bFacesRight == (x > HeroX()); }
    // Its swing over: none for a swing's length, and none seen.
    bool SwingOver() const { return m_nSinceSwing >= SWING_FRAMES && Seen().heroPose != "attack"; }

    // The keys that take the hero to x, stopping within fSlack.
    HeldKeys Towards(float x, float fSlack = 4.0f) const
    {
        const float fDx = x - HeroX();
        return HeldKeys::Towards(std::fabs(fDx) > fSlack ? fDx : 0.0f);
    }
    // A swing at what stands at fX, from fDistance beside it on the hero's
    // side (the other side by a wall): walk there, turn to it once the
    // swing is over, then hold the attack key.
    HeldKeys StrikeFrom(float fX, float fDistance, float fSlack = 6.0f) const
    {
        float fSide = HeroX() < fX ? -1.0f : 1.0f;
        if (fX + fSide * fDistance < m_fLeft || fX + fSide * fDistance > m_fRight)
            fSide = -fSide;
        const float fSpot = fX + fSide * fDistance;
        if (std::fabs(HeroX() - fSpot) > fSlack)
            return Towards(fSpot, fSlack / 2.0f);
        if (!HeroFacesNow(fX))
            return SwingOver() ? HeldKeys::Towards(fX - HeroX()) : HeldKeys();
        HeldKeys keys;
        keys.bAttack = true;
        return keys;
    }

    // ---- the shots ----

    // The shots seen in flight, where they are now by their seen motion
    // (one seen for a single frame has shown no motion yet).
    void ShotsComing(std::vector<Shot>& shots) const
    {
        shots.clear();
        for (const SeenThing& thing : Seen().things) {
            if (thing.kind != SeenThing::SHOT)
                continue;
            const Math::Vector3 velocity = SeenVelocity(Seen(), Seen(2), thing.name.c_str(), 2);
            if (velocity != Math::Vector3::ZERO)
                shots.push_back({NowAt(thing), velocity});
        }
    }
    // Frames until one of the shots touches a hero standing on the ground at
    // (x, y) that walks nDirection from now and jumps nJumpHold frames (0:
    // none); DODGE_HORIZON when none does.
    int FramesToTouch(const std::vector<Shot>& shots, float x, float fFloor, int nDirection, int nJumpHold) const
    {
        const float dt = 1.0f / float(SECOND);
        float y = fFloor, vy = nJumpHold > 0 ? HERO_JUMP : 0.0f;
        bool bInAir = nJumpHold > 0;
        int nHold = nJumpHold;
        for (int f = 1; f <= DODGE_HORIZON; ++f) {
            if (bInAir) {
                vy = nHold-- > 0 ? HERO_JUMP : vy - HERO_GRAVITY * dt;
                y += vy * dt;
                if (y <= fFloor && vy < 0.0f) {
                    y = fFloor;
                    bInAir = false;
                }
            }
            x = std::min(std::max(x + float(nDirection) * HERO_WALK * dt, m_fLeft), m_fRight);
            for (const Shot& shot : shots) {
                const Math::Vector3 at = shot.at + shot.velocity * (dt * float(f));
                if (std::fabs(at.x - x) < DODGE_HALF_WIDTH && at.y + DODGE_SHOT_HALF_HEIGHT > y &&
                    at.y - DODGE_SHOT_HALF_HEIGHT < y + 44.0f)
                    return f;
            }
        }
        return DODGE_HORIZON;
    }
    // The keys wanted, unless a shot coming would touch the hero on them:
    // then the first of standing, walking either way, a hop or a full jump
    // (standing or walking) that no shot touches, or the one touched latest.
    // A jump taken goes on in the leap until the hero is seen down again.
    HeldKeys Dodging(const HeldKeys& wanted, Leap& leap)
    {
        if (leap.Active())
            return leap.Next(!HeroUp());
        ShotsComing(m_Shots);
        if (m_Shots.empty() || HeroUp())
            return wanted;
        const float x = HeroX(), fFloor = Seen().hero.y;
        const int nWanted = wanted.bAttack ? 0 : wanted.bRight ? 1 : wanted.bLeft ? -1 : 0;
        if (FramesToTouch(m_Shots, x, fFloor, nWanted, 0) == DODGE_HORIZON)
            return wanted;
        struct Plan
        {
            int nDirection;
            int nHold;
        };
        const Plan plans[] = {{0, 0}, {-1, 0}, {1, 0}, {0, 6}, {-1, 6}, {1, 6}, {0, 16}, {-1, 16}, {1, 16}};
        Plan best = plans[0];
        int nBestFrames = -1;
        for (const Plan& plan : plans) {
            const int nFrames = FramesToTouch(m_Shots, x, fFloor, plan.nDirection, plan.nHold);
            if (nFrames > nBestFrames) {
                best = plan;
                nBestFrames = nFrames;
            }
            if (nFrames == DODGE_HORIZON)
                break;
        }
        if (best.nHold > 0) {
            leap.Start(best.nDirection, best.nHold, false);
            return leap.Next(false);
        }
        return HeldKeys::Towards(float(best.nDirection));
    }

    // Frames of a swing.
    static constexpr int SWING_FRAMES = 24;

    std::unique_ptr<ReactionDelay<BossScreen>> m_pEyes;
    float m_fLeft = 10.0f;
    float m_fRight = 438.0f;
    std::vector<float> m_Steps; // the hero's steps of the last reaction time, a ring
    std::vector<bool> m_Jumps;
    size_t m_nStep = 0;
    int m_nSinceSwing = 1000;
    bool m_bFacesRight = false;
    float m_fGround = 0.0f; // where the hero last stood
};

} // namespace ShippedGame
