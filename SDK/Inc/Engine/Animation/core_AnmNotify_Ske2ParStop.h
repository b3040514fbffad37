#pragma once
// Stops the 2D particle system on a tag of its skeleton when it fires; the 2D
// skeleton animation also fires it when it stops or resets.
#include "Engine/Scene/core_AnimationNotify.h"

namespace Core {

class ISkeleton2D;

class AnmNotify_Ske2ParStop : public AnimationNotify
{
public:
    // One reference; a null skeleton gives a notify that does nothing.
    static AnmNotify_Ske2ParStop* create(ISkeleton2D* skeleton, const Utils::String& tagName);

    // Stops the tag's particle system, when there is one.
    void trigger() override;

    ISkeleton2D* getSkeleton() const { return m_pSkeleton; }
    const Utils::String& getStopPar2DTag() const { return m_TagName; }
    void setStopPar2DTag(const Utils::String& tagName) { m_TagName = tagName; }

protected:
    AnmNotify_Ske2ParStop();

private:
    ISkeleton2D* m_pSkeleton = nullptr; // not owned
    Utils::String m_TagName;
};

} // namespace Core
