#pragma once
// One bone of a 2D skeleton: a scene node of draw mode 1 (the 2D pipeline's
// own walk skips it; the skeleton draws it) whose children sit at the end of
// the bone, (length, 0, 0) in its frame. It carries its attached entity and
// up to four extra ones drawn right after it with the bone's world matrix.
#include "Engine/Scene/core_Node.h"
#include "Tier0/Math/math_Vector2.h"

namespace Core {

class Entity2D;
class Skeleton2D;
class Track;

class Bone2D : public Node
{
public:
    static constexpr u32 EXTRA_ATTACHMENTS = 4;

    // A bone with no parent holding one reference.
    static Bone2D* create(const Utils::String& name, float fLength);

    float getLength() const { return m_fLength; }
    // Every child node moves to (length, 0, 0).
    void setLength(float fLength);
    // The turn about z in radians.
    float getRotation() const;
    void setRotation(float fRadians);
    const Math::Vector2& getAnchorPoint() const { return m_AnchorPoint; }
    // Given to the attached entity and the extra ones that are simple entities.
    void setAnchorPoint(const Math::Vector2& anchor);

    // In a skeleton the skeleton's draw order follows the layer.
    void setLayer(u32 nLayer) override;

    Skeleton2D* getSkeleton() const { return m_pSkeleton; }
    void setSkeleton(Skeleton2D* skeleton) { m_pSkeleton = skeleton; }
    Track* getTrack() const { return m_pTrack; }
    void setTrack(Track* track) { m_pTrack = track; }

    // Slot 0 to 3; null past them.
    Entity2D* getExtraAttachment(u32 nSlot) const { return nSlot < EXTRA_ATTACHMENTS ? m_apExtra[nSlot] : nullptr; }
    // Takes over the entity's reference and releases the previous occupant.
    // The entity is drawn with this bone's world matrix.
    void setExtraAttachment(u32 nSlot, Entity2D* entity);

    // The pose of the track at the time: the root bone takes the track's
    // position, any other bone its x as the length; the orientation is the
    // track's. Kinds of key the track lacks leave that part of the pose.
    void applyTrack(float fTime);

protected:
    Bone2D(const Utils::String& name, float fLength);
    // Releases the extra attachments, then goes as a node.
    ~Bone2D() override;

    void onChildAdded(CU::Component* child) override;
    void onChildRemoved(CU::Component* child) override;

private:
    float m_fLength;
    Math::Vector2 m_AnchorPoint{0.0f, 0.5f};            // given to attached entities
    Skeleton2D* m_pSkeleton = nullptr;                  // not owned; set when a skeleton files the bone
    Track* m_pTrack = nullptr;                          // not owned; the skeleton's data holds it
    Entity2D* m_apExtra[EXTRA_ATTACHMENTS] = {};        // one reference each
    // The bone this one was last filed under, kept by the parent's hooks: a
    // pose asks every frame whether the parent is a bone.
    const Bone2D* m_pParentBone = nullptr;
};

} // namespace Core
