// The hero's swing on the shipped first chapter, played through SDL input: a
// walker that has walked into the hero is hit when the blow lands, and the
// breakable by the start of "map/stage-hills.tmap" (chapter 1, stage 2)
// breaks from the side the hero meets it on.
#include <cmath>

#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Vozurur/Creatures/voz_RunMonster.h"
#include "Vozurur/Game/voz_ThingRecord.h"
#include "Vozurur/Stage/voz_Item.h"

#include "PlayedStage.h"

namespace {

using ShippedGame::PlayedStage;
using ShippedGame::SavedGame;

class HeroSwing : public PlayedStage
{
protected:
    // Chapter 1's second stage (stage-hills) from a saved game with the first cleared.
    void PlayTheHills()
    {
        SavedGame game;
        game.SetStage(0, 0, 3);
        ASSERT_NO_FATAL_FAILURE(PlayStage(game, 0, 1));
    }

    // The first component of the class on a game object of the stage's object layer, nearest x.
    template <class T> static T* Nearest(const char* className, float fX)
    {
        const Core::TiledMap* const map = Scene() ? Scene()->GetTiledMap() : nullptr;
        Core::TiledMapLayer* const layer = map ? map->getLayer(1) : nullptr;
        Core::Node* const root = layer ? layer->getRootNode() : nullptr;
        T* nearest = nullptr;
        for (CU::Component* child : root ? root->getChildren() : std::vector<CU::Component*>()) {
            const CU::Object* const object = dynamic_cast<CU::Object*>(child);
            T* const found = object ? dynamic_cast<T*>(object->findComponent(Utils::String(className), true)) : nullptr;
            if (found && (!nearest || std::fabs(X(found) - fX) < std::fabs(X(nearest) - fX)))
                nearest = found;
        }
        return nearest;
    }
    static float X(const CU::Component* component)
    {
        const Core::Node* const node = dynamic_cast<Core::Node*>(component->getOwner());
        return node ? node->getPosition().x : 0.0f;
    }
    // The jar or crate standing at x (within a few units), or null once it broke.
    static Vozurur::Item* BreakableAt(float fX)
    {
        Vozurur::Item* const item = Nearest<Vozurur::Item>("Vozurur.Item", fX);
        const bool bThere = item && item->m_pRecord && item->m_pRecord->m_nType == Vozurur::ThingRecord::TYPE_BREAKABLE &&
                            std::fabs(X(item) - fX) < 4.0f;
        return bThere ? item : nullptr;
    }
};

} // namespace

TEST_F(HeroSwing, AWalkerThatHasWalkedIntoTheHeroIsHitWhenTheBlowLands)
{
    ASSERT_NO_FATAL_FAILURE(PlayTheHills());
    // The walker by the start (x 384) comes left towards the hero, who stands
    // at x 64 facing right.
    Vozurur::RunMonster* const walker = Nearest<Vozurur::RunMonster>("Vozurur.RunMonster", 384.0f);
    ASSERT_NE(nullptr, walker);
    const u32 nFullHP = walker->getHitPoints();
    ASSERT_GT(nFullHP, 0u);

    // A swing lands 0.6 s of the attack state (sped up by the weapon) after J:
    // about 42 world units of the walker's way. J goes down when the walker is
    // that far off, so it is inside the hero, just short of its middle, when
    // the blow lands: where the swing boxes used to start 10 in front of it.
    ASSERT_TRUE(WaitFor([&] { return X(walker) - HeroAt().x <= 38.0f; }, 600)) << Where();
    KeyDown(SDL_SCANCODE_J);
    Frames(1);
    KeyUp(SDL_SCANCODE_J);
    float fWhereHit = 1000.0f;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (walker->getHitPoints() < nFullHP) {
                fWhereHit = X(walker) - HeroAt().x;
                return true;
            }
            return false;
        },
        60))
        << "the swing missed the walker at " << X(walker) - HeroAt().x << " from the hero: " << Where();
    EXPECT_LT(std::fabs(fWhereHit), 10.0f) << "the walker was inside the hero's body when the blow landed";
}

TEST_F(HeroSwing, TheBreakableByTheStartBreaksFromTheSideTheHeroMeetsIt)
{
    ASSERT_NO_FATAL_FAILURE(PlayTheHills());
    const Vozurur::Item* const item = BreakableAt(192.0f);
    ASSERT_NE(nullptr, item) << "a jar or a crate stands at x 192";
    const std::string what = item->m_pRecord->m_ObjectFile.c_str();
    const i32 nHits = item->m_nHits;
    ASSERT_GE(nHits, 1);

    // Up to the thing (a crate is 26 wide, a jar 20; the hero 20): touching it, not past it.
    ASSERT_TRUE(WalkTo(192.0f - 13.0f - 10.0f)) << Where();
    const float fStood = HeroAt().x;
    for (i32 i = 0; i < nHits; ++i)
        ASSERT_TRUE(Swing()) << Where();
    Frames(2);
    EXPECT_EQ(nullptr, BreakableAt(192.0f)) << nHits << " swings from x " << fStood << " did not break the " << what;
    EXPECT_LT(HeroAt().x, 192.0f) << "the hero stayed on its side";
}
