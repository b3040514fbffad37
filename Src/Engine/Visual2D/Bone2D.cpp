#include "Engine/Visual2D/core_Bone2D.h"

#include "Engine/Animation/core_Track.h"
#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/Visual2D/core_Skeleton2D.h"
#include "Engine/Visual2D/core_Skeleton2DClasses.h"

namespace Core {

Bone2D* Bone2D::create(const Utils::String& name, float fLength)
{
    return new Bone2D(name, fLength);
}

Bone2D::Bone2D(const Utils::String& name, float fLength)
    : Node(nullptr, name, Math::Vector3::ZERO, Math::Quaternion::IDENTITY, Math::Vector3::UNIT_SCALE),
      m_fLength(fLength)
{
    setClass(GetEngineClass<Bone2D>());
    setDrawMode(DRAW_BONE);
}

Bone2D::~Bone2D()
{
    // A child that outlives this bone must not take a later parent at this address for it.
    for (Node* child : getChildNodes())
        if (Bone2D* const bone = dynamic_cast<Bone2D*>(child))
            bone->m_pParentBone = nullptr;
    for (Entity2D*& entity : m_apExtra) {
        if (Simple2D* simple = dynamic_cast<Simple2D*>(entity))
            simple->setWorldMatrix(nullptr);
        Utils::SafeRelease(entity);
    }
}

void Bone2D::setLength(float fLength)
{
    m_fLength = fLength;
    // Through the slot's child range, which mirrors the child list: a pose
    // sets every bone's length each frame, and the children's nodes need not be read.
    NodeStore& store = NodeStore::Get();
    const NodeStore::Slot slot = getStoreSlot();
    const Math::Vector3 end(fLength, 0.0f, 0.0f);
    // The count read again each time: a moved entity's notification may file a child.
    for (u32 k = 0; k < store.GetChildCount(slot); ++k) {
        const NodeStore::Slot child = store.GetChild(slot, k);
        store.Local(child).position = end;
        store.MarkDirty(child);
    }
}

float Bone2D::getRotation() const
{
    return getOrientation().getRoll();
}

void Bone2D::setRotation(float fRadians)
{
    setOrientation(Math::Quaternion(fRadians, Math::Vector3::UNIT_Z));
}

void Bone2D::setAnchorPoint(const Math::Vector2& anchor)
{
    m_AnchorPoint = anchor;
    if (Entity2D* attached = dynamic_cast<Entity2D*>(getAttachedObject()))
        if (attached->isSimple())
            static_cast<Simple2D*>(attached)->setAnchorPoint(anchor);
    for (Entity2D* extra : m_apExtra)
        if (extra && extra->isSimple())
            static_cast<Simple2D*>(extra)->setAnchorPoint(anchor);
}

void Bone2D::setLayer(u32 nLayer)
{
    if (!m_pSkeleton) {
        Node::setLayer(nLayer);
        return;
    }
    if (nLayer == getLayer())
        return;
    Node::setLayer(nLayer);
    m_pSkeleton->markDrawOrderDirty();
}

void Bone2D::setExtraAttachment(u32 nSlot, Entity2D* entity)
{
    if (nSlot >= EXTRA_ATTACHMENTS) {
        Utils::SafeRelease(entity);
        return;
    }
    Entity2D*& slot = m_apExtra[nSlot];
    if (slot == entity) {
        // The slot holds its own reference already; the one handed over goes.
        Utils::SafeRelease(entity);
        return;
    }
    if (Simple2D* previous = dynamic_cast<Simple2D*>(slot))
        previous->setWorldMatrix(nullptr);
    Utils::SafeRelease(slot);
    slot = entity;
    if (Simple2D* simple = dynamic_cast<Simple2D*>(entity))
        simple->setWorldMatrix(&getWorldMatrix());
}

void Bone2D::applyTrack(float fTime)
{
    if (!m_pTrack)
        return;
    Math::Vector3 position;
    if (m_pTrack->getPositionAt(position, fTime)) {
        if (m_pParentBone && m_pParentBone == getParentNode())
            setLength(position.x);
        else
            setPosition(position);
    }
    Math::Quaternion orientation;
    if (m_pTrack->getOrientationAt(orientation, fTime))
        setOrientation(orientation);
}

void Bone2D::onChildAdded(CU::Component* child)
{
    Node::onChildAdded(child);
    Bone2D* const bone = dynamic_cast<Bone2D*>(child);
    if (!bone)
        return;
    if (bone->getParentNode() == this)
        bone->m_pParentBone = this;
    if (m_pSkeleton)
        m_pSkeleton->onBoneAdded(bone);
}

void Bone2D::onChildRemoved(CU::Component* child)
{
    Node::onChildRemoved(child);
    Bone2D* const bone = dynamic_cast<Bone2D*>(child);
    if (!bone)
        return;
    if (bone->m_pParentBone == this)
        bone->m_pParentBone = nullptr;
    if (m_pSkeleton)
        m_pSkeleton->onBoneRemoved(bone);
}

} // namespace Core
