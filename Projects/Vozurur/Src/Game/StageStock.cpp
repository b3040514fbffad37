// The stage's stock: for every monster placed its death effect and pieces and
// its drops, for every breakable item its break effect and pieces and its
// drops (the star for the one holding it), and one pick-up effect over the
// hero for every thing that shows one, made when the stage is built and
// parked on the object layer (ParkedObjects) for the first spawns of play;
// and memory for the hurt messages of a swing that hits them all.
#include "Vozurur/Game/voz_AMode.h"

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Stage/voz_ParkedObjects.h"

namespace Vozurur {

namespace {

// Hits on the hero that may land in one frame besides the monsters' (shots).
const size_t STOCKED_SHOT_HITS = 8;

} // namespace

void AMode::stockStage(Core::TiledMapLayer& layer)
{
    std::vector<Core::GameObject*> made;
    for (const MonsterRecord* const monster : m_PlacedMonsters)
        stockDeathEffect(layer, *monster, made);
    for (const ThingRecord* const breakable : m_PlacedBreakables)
        stockBreakPieces(layer, *breakable, made);

    // Every monster drops; every breakable item but the one holding the star.
    const size_t nDroppers = m_PlacedMonsters.size() + (m_PlacedBreakables.empty() ? 0 : m_PlacedBreakables.size() - 1);
    std::map<const ThingRecord*, u32, ThingRecordOrder> drops;
    dropsOfStage(drops);
    for (const auto& drop : drops)
        for (size_t i = 0; i < drop.second * nDroppers; ++i)
            stockLoot(layer, *drop.first, made);
    const ThingRecord* const star = firstThing(ThingRecord::TYPE_STAR);
    if (star && !m_PlacedBreakables.empty())
        stockLoot(layer, *star, made);
    // Parked once all are made: the layer's list of children then has room
    // for all of them in play at once.
    for (Core::GameObject* const object : made)
        ParkedObjects::Stock(*object);

    // The hero's: as many of a drop's effect as one spawn throws, since they
    // are picked up together; one of every other.
    std::vector<Utils::String> effects;
    if (m_pPlayer) {
        for (const auto& things : m_ThingsByType) {
            for (const ThingRecord* const thing : things.second) {
                const Utils::String& effect = Player::PickUpEffectOf(*thing);
                if (effect.empty() || thing != things.second.front())
                    continue;
                const auto drop = drops.find(thing);
                effects.insert(effects.end(), drop != drops.end() ? drop->second : 1u, effect);
            }
        }
        effects.push_back(Player::LevelUpEffect());
        m_pPlayer->stockEffects(effects);
    }

    // A swing may hit every monster of the stage in one frame, and shots the hero.
    HurtMsg::stock(m_PlacedMonsters.size() + STOCKED_SHOT_HITS);
}

} // namespace Vozurur
