// What comes out when a monster dies, an item breaks or a chest opens: loot
// thrown up from the place, the stage star, the boss gem, and effects with
// flung pieces that go by themselves. What ends is parked and the next spawn
// of its file takes it back (ParkedObjects). Every object is named "Ic-%d" by the
// game mode's thing counter, raised before each one.
#include "Vozurur/Game/voz_AMode.h"

#include <cstdio>

#include "GameTables.h"
#include "StagePlacement.h"

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/phys_Material.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Tier0/Math/util_Random.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Game/voz_WeightedRow.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Stage/voz_Chop.h"
#include "Vozurur/Stage/voz_Item.h"
#include "Vozurur/Stage/voz_ParkedObjects.h"

namespace Vozurur {

namespace {

// How a thrown object leaves the place it comes from.
struct Launch
{
    Math::Vector3 m_Offset; // from the place to the start position, world units
    float m_fMinX, m_fMaxX; // horizontal velocity drawn between, physics units a second
    float m_fMinY, m_fMaxY; // vertical velocity drawn between
    bool m_bPiece;          // bounces (restitution 0.5) and spins against its flight; else fixed rotation
};

const float PI = 3.1415927f;
const float PIECE_RESTITUTION = 0.5f;
const Math::Vector3 EFFECT_OFFSET(0.0f, 8.0f, 0.0f);

const Launch DROP = {Math::Vector3(0.0f, 24.0f, 0.0f), -1.0f, 1.0f, 2.5f, 4.0f, false};
const Launch CHEST_CONTENT = {Math::Vector3(0.0f, 8.0f, 0.0f), -1.0f, 1.0f, 2.5f, 4.0f, false};
const Launch STAR = {Math::Vector3(0.0f, 24.0f, 0.0f), -1.0f, 1.0f, 2.0f, 3.0f, false};
const Launch BODY_PIECE = {EFFECT_OFFSET, -1.0f, 1.0f, 2.0f, 4.0f, true};
const Launch BREAK_PIECE = {EFFECT_OFFSET, -1.0f, 1.0f, 2.0f, 3.0f, true};

const u32 DROP_COLUMNS = 7;  // map id, then three (thing type, count) pairs
const u32 CHEST_COLUMNS = 3; // thing type in column 1, weight in column 2
const u32 CHEST_CHOICES = 3;
const u32 DEATH_PIECES = 6;
const u32 BREAK_PIECES = 3;

void Throw(const Core::GameObject& object, const Launch& launch)
{
    Phys::RigidBody2D* const body = RigidBodyOf(object);
    if (!body)
        return;
    // The horizontal draw comes first.
    const float fX = Utils::Random::RangeFloat(launch.m_fMinX, launch.m_fMaxX);
    const float fY = Utils::Random::RangeFloat(launch.m_fMinY, launch.m_fMaxY);
    body->SetLinearVelocity(Math::Vector3(fX, fY, 0.0f));
    if (!launch.m_bPiece) {
        body->SetFixedRotation(true);
        return;
    }
    body->GetMaterial()->SetRestitution(PIECE_RESTITUTION);
    body->SetAngularVelocity(Math::Vector3(0.0f, 0.0f, fX >= 0.0f ? -PI : PI));
}

// The picture on the sprite of the piece's node "body".
void ShowPieceImage(const Core::GameObject& piece, const Utils::String& image)
{
    const Core::Node* const body = piece.findNode(Utils::String("body"));
    Core::Sprite* const sprite = body ? dynamic_cast<Core::Sprite*>(body->getAttachedObject()) : nullptr;
    if (!sprite) {
        Utils::LogError("AMode: piece [%s] has no sprite on a node \"body\" to show [%s].", piece.getFileName().c_str(),
                        image.c_str());
        return;
    }
    sprite->showImage(image, Utils::URect<int>());
}

// <stem><number><suffix> written over the string's old text.
void SpellNumbered(Utils::String& text, const Utils::String& stem, u32 nNumber, const char* szSuffix)
{
    char number[12];
    std::snprintf(number, sizeof(number), "%u", nNumber);
    text.assign(stem);
    text.append(number);
    text.append(szSuffix);
}

// One loot thing of the record thrown from the position.
void PlaceLoot(AMode& mode, const ThingRecord& record, const Math::Vector3& position, const Launch& launch)
{
    Core::TiledMapLayer* const layer = CurrentObjectLayer("AMode");
    if (!layer)
        return;
    const Utils::String name = Utils::String::Format("Ic-%u", ++mode.m_nThingCounter);
    const Math::Vector3 start = position + launch.m_Offset;
    if (Core::GameObject* const parked = TakeParkedObject(*layer, name, record.m_ObjectFile, start)) {
        if (Item* const item = dynamic_cast<Item*>(parked->findComponent(Utils::String(Item::CLASS_NAME), false)))
            item->prepare(record);
        ParkedObjects::Restart(*parked);
        Throw(*parked, launch);
        return;
    }
    Core::GameObject* const object = PlaceObject(*layer, name, record.m_ObjectFile, start);
    if (!object)
        return;
    Item* const item = Item::Create();
    item->prepare(record);
    StartObject(*object, item);
    Throw(*object, launch);
}

// An effect and its pieces: the effect plays "play" and goes; piece i, made
// from <piece file>i.obj, shows <image>i.tex, plays the sequence, carries a
// Chop and is flung.
void PlaceEffect(AMode& mode, const Utils::String& effectFile, const Math::Vector3& position, u32 nPieces,
                 const Utils::String& pieceFile, const Utils::String& image, const Utils::String& pieceSequence,
                 const Launch& launch)
{
    Core::TiledMapLayer* const layer = CurrentObjectLayer("AMode");
    if (!layer)
        return;
    const Math::Vector3 place = position + EFFECT_OFFSET;
    const Utils::String effectName = Utils::String::Format("Ic-%u", ++mode.m_nThingCounter);
    // The effect is only played, never started: a parked one needs no restart either.
    Core::GameObject* effect = TakeParkedObject(*layer, effectName, effectFile, place);
    if (!effect)
        effect = PlaceObject(*layer, effectName, effectFile, place);
    if (effect)
        PlayAndPark(*effect, Utils::String("play"));

    // Kept between calls: the names outgrow a string's own buffer, and a warm
    // spawn must not ask for memory to spell them.
    static Utils::String s_PieceFile, s_PieceImage;
    for (u32 i = 1; i <= nPieces; ++i) {
        const Utils::String name = Utils::String::Format("Ic-%u", ++mode.m_nThingCounter);
        SpellNumbered(s_PieceFile, pieceFile, i, ".obj");
        Core::GameObject* const parked = TakeParkedObject(*layer, name, s_PieceFile, place);
        Core::GameObject* const piece = parked ? parked : PlaceObject(*layer, name, s_PieceFile, place);
        if (!piece)
            continue;
        SpellNumbered(s_PieceImage, image, i, ".tex");
        ShowPieceImage(*piece, s_PieceImage);
        PlayAndPark(*piece, pieceSequence);
        // A parked piece kept its Chop.
        if (parked)
            ParkedObjects::Restart(*piece);
        else
            StartObject(*piece, Chop::Create());
        Throw(*piece, launch);
    }
}

} // namespace

void AMode::spawnDrops(const Math::Vector3& position)
{
    const u32 nMapId = LevelTable::getInstance()->pickMapId();
    if (!m_pDropTable || !TableHasColumns(*m_pDropTable, DROP_COLUMNS))
        return;
    Utils::DBCFile::Record row = m_pDropTable->begin();
    try {
        row = m_pDropTable->getRecordByKey(i32(nMapId));
    } catch (const Utils::DBCFile::NotFound&) {
        Utils::LogError("AMode::spawnDrops: [%s] has no row for map id [%u]; nothing drops.",
                        m_pDropTable->getFileName().c_str(), nMapId);
        return;
    }
    for (u32 pair = 0; pair < 3; ++pair) {
        const i32 nType = row.getInt32(1 + 2 * pair);
        const i32 nCount = row.getInt32(2 + 2 * pair);
        if (nType == 0 || nCount < 1)
            continue;
        const ThingRecord* const record = firstThing(u32(nType));
        if (!record)
            continue;
        for (i32 i = 0; i < nCount; ++i)
            PlaceLoot(*this, *record, position, DROP);
    }
}

void AMode::spawnChestDrops(const Math::Vector3& position)
{
    Utils::DBCFile* const table = LoadGameTable("data/chest.dbc");
    if (!table) {
        Utils::LogError("AMode::spawnChestDrops: no chest table; the chest is empty.");
        return;
    }
    if (table->getRecordCount() == 0 || !TableHasColumns(*table, CHEST_COLUMNS)) {
        Utils::LogError("AMode::spawnChestDrops: [%s] has no rows to draw from; the chest is empty.",
                        table->getFileName().c_str());
        Utils::DBCFile::release(table);
        return;
    }
    std::vector<i32> weights;
    i64 total = 0;
    for (Utils::DBCFile::Record row = table->begin(); row != table->end(); ++row) {
        weights.push_back(row.getInt32(2));
        total += weights.back();
    }
    if (total < 0 || total > i64(INT32_MAX)) {
        Utils::LogError("AMode::spawnChestDrops: the weights of [%s] add up to %lld; the chest is empty.",
                        table->getFileName().c_str(), static_cast<long long>(total));
        Utils::DBCFile::release(table);
        return;
    }
    u32 chosen[CHEST_CHOICES];
    for (u32& row : chosen)
        row = WeightedRow(weights, Utils::Random::RangeInt(0, i32(total)));

    const i32 nThings = Utils::Random::RangeInt(2, 4) - 1;
    for (i32 i = 0; i < nThings; ++i) {
        const ThingRecord* const record = firstThing(u32(table->getRecord(chosen[i]).getInt32(1)));
        if (!record)
            break;
        PlaceLoot(*this, *record, position, CHEST_CONTENT);
    }
    Utils::DBCFile::release(table);
}

void AMode::spawnStar(const Math::Vector3& position)
{
    if (const ThingRecord* const record = firstThing(ThingRecord::TYPE_STAR))
        PlaceLoot(*this, *record, position, STAR);
}

void AMode::spawnDeathEffect(const MonsterRecord& record, const Math::Vector3& position)
{
    static const Utils::String s_PieceFile("role/dead/d");
    static Utils::String s_Image; // kept: a warm death spells its images in the old memory
    s_Image.assign("role/dead/");
    s_Image.append(record.m_PieceTexture);
    s_Image.append("_d");
    PlaceEffect(*this, record.m_DeathEffect, position, DEATH_PIECES, s_PieceFile, s_Image, record.m_PieceAnimation,
                BODY_PIECE);
}

void AMode::spawnBreakPieces(const ThingRecord& record, const Math::Vector3& position)
{
    static const Utils::String s_PieceFile("object/item/break/d"), s_Sequence("play");
    static Utils::String s_Image;
    char image[48];
    std::snprintf(image, sizeof(image), "object/item/break/item_%u_d", record.m_nId);
    s_Image.assign(image);
    PlaceEffect(*this, record.m_EffectOrIcon, position, BREAK_PIECES, s_PieceFile, s_Image, s_Sequence, BREAK_PIECE);
}

void AMode::spawnGem()
{
    const ThingRecord* const record = firstThing(ThingRecord::TYPE_GEM);
    if (!record)
        return;
    Core::TiledMapLayer* const layer = CurrentObjectLayer("AMode::spawnGem");
    if (!layer)
        return;
    const Core::Node* const place = layer->getRootNode()->getChild(Utils::String("gem"));
    if (!place) {
        Utils::LogError("AMode::spawnGem: the stage has no node \"gem\"; no gem is left.");
        return;
    }
    const Utils::String name = Utils::String::Format("Ic-%u", ++m_nThingCounter);
    Core::GameObject* const gem = PlaceObject(*layer, name, Utils::String("object/gem/gem.obj"), place->getPosition());
    if (!gem)
        return;
    if (Core::CutScene* const cutScene = gem->getCutScene())
        cutScene->playAnimation(Utils::String("onshow"), false);
    Item* const item = Item::Create();
    item->m_pRecord = record;
    item->m_nHits = i32(record->m_nHits);
    StartObject(*gem, item);
}

} // namespace Vozurur
