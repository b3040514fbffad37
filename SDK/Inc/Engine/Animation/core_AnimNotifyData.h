#pragma once
// The notify records that sprite, 2D skeleton and model loaders read from their
// files, one per notify, and the factory that turns a record into the live
// notify of its kind for the object the loader built.
#include "Tier0/Utils/util_String.h"

namespace CU {
class Component;
}

namespace Core {

class AnimationNotify;

// The base record; on its own the record of a native-code notify (type 2).
struct SAnimNotifyData
{
    explicit SAnimNotifyData(i32 nType = 2) : m_nType(nType), m_fTime(0.0f) {}
    virtual ~SAnimNotifyData() = default;

    Utils::String m_AnimName; // registration name of the animation it belongs to
    i32 m_nType;              // 1 sound, 2 native code, 31 play particles, 32 stop them, 33 change attachment
    float m_fTime;            // seconds on the animation's time line
};

struct SAnimNotifyData_Sound : SAnimNotifyData
{
    SAnimNotifyData_Sound() : SAnimNotifyData(1), m_fVolume(1.0f), m_fPitch(1.0f) {}

    Utils::String m_SoundFile;
    float m_fVolume;          // 1.0 when the file gives none
    float m_fPitch;           // 1.0 when the file gives none
};

struct SAnimNotifyData_Ske2ParPlay : SAnimNotifyData
{
    SAnimNotifyData_Ske2ParPlay() : SAnimNotifyData(31), m_nLayer(0), m_bReset(false) {}

    Utils::String m_BoneName;     // the bone the tag hangs from
    Utils::String m_ParticleFile; // the 2D particle system put on the tag
    Utils::String m_TagName;
    i32 m_nLayer;                 // the tag's draw layer
    bool m_bReset;                // firing restarts the system with its live particles removed
};

struct SAnimNotifyData_Ske2ParStop : SAnimNotifyData
{
    SAnimNotifyData_Ske2ParStop() : SAnimNotifyData(32) {}

    Utils::String m_TagName;
};

struct SAnimNotifyData_Ske2ChgAtt : SAnimNotifyData
{
    SAnimNotifyData_Ske2ChgAtt() : SAnimNotifyData(33) {}

    Utils::String m_BoneName;   // the bone whose attachment is swapped
    Utils::String m_ImageFile;  // the file whose loader makes the new attachment
};

// A new notify (one reference) built from the record for the object the loader
// built, with the record's time: sound (the file preloaded), native code
// (without callback), and, on a 2D skeleton, play particles (tag added, a
// stopped particle system put on it), stop particles and change attachment
// (the file's loader held). Null for another type or a record whose class does
// not match its type; the skeleton kinds on an object that is no 2D skeleton
// do nothing when they fire.
AnimationNotify* CreateAnimationNotify(const SAnimNotifyData& record, CU::Component* object);

} // namespace Core
