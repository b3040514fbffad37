#pragma once
// What a person at the screen sees of a stage on one frame: the hero (where
// it stands, whether it is up in the air, the pose it plays), and every
// creature, shot and thing lying about on the map's objects' layer, with
// where it is, which way it faces and the animation its figure plays. The
// players of the played tests look through this every frame and act on the
// sight of a reaction time before (ReactionDelay.h); how fast a thing moves
// they judge from two sights, as a person judges it from its motion.
//
//   ReactionDelay<StageSight> eyes(ReactionFrames(bNormal));
//   eyes.See(StageSight::Look());
//   for (const SeenThing& monster : eyes.Seen().things) ...
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/phys_Character.h"
#include "Engine/Scene/Tweens/core_RGBAProtocal.h"
#include "Engine/Scene/core_Animatable.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteAnim.h"
#include "Vozurur/Bosses/voz_Boss.h"
#include "Vozurur/Creatures/voz_MonsterBase.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_ThingRecord.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "Vozurur/Stage/voz_Item.h"

namespace ShippedGame {

// One thing on the screen.
struct SeenThing
{
    enum Kind
    {
        MONSTER, // a walker, an archer, a flyer, a boss's summoned help
        BOSS,
        SHOT,    // an arrow or a boss's shot in flight
        ITEM,    // a pick-up, a chest, a breakable, the key, the door, a gem
    };
    Kind kind = MONSTER;
    std::string name;      // its node's name on the map ("monster2-1", "boss", "~-3" ...)
    Math::Vector3 at;      // world units
    bool bFacesRight = false;
    std::string animation; // the animation its figure plays ("" for none)
    float fOpacity = 1.0f; // a boss's figure: 0 faded out, 1 fully shown
    u32 nItemType = 0;     // an item's kind (ThingRecord::Type)
};

struct StageSight
{
    Math::Vector3 hero;
    bool bHeroUp = false; // in the air
    bool bHeroFacesRight = true;
    std::string heroPose;  // the hero's animation, as the figure shows it
    u32 nHeroHP = 0;       // the display's figure
    bool bHasKey = false;  // the display's key slot
    std::vector<SeenThing> things;

    // The first thing of that name (null when it is not on the screen).
    const SeenThing* Find(const char* name) const
    {
        for (const SeenThing& thing : things)
            if (thing.name == name)
                return &thing;
        return nullptr;
    }

    // This frame, as the screen shows it.
    static StageSight Look()
    {
        StageSight sight;
        const Vozurur::Player* const hero = Vozurur::AMode::getInstance()->m_pPlayer;
        const Core::Node* const heroNode = hero ? dynamic_cast<Core::Node*>(hero->getOwner()) : nullptr;
        if (heroNode) {
            sight.hero = heroNode->getPosition();
            sight.bHeroUp = hero->m_pCharacter && hero->m_pCharacter->IsInAir();
            sight.bHeroFacesRight = hero->getFacing() == 1;
            const Core::Actor::AState* const state = hero->getCurrentState();
            sight.heroPose = state ? state->m_Name.c_str() : "";
        }
        const Vozurur::HeroData* const data = Vozurur::HeroData::getInstance();
        sight.nHeroHP = data->m_nCurrentHP;
        sight.bHasKey = data->m_bHasKey;
        Core::TiledMapLayer* const layer = ObjectLayer();
        if (!layer)
            return sight;
        for (Core::Node* const node : layer->getRootNode()->getChildNodes()) {
            const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(node);
            if (!object)
                continue;
            SeenThing thing;
            thing.name = node->getName().c_str();
            thing.at = node->getPosition();
            if (const Vozurur::Boss* const boss = Find<Vozurur::Boss>(object, "Vozurur.Entity")) {
                if (boss->getHP() == 0)
                    continue;
                thing.kind = SeenThing::BOSS;
                thing.bFacesRight = boss->getFacing() == Vozurur::Boss::FACING_RIGHT;
                thing.animation = AnimationOf(boss->getSkin());
                thing.fOpacity = OpacityOf(boss->getSkin());
            } else if (const Vozurur::MonsterBase* const monster = Find<Vozurur::MonsterBase>(object, "Vozurur.Entity")) {
                if (monster->getHitPoints() == 0)
                    continue;
                thing.kind = SeenThing::MONSTER;
                thing.bFacesRight = monster->getFacing() == Vozurur::MonsterBase::FACING_RIGHT;
                thing.animation = AnimationOf(monster->getModel());
            } else if (const Vozurur::Arrow* const arrow = Find<Vozurur::Arrow>(object, "Vozurur.Arrow")) {
                if (!arrow->isActive())
                    continue;
                thing.kind = SeenThing::SHOT;
            } else if (const Vozurur::Item* const item = Find<Vozurur::Item>(object, "Vozurur.Item")) {
                thing.kind = SeenThing::ITEM;
                thing.nItemType = item->m_pRecord ? item->m_pRecord->m_nType : 0;
            } else {
                continue;
            }
            sight.things.push_back(thing);
        }
        return sight;
    }

    static Core::TiledMapLayer* ObjectLayer()
    {
        const Core::CScene* const scene = Core::Director::getInstance()->GetCurrentScene();
        const Core::TiledMap* const map = scene ? scene->GetTiledMap() : nullptr;
        return map ? map->getLayer(1) : nullptr;
    }

private:
    template <class Behaviour> static const Behaviour* Find(const Core::GameObject* object, const char* className)
    {
        return dynamic_cast<const Behaviour*>(object->findComponent(Utils::String(className), true));
    }
    static float OpacityOf(const Core::Entity* figure)
    {
        const Core::RGBAProtocal* const colour = dynamic_cast<const Core::RGBAProtocal*>(figure);
        return colour ? colour->getColor().a : 1.0f;
    }
    // The animation the figure shows: a sprite's the one it last started
    // (the name the figure was made with names only its first).
    static std::string AnimationOf(const Core::Animatable* figure)
    {
        if (const Core::Sprite* const sprite = dynamic_cast<const Core::Sprite*>(figure)) {
            if (const Core::SpriteAnim* const shown = sprite->getCurrentSpriteAnim())
                return shown->getName().c_str();
        }
        return figure ? std::string(figure->getCurrentAnimationName().c_str()) : std::string();
    }
};

// How fast a thing seen in both sights moved between them (world units a
// second): a person's judgement of its motion. Zero when either sight lacks it.
inline Math::Vector3 SeenVelocity(const StageSight& now, const StageSight& before, const char* name, int nFramesApart)
{
    const SeenThing* const a = now.Find(name);
    const SeenThing* const b = before.Find(name);
    if (!a || !b || nFramesApart <= 0)
        return Math::Vector3::ZERO;
    return (a->at - b->at) * (60.0f / float(nFramesApart));
}

} // namespace ShippedGame
