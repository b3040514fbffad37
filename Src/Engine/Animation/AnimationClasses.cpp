// The class descriptors of the animation notifies: made from loader records,
// never by name; their properties serve editing tools.
#include "AnimationClassTable.h"
#include "Component/cu_ComponentService.h"
#include "Engine/Animation/core_AnimationClasses.h"
#include "Engine/Animation/core_AnmNotify_NativeCode.h"
#include "Engine/Animation/core_AnmNotify_Ske2ChgAtt.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParPlay.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParStop.h"
#include "Engine/Animation/core_AnmNotify_Sound.h"
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

namespace {

const char* const CLASS_NAMES[ANIMATION_CLASS_COUNT] = {
    "Core.AnmNotify_Sound",       "Core.AnmNotify_NativeCode", "Core.AnmNotify_Ske2ParPlay",
    "Core.AnmNotify_Ske2ParStop", "Core.AnmNotify_Ske2ChgAtt",
};

class FClass_AnmNotify_Sound : public CU::FCComponent
{
public:
    FClass_AnmNotify_Sound()
    {
        setName(CLASS_NAMES[ANIMATION_CLASS_ANMNOTIFY_SOUND]);
        bind("FileName", &AnmNotify_Sound::getSoundFile, &AnmNotify_Sound::setSoundFile).usage("ogg;wav").describe("SoundFile");
        bind("Volume",   &AnmNotify_Sound::getSoundVolume, &AnmNotify_Sound::setSoundVolume);
        bind("Pitch",    &AnmNotify_Sound::getSoundPitch, &AnmNotify_Sound::setSoundPitch);
    }
};

class FClass_AnmNotify_NativeCode : public CU::FCComponent
{
public:
    FClass_AnmNotify_NativeCode() { setName(CLASS_NAMES[ANIMATION_CLASS_ANMNOTIFY_NATIVE_CODE]); }
};

class FClass_AnmNotify_Ske2ParPlay : public CU::FCComponent
{
public:
    FClass_AnmNotify_Ske2ParPlay()
    {
        setName(CLASS_NAMES[ANIMATION_CLASS_ANMNOTIFY_SKE2PARPLAY]);
        bind("TagName",  &AnmNotify_Ske2ParPlay::getPlayPar2DTag, &AnmNotify_Ske2ParPlay::setPlayPar2DTag);
        bind("FileName", &AnmNotify_Ske2ParPlay::getPlayPar2DFile, &AnmNotify_Ske2ParPlay::setPlayPar2DFile).usage("ptl2").describe("ParticleFile");
        bind("BoneName", &AnmNotify_Ske2ParPlay::getPlayPar2DBone, &AnmNotify_Ske2ParPlay::setPlayPar2DBone);
        bind("Layer",    &AnmNotify_Ske2ParPlay::getPlayPar2DLayer, &AnmNotify_Ske2ParPlay::setPlayPar2DLayer);
        bind("Reset",    &AnmNotify_Ske2ParPlay::getPlayPar2DReset, &AnmNotify_Ske2ParPlay::setPlayPar2DReset);
    }
};

class FClass_AnmNotify_Ske2ParStop : public CU::FCComponent
{
public:
    FClass_AnmNotify_Ske2ParStop()
    {
        setName(CLASS_NAMES[ANIMATION_CLASS_ANMNOTIFY_SKE2PARSTOP]);
        bind("TagName", &AnmNotify_Ske2ParStop::getStopPar2DTag, &AnmNotify_Ske2ParStop::setStopPar2DTag);
    }
};

class FClass_AnmNotify_Ske2ChgAtt : public CU::FCComponent
{
public:
    FClass_AnmNotify_Ske2ChgAtt()
    {
        setName(CLASS_NAMES[ANIMATION_CLASS_ANMNOTIFY_SKE2CHGATT]);
        bind("FileName", &AnmNotify_Ske2ChgAtt::getChgAtt2DFile, &AnmNotify_Ske2ChgAtt::setChgAtt2DFile).usage("ptl2").describe("ImageFile");
        bind("BoneName", &AnmNotify_Ske2ChgAtt::getChgAtt2DBone, &AnmNotify_Ske2ChgAtt::setChgAtt2DBone);
    }
};

struct AnimationClassTable
{
    CU::FClass* m_apClasses[ANIMATION_CLASS_COUNT];

    AnimationClassTable()
    {
        RegisterSceneClasses(); // the parent
        CU::ComponentService* const service = CU::ComponentService::getInstance();
        m_apClasses[ANIMATION_CLASS_ANMNOTIFY_SOUND] = service->Register<FClass_AnmNotify_Sound>("Core.AnimationNotify");
        m_apClasses[ANIMATION_CLASS_ANMNOTIFY_NATIVE_CODE] = service->Register<FClass_AnmNotify_NativeCode>("Core.AnimationNotify");
        m_apClasses[ANIMATION_CLASS_ANMNOTIFY_SKE2PARPLAY] = service->Register<FClass_AnmNotify_Ske2ParPlay>("Core.AnimationNotify");
        m_apClasses[ANIMATION_CLASS_ANMNOTIFY_SKE2PARSTOP] = service->Register<FClass_AnmNotify_Ske2ParStop>("Core.AnimationNotify");
        m_apClasses[ANIMATION_CLASS_ANMNOTIFY_SKE2CHGATT] = service->Register<FClass_AnmNotify_Ske2ChgAtt>("Core.AnimationNotify");
    }
};

const AnimationClassTable& Table()
{
    static const AnimationClassTable s_Table;
    return s_Table;
}

} // namespace

void RegisterAnimationClasses()
{
    Table();
}

CU::FClass* GetAnimationClass(AnimationClassId id)
{
    return id < ANIMATION_CLASS_COUNT ? Table().m_apClasses[id] : nullptr;
}

} // namespace Core
