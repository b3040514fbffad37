#pragma once
// Starts the 2D particle system that hangs on a tag of its skeleton when it
// fires. The notify owns the tag: creation adds it below a bone and puts a
// stopped particle system made from a file on it.
#include "Engine/Scene/core_AnimationNotify.h"

namespace Core {

class Entity;
class ISkeleton2D;

class AnmNotify_Ske2ParPlay : public AnimationNotify
{
public:
    // One reference. Adds the tag below the bone and, when the file gives a
    // particle system, stops it, puts it on the tag and gives the tag the layer.
    // A null skeleton gives a notify that does nothing.
    static AnmNotify_Ske2ParPlay* create(ISkeleton2D* skeleton, const Utils::String& boneName,
                                         const Utils::String& tagName, const Utils::String& particleFile, u32 nLayer,
                                         bool bReset);

    // The tag's particle system: resetSystem with the reset flag, else start;
    // nothing when the tag holds none.
    void trigger() override;

    ISkeleton2D* getSkeleton() const { return m_pSkeleton; }
    const Utils::String& getPlayPar2DTag() const { return m_TagName; }
    // Renames the skeleton's tag; the new name is kept only when that succeeds.
    void setPlayPar2DTag(const Utils::String& tagName);
    // The file of the tag's entity, or empty.
    Utils::String getPlayPar2DFile() const;
    // A particle system made from the file goes on the tag.
    void setPlayPar2DFile(const Utils::String& particleFile);
    Utils::String getPlayPar2DBone() const;
    // Moves the tag below another bone of the skeleton, with a new particle
    // system from the same file and the same layer; an unknown bone changes nothing.
    void setPlayPar2DBone(const Utils::String& boneName);
    // -1 when the tag is missing.
    i32 getPlayPar2DLayer() const;
    void setPlayPar2DLayer(i32 nLayer);
    bool getPlayPar2DReset() const { return m_bReset; }
    void setPlayPar2DReset(bool bReset) { m_bReset = bReset; }

    // The 2D particle system of a content file (one reference), or null when the
    // file cannot be loaded or holds something else.
    static Entity* createParticleSystem(const Utils::String& particleFile);

protected:
    AnmNotify_Ske2ParPlay();

private:
    ISkeleton2D* m_pSkeleton = nullptr; // not owned
    Utils::String m_TagName;
    bool m_bReset = false;              // restart with the live particles removed
};

} // namespace Core
