// What comes out when a monster dies, an item breaks or a chest opens: loot
// thrown up from the place, the stage star, the boss gem, and effects with
// flung pieces that go by themselves. What ends is parked and the next spawn
// of its file takes it back (ParkedObjects). Every object is named "Ic-%d" by the
// game mode's thing counter, raised before each one.
#include "Vozurur/Game/voz_AMode.h"

#include <algorithm>
#include <cstdio>

#include "GameTables.h"
#include "StagePlacement.h"

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/phys_Material.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Engine/Render2D/core_TextureAtlas.h"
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

// The Item of a loot object, or null.
Item* ItemOf(const Core::GameObject& object)
{
    static const Utils::String s_ItemClass(Item::CLASS_NAME);
    return dynamic_cast<Item*>(object.findComponent(s_ItemClass, false));
}

// fn(thing, count) for each (thing type, count) pair of a drop-table row
// that names a thing find knows (the mode's first thing of the type) at least once.
template <class Find, class Fn> void ForEachDrop(const Utils::DBCFile::Record& row, Find find, Fn fn)
{
    for (u32 pair = 0; pair < 3; ++pair) {
        const i32 nType = row.getInt32(1 + 2 * pair);
        const i32 nCount = row.getInt32(2 + 2 * pair);
        if (nType == 0 || nCount < 1)
            continue;
        if (const ThingRecord* const record = find(u32(nType)))
            fn(*record, u32(nCount));
    }
}

// One loot thing of the record thrown from the position.
void PlaceLoot(AMode& mode, const ThingRecord& record, const Math::Vector3& position, const Launch& launch)
{
    Core::TiledMapLayer* const layer = CurrentObjectLayer("AMode");
    if (!layer)
        return;
    const Utils::String name = Utils::String::Format("Ic-%u", ++mode.m_nThingCounter);
    bool bNew = false;
    Core::GameObject* const object =
        TakeOrPlaceObject(*layer, name, record.m_ObjectFile, position + launch.m_Offset, bNew);
    if (!object)
        return;
    Item* const item = bNew ? Item::Create() : ItemOf(*object);
    if (item)
        item->prepare(record);
    StartSpawned(*object, bNew, bNew ? item : nullptr);
    Throw(*object, launch);
}

// What an effect is made of: the effect object, and pieces i = 1..n made from
// <piece stem>i.obj showing <image stem>i.tex.
struct EffectParts
{
    const Utils::String& effectFile;
    u32 nPieces;
    const Utils::String& pieceStem;
    const Utils::String& imageStem;
};

// Kept between calls: the names outgrow a string's own buffer, and a warm
// spawn must not ask for memory to spell them.
Utils::String& PieceFileText()
{
    static Utils::String s_Text;
    return s_Text;
}

Utils::String& PieceImageText()
{
    static Utils::String s_Text;
    return s_Text;
}

// A parked piece that shows the image already (ParkedObjects::Preference).
bool ShowsPieceImage(const Core::Node& node, const void* pImage)
{
    static const Utils::String s_Body("body");
    const Core::GameObject* const piece = dynamic_cast<const Core::GameObject*>(&node);
    const Core::Node* const body = piece ? piece->findNode(s_Body) : nullptr;
    const Core::Sprite* const sprite = body ? dynamic_cast<Core::Sprite*>(body->getAttachedObject()) : nullptr;
    const Core::TextureAtlas::IMAGE* const image = sprite ? sprite->getImage() : nullptr;
    return image && image->Matches(*static_cast<const Utils::String*>(pImage), Utils::URect<int>());
}

// The effect plays "play" and goes; each piece shows its image, plays the
// sequence, carries a Chop and is flung.
void PlaceEffect(AMode& mode, const EffectParts& parts, const Math::Vector3& position,
                 const Utils::String& pieceSequence, const Launch& launch)
{
    Core::TiledMapLayer* const layer = CurrentObjectLayer("AMode");
    if (!layer)
        return;
    const Math::Vector3 place = position + EFFECT_OFFSET;
    const Utils::String effectName = Utils::String::Format("Ic-%u", ++mode.m_nThingCounter);
    // The effect is only played, never started: a parked one needs no restart either.
    bool bNew = false;
    if (Core::GameObject* const effect = TakeOrPlaceObject(*layer, effectName, parts.effectFile, place, bNew))
        PlayAndPark(*effect, Utils::String("play"));

    Utils::String& pieceFile = PieceFileText();
    Utils::String& pieceImage = PieceImageText();
    for (u32 i = 1; i <= parts.nPieces; ++i) {
        const Utils::String name = Utils::String::Format("Ic-%u", ++mode.m_nThingCounter);
        SpellNumbered(pieceFile, parts.pieceStem, i, ".obj");
        SpellNumbered(pieceImage, parts.imageStem, i, ".tex");
        // One showing the image keeps another's image loaded for the next of its kind.
        Core::GameObject* const piece =
            TakeOrPlaceObject(*layer, name, pieceFile, place, bNew, &ShowsPieceImage, &pieceImage);
        if (!piece)
            continue;
        ShowPieceImage(*piece, pieceImage);
        PlayAndPark(*piece, pieceSequence);
        // A parked piece kept its Chop.
        StartSpawned(*piece, bNew, bNew ? Chop::Create() : nullptr);
        Throw(*piece, launch);
    }
}

// The stock's objects are made where nothing is and parked before the next
// physics step; the name is the spawn's to give when one is taken.
const Math::Vector3 STOCK_PLACE(0.0f, 0.0f, 0.0f);

Utils::String StockName()
{
    return Utils::String("#stock");
}

void StockEffect(Core::TiledMapLayer& layer, const EffectParts& parts, std::vector<Core::GameObject*>& made)
{
    if (Core::GameObject* const effect = PlaceObject(layer, StockName(), parts.effectFile, STOCK_PLACE))
        made.push_back(effect);
    Utils::String& pieceFile = PieceFileText();
    Utils::String& pieceImage = PieceImageText();
    for (u32 i = 1; i <= parts.nPieces; ++i) {
        SpellNumbered(pieceFile, parts.pieceStem, i, ".obj");
        SpellNumbered(pieceImage, parts.imageStem, i, ".tex");
        Core::GameObject* const piece = PlaceObject(layer, StockName(), pieceFile, STOCK_PLACE);
        if (!piece)
            continue;
        ShowPieceImage(*piece, pieceImage);
        StartObject(*piece, Chop::Create());
        made.push_back(piece);
    }
}

// The image stems of the pieces, spelled into kept strings.
const Utils::String& DeathImageStem(const MonsterRecord& record)
{
    static Utils::String s_Image;
    s_Image.assign("role/dead/");
    s_Image.append(record.m_PieceTexture);
    s_Image.append("_d");
    return s_Image;
}

const Utils::String& BreakImageStem(const ThingRecord& record)
{
    static Utils::String s_Image;
    char image[48];
    std::snprintf(image, sizeof(image), "object/item/break/item_%u_d", record.m_nId);
    s_Image.assign(image);
    return s_Image;
}

const Utils::String& DeathPieceStem()
{
    static const Utils::String s_Stem("role/dead/d");
    return s_Stem;
}

const Utils::String& BreakPieceStem()
{
    static const Utils::String s_Stem("object/item/break/d");
    return s_Stem;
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
    ForEachDrop(row, [this](u32 nType) { return firstThing(nType); }, [&](const ThingRecord& record, u32 nCount) {
        for (u32 i = 0; i < nCount; ++i)
            PlaceLoot(*this, record, position, DROP);
    });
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
    const EffectParts parts = {record.m_DeathEffect, DEATH_PIECES, DeathPieceStem(), DeathImageStem(record)};
    PlaceEffect(*this, parts, position, record.m_PieceAnimation, BODY_PIECE);
}

void AMode::spawnBreakPieces(const ThingRecord& record, const Math::Vector3& position)
{
    static const Utils::String s_Sequence("play");
    const EffectParts parts = {record.m_EffectOrIcon, BREAK_PIECES, BreakPieceStem(), BreakImageStem(record)};
    PlaceEffect(*this, parts, position, s_Sequence, BREAK_PIECE);
}

void AMode::stockDeathEffect(Core::TiledMapLayer& layer, const MonsterRecord& record,
                             std::vector<Core::GameObject*>& made) const
{
    const EffectParts parts = {record.m_DeathEffect, DEATH_PIECES, DeathPieceStem(), DeathImageStem(record)};
    StockEffect(layer, parts, made);
}

void AMode::stockBreakPieces(Core::TiledMapLayer& layer, const ThingRecord& record,
                             std::vector<Core::GameObject*>& made) const
{
    const EffectParts parts = {record.m_EffectOrIcon, BREAK_PIECES, BreakPieceStem(), BreakImageStem(record)};
    StockEffect(layer, parts, made);
}

void AMode::stockLoot(Core::TiledMapLayer& layer, const ThingRecord& record, std::vector<Core::GameObject*>& made) const
{
    Core::GameObject* const object = PlaceObject(layer, StockName(), record.m_ObjectFile, STOCK_PLACE);
    if (!object)
        return;
    Item* const item = Item::Create();
    item->prepare(record);
    StartObject(*object, item);
    made.push_back(object);
}

void AMode::dropsOfStage(std::map<const ThingRecord*, u32, ThingRecordOrder>& most) const
{
    most.clear();
    if (!m_pDropTable || !TableHasColumns(*m_pDropTable, DROP_COLUMNS))
        return;
    u32 mapIds[LevelTable::MAP_ID_CHOICES];
    const u32 nMapIds = LevelTable::getInstance()->mapIdChoices(mapIds);
    for (u32 n = 0; n < nMapIds; ++n) {
        Utils::DBCFile::Record row = m_pDropTable->begin();
        try {
            row = m_pDropTable->getRecordByKey(i32(mapIds[n]));
        } catch (const Utils::DBCFile::NotFound&) {
            continue; // spawnDrops tells when it meets it
        }
        std::map<const ThingRecord*, u32, ThingRecordOrder> counts;
        ForEachDrop(row, [this](u32 nType) { return firstThing(nType); },
                    [&](const ThingRecord& record, u32 nCount) { counts[&record] += nCount; });
        for (const auto& entry : counts)
            most[entry.first] = std::max(most[entry.first], entry.second);
    }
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
