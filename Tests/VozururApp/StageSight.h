#pragma once
// What a person at the screen sees of a stage on one frame: the hero (where
// it stands, which way its figure faces, the pose it plays), and every
// creature, shot and thing lying about on the map's objects' layer that the
// view shows, with where it is, which way it faces, what it looks like and
// the animation its figure plays; and which part of the map the screen
// shows. A figure counts as seen only while it is drawn clearly enough to
// make out (VISIBLE_OPACITY) and inside the view: a boss fading in is seen
// from halfway into its fade, not from the frame it was moved. The
// players of the played tests look through this every frame and act on the
// sight of a reaction time before (ReactionDelay.h); how fast a thing moves,
// and whether the hero is off the ground, they judge from a few sights, as a
// person judges it from its motion.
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
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/Tweens/core_RGBAProtocal.h"
#include "Engine/Scene/core_Animatable.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteAnim.h"
#include "Vozurur/Bosses/voz_Boss.h"
#include "Vozurur/Creatures/voz_MonsterBase.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Creatures/voz_Walker.h"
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
    bool bAnimating = false; // the animation still runs (an animation played once holds its last picture)
    std::string look;      // what it looks like: the object file it was made from ("role/monster/archer.obj" ...)
    float fHealth = 1.0f;  // a monster's health bar (0 to 1), full until it shows
    float fOpacity = 1.0f; // a boss's figure: 0 faded out, 1 fully shown
    u32 nItemType = 0;     // an item's kind (ThingRecord::Type)
};

// A figure drawn at least this opaque is made out by a person; a fainter one
// (a boss at the start of its fade-in, or at the end of its fade-out) is not.
constexpr float VISIBLE_OPACITY = 0.5f;

struct StageSight
{
    Math::Vector3 hero;
    bool bHeroFacesRight = true; // its figure turned to the right
    std::string heroPose;        // the animation the hero's figure plays ("stay", "walk", "jump", "act" ...)
    bool bHeroPoseRuns = false;  // that animation still runs (a swing played once holds its last picture)
    u32 nHeroHP = 0;             // the display's figure
    bool bHasKey = false;        // the display's key slot
    std::vector<SeenThing> things;
    // The part of the map the screen shows (world units, lower left and upper right).
    Math::Vector2 viewLow;
    Math::Vector2 viewHigh;

    bool OnScreen(const Math::Vector3& at) const
    {
        return at.x >= viewLow.x && at.x <= viewHigh.x && at.y >= viewLow.y && at.y <= viewHigh.y;
    }
    // The hero's figure shows the jump (it plays it only while it rises from a jump).
    bool HeroJumps() const { return heroPose == "jump"; }
    // The hero's figure shows a swing under way.
    bool HeroSwings() const { return bHeroPoseRuns && heroPose.compare(0, 3, "act") == 0; }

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
        if (!LookAtTheView(sight))
            return sight;
        const Vozurur::Player* const hero = Vozurur::AMode::getInstance()->m_pPlayer;
        const Core::Node* const heroNode = hero ? dynamic_cast<Core::Node*>(hero->getOwner()) : nullptr;
        if (heroNode) {
            sight.hero = heroNode->getPosition();
            sight.bHeroFacesRight = hero->m_pBody ? FacesRight(*hero->m_pBody) : hero->getFacing() == 1;
            sight.heroPose = AnimationOf(hero->m_pBody);
            sight.bHeroPoseRuns = Animating(hero->m_pBody);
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
            thing.look = object->getFileName().c_str();
            if (const Vozurur::Boss* const boss = Find<Vozurur::Boss>(object, "Vozurur.Entity")) {
                if (boss->getHP() == 0 || !sight.Shows(boss->getSkin()))
                    continue;
                thing.kind = SeenThing::BOSS;
                thing.bFacesRight = boss->getFacing() == Vozurur::Boss::FACING_RIGHT;
                thing.animation = AnimationOf(boss->getSkin());
                thing.fOpacity = OpacityOf(boss->getSkin());
            } else if (const Vozurur::MonsterBase* const monster = Find<Vozurur::MonsterBase>(object, "Vozurur.Entity")) {
                if (monster->getHitPoints() == 0 || !sight.Shows(monster->getModel()))
                    continue;
                thing.kind = SeenThing::MONSTER;
                thing.bFacesRight = monster->getFacing() == Vozurur::MonsterBase::FACING_RIGHT;
                thing.animation = AnimationOf(monster->getModel());
                thing.bAnimating = Animating(monster->getModel());
                thing.fHealth = HealthBarOf(*object);
            } else if (const Vozurur::Walker* const walker = Find<Vozurur::Walker>(object, "Vozurur.Entity")) {
                if (walker->getHitPoints() == 0 || !sight.Shows(walker->getModel()))
                    continue;
                thing.kind = SeenThing::MONSTER;
                thing.bFacesRight = walker->getDirection() == 1;
                thing.animation = AnimationOf(walker->getModel());
                thing.bAnimating = Animating(walker->getModel());
                thing.fHealth = HealthBarOf(*object);
            } else if (const Vozurur::Arrow* const arrow = Find<Vozurur::Arrow>(object, "Vozurur.Arrow")) {
                if (!arrow->isActive() || !sight.ShowsAnyOf(*node))
                    continue;
                thing.kind = SeenThing::SHOT;
            } else if (const Vozurur::Item* const item = Find<Vozurur::Item>(object, "Vozurur.Item")) {
                if (!sight.ShowsAnyOf(*node))
                    continue;
                thing.kind = SeenThing::ITEM;
                thing.nItemType = item->m_pRecord ? item->m_pRecord->m_nType : 0;
                // A chest shows its lid ("open" once opened).
                if (const Core::Node* const lid = object->findNode(Utils::String("chest")))
                    thing.animation = AnimationOf(dynamic_cast<const Core::Animatable*>(lid->getAttachedObject()));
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
    // The stage's camera shows the view's pixels at its zoom from its
    // position, the lower left corner. False when no stage is on the screen.
    static bool LookAtTheView(StageSight& sight)
    {
        const Core::CScene* const scene = Core::Director::getInstance()->GetCurrentScene();
        const Core::TiledMap* const map = scene ? scene->GetTiledMap() : nullptr;
        const Core::Camera* const camera = map ? map->getCamera() : nullptr;
        const Core::RenderSystem* const system = Core::__PTR_GLOBAL->pCurrentRenderSystem;
        const Core::FViewSettings* const view = system ? system->GetViewSettings() : nullptr;
        if (!camera || !view)
            return false;
        const Math::Vector3 low = camera->getPosition();
        const float fZoom = camera->getOrthoZoom();
        sight.viewLow = Math::Vector2(low.x, low.y);
        sight.viewHigh = Math::Vector2(low.x + float(view->GetSize().width) * fZoom,
                                       low.y + float(view->GetSize().height) * fZoom);
        return true;
    }
    // Whether the figure is drawn this frame clearly enough to be made out:
    // it and every node above it shown, opaque enough, and inside the view.
    bool Shows(Core::Entity* figure) const
    {
        if (!figure || !figure->isVisible())
            return false;
        for (const Core::Node* node = figure->getNode(); node; node = node->getParentNode())
            if (!node->isVisible())
                return false;
        if (OpacityOf(figure) < VISIBLE_OPACITY)
            return false;
        const Utils::URect<float> box = figure->getWorldRect();
        return box.right >= viewLow.x && box.left <= viewHigh.x && box.bottom >= viewLow.y && box.top <= viewHigh.y;
    }
    // Whether any figure of the node's subtree is made out.
    bool ShowsAnyOf(const Core::Node& node) const
    {
        if (Shows(node.getAttachedObject()))
            return true;
        for (const Core::Node* const child : node.getChildNodes())
            if (ShowsAnyOf(*child))
                return true;
        return false;
    }
    // A figure is drawn facing left; half a turn about the upright faces it right.
    static bool FacesRight(const Core::Entity& figure)
    {
        return (figure.getWorldOrientation() * Math::Vector3(-1.0f, 0.0f, 0.0f)).x > 0.0f;
    }
    template <class Behaviour> static const Behaviour* Find(const Core::GameObject* object, const char* className)
    {
        return dynamic_cast<const Behaviour*>(object->findComponent(Utils::String(className), true));
    }
    // A monster's health bar: the progress of "blood" while its group shows.
    static float HealthBarOf(const Core::GameObject& object)
    {
        const Core::Node* const group = object.findNode(Utils::String("blood-nd"));
        const Core::Node* const bar = object.findNode(Utils::String("blood"));
        const Core::ProgressTimer* const timer =
            bar ? dynamic_cast<const Core::ProgressTimer*>(bar->getAttachedObject()) : nullptr;
        return group && group->isVisible() && timer ? timer->getProgress() / 100.0f : 1.0f;
    }
    static float OpacityOf(const Core::Entity* figure)
    {
        const Core::RGBAProtocal* const colour = dynamic_cast<const Core::RGBAProtocal*>(figure);
        return colour ? colour->getColor().a : 1.0f;
    }
    // Whether the figure's animation still runs.
    static bool Animating(const Core::Animatable* figure)
    {
        if (const Core::Sprite* const sprite = dynamic_cast<const Core::Sprite*>(figure)) {
            Core::SpriteAnim* const shown = sprite->getCurrentSpriteAnim();
            return shown && sprite->isAnimationRunning(shown);
        }
        return figure && !figure->getRunningAnimations().empty();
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
