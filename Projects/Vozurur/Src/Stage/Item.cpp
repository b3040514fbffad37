#include "Vozurur/Stage/voz_Item.h"

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Scene/core_Entity.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_ThingRecord.h"
#include "Vozurur/Services/voz_SoundMgr.h"

namespace Vozurur {

namespace {

// The owner's cutscene plays the sequence once; content without it shows nothing.
void PlayOnce(CU::Object* owner, const char* szSequence)
{
    const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(owner);
    if (Core::CutScene* const cutScene = object ? object->getCutScene() : nullptr)
        cutScene->playAnimation(Utils::String(szSequence), false);
}

Math::Vector3 OwnerPosition(CU::Object* owner)
{
    const Core::Node* const node = dynamic_cast<Core::Node*>(owner);
    return node ? node->getPosition() : Math::Vector3::ZERO;
}

} // namespace

Item* Item::Create()
{
    return new Item();
}

Item::Item()
{
    setClass(Utils::String(CLASS_NAME));
}

void Item::prepare(const ThingRecord& record)
{
    m_pRecord = &record;
    m_nHits = i32(record.m_nHits);
    m_bHoldsStar = false;
    m_bBroken = false;
}

void Item::onMessage(Core::Actor::AMsg* message)
{
    const HurtMsg* const hurt = dynamic_cast<HurtMsg*>(message);
    if (!hurt || hurt->m_nType != HurtMsg::TYPE_HIT || !m_pRecord || !m_pRecord->m_bBreakable || m_bBroken)
        return;
    const i32 nBefore = m_nHits;
    m_nHits = nBefore - 1;
    if (nBefore >= 1)
        SoundMgr::getInstance()->playSound(m_pRecord->m_Sound);

    if (m_pRecord->m_nType == ThingRecord::TYPE_CHEST)
        hitChest();
    else if (m_pRecord->m_nType == ThingRecord::TYPE_BREAKABLE)
        hitBreakable();
}

void Item::hitChest()
{
    if (m_nHits >= 1) {
        PlayOnce(getOwner(), "hit");
        return;
    }
    if (m_nHits < 0)
        return; // open already
    const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(getOwner());
    const Core::Node* const lid = object ? object->findNode(Utils::String("chest")) : nullptr;
    if (Core::Entity* const entity = lid ? lid->getAttachedObject() : nullptr)
        entity->playAnimation(Utils::String("open"), false);
    else
        Utils::LogError("Item: the chest [%s] has no node \"chest\" to open.", m_pRecord->m_ObjectFile.c_str());
    AMode::getInstance()->spawnChestDrops(OwnerPosition(getOwner()));
}

void Item::hitBreakable()
{
    if (m_nHits >= 1) {
        PlayOnce(getOwner(), "hit");
        return;
    }
    m_bBroken = true;
    const Math::Vector3 position = OwnerPosition(getOwner());
    AMode* const mode = AMode::getInstance();
    if (m_bHoldsStar)
        mode->spawnStar(position);
    else
        mode->spawnDrops(position);
    mode->spawnBreakPieces(*m_pRecord, position);
    destroyOwnerLater();
}

} // namespace Vozurur
