#pragma once
// What animation notifies and cutscene commands do to a 2D skeleton: hang
// entities on named tags below its bones, swap the attachments of its bones
// and blend into another of its animations. The 2D skeleton implements it;
// notifies hold it without a reference (they live in the skeleton's own
// animations).
#include "Tier0/Utils/util_String.h"

namespace Core {

class Animation;
class Entity;

class ISkeleton2D
{
public:
    static constexpr u32 NO_LAYER = 0xFFFFFFFF;

    virtual ~ISkeleton2D() = default;

    // The skeleton has a bone of that name.
    virtual bool hasBone(const Utils::String& boneName) const = 0;

    // False when the tag name is taken or the bone is missing.
    virtual bool addTag(const Utils::String& boneName, const Utils::String& tagName) = 0;
    // Releases the tag node with its entity; a missing tag is ignored.
    virtual void removeTag(const Utils::String& tagName) = 0;
    // False for equal names, a missing old tag or a taken new name.
    virtual bool renameTag(const Utils::String& oldName, const Utils::String& newName) = 0;
    // The tag's attached entity, or null.
    virtual Entity* getTagEntity(const Utils::String& tagName) const = 0;
    // Destroys the tag's entity and attaches this one (its reference is taken
    // over); without such a tag the entity is released.
    virtual void setTagEntity(const Utils::String& tagName, Entity* entity) = 0;
    // NO_LAYER when the tag is missing.
    virtual u32 getTagLayer(const Utils::String& tagName) const = 0;
    virtual void setTagLayer(const Utils::String& tagName, u32 nLayer) = 0;
    // The bone the tag hangs from; empty when the tag is missing.
    virtual Utils::String getTagBoneName(const Utils::String& tagName) const = 0;

    // Index 0 is the bone's attached entity, 1 to 4 its extra slots; null
    // without the bone or for other indexes.
    virtual Entity* getAttachment(const Utils::String& boneName, u32 nIndex) const = 0;
    // Takes over the entity's reference; the entity it replaces is released.
    virtual void setAttachment(const Utils::String& boneName, u32 nIndex, Entity* entity) = 0;
    // Index 0 only: the bone's entity is detached without being released (the
    // caller takes over that reference).
    virtual void detachAttachment(const Utils::String& boneName, u32 nIndex) = 0;

    // Cross-fades from the current animation into this one over the blend
    // time (seconds); animations that are not the skeleton's own kind are
    // ignored.
    virtual void playAnimation(Animation* animation, float fBlendTime) = 0;
};

} // namespace Core
