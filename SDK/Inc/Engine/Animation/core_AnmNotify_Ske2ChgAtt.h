#pragma once
// Swaps the attachment of a bone of its skeleton for a new entity made from a
// file when it fires; revert puts the original back. However often it fires
// before a revert, the attachment that was there before the first firing is
// the one kept aside, and each entity it attached is released when the next
// one (or the original) takes its place.
#include "Engine/Scene/core_AnimationNotify.h"

namespace CU {
class IObjectLoader;
}

namespace Core {

class Entity;
class ISkeleton2D;

class AnmNotify_Ske2ChgAtt : public AnimationNotify
{
public:
    // One reference; holds the loader of the file (none when it cannot be loaded).
    static AnmNotify_Ske2ChgAtt* create(ISkeleton2D* skeleton, const Utils::String& boneName,
                                        const Utils::String& attachmentFile);

    // With a skeleton and a loader: the bone's attachment is set aside (the
    // first time) or released (an entity an earlier firing attached), and a new
    // instance from the loader takes the slot.
    void trigger() override;
    // Puts the attachment set aside back (releasing the one attached by the
    // notify); nothing when none was set aside.
    void revert() override;

    ISkeleton2D* getSkeleton() const { return m_pSkeleton; }
    // The held loader's file, or empty.
    Utils::String getChgAtt2DFile() const;
    // Releases the held loader and holds the loader of the new file.
    void setChgAtt2DFile(const Utils::String& attachmentFile);
    const Utils::String& getChgAtt2DBone() const { return m_BoneName; }
    void setChgAtt2DBone(const Utils::String& boneName) { m_BoneName = boneName; }
    CU::IObjectLoader* getLoader() const { return m_pLoader; }
    // The original attachment while it is set aside (null also when the slot was empty).
    Entity* getSavedAttachment() const { return m_pSavedAttachment; }
    bool hasSavedAttachment() const { return m_bSaved; }

protected:
    AnmNotify_Ske2ChgAtt();
    // Releases the loader and an attachment still set aside.
    ~AnmNotify_Ske2ChgAtt() override;

private:
    // Takes the bone's attachment out of the slot; the caller gets its reference.
    Entity* takeAttachment();

    ISkeleton2D* m_pSkeleton = nullptr;        // not owned
    Utils::String m_BoneName;                  // the slot
    CU::IObjectLoader* m_pLoader = nullptr;    // one reference
    Entity* m_pSavedAttachment = nullptr;      // one reference while set aside, detached from the skeleton
    bool m_bSaved = false;                     // set aside by a firing not yet reverted
};

} // namespace Core
