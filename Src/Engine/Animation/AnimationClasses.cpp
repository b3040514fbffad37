// The class descriptors of the animation notifies (made from loader records,
// never by name; their properties serve editing tools). Each kind inherits
// "Frame" from the notify descriptor.
#include "Component/cu_ComponentService.h"
#include "Engine/Animation/core_AnimationClasses.h"
#include "Engine/Animation/core_AnmNotify_NativeCode.h"
#include "Engine/Animation/core_AnmNotify_Ske2ChgAtt.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParPlay.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParStop.h"
#include "Engine/Animation/core_AnmNotify_Sound.h"
#include "Scene/AnimationClass.h"

namespace Core {

namespace {

class FClass_AnmNotify_Sound : public FClass_AnimationNotify
{
public:
    FClass_AnmNotify_Sound()
    {
        setName(EngineClass<AnmNotify_Sound>::NAME);
        bind("FileName", &AnmNotify_Sound::getSoundFile, &AnmNotify_Sound::setSoundFile).usage("ogg;wav").describe("SoundFile");
        bind("Volume",   &AnmNotify_Sound::getSoundVolume, &AnmNotify_Sound::setSoundVolume);
        bind("Pitch",    &AnmNotify_Sound::getSoundPitch, &AnmNotify_Sound::setSoundPitch);
    }
};

class FClass_AnmNotify_NativeCode : public FClass_AnimationNotify
{
public:
    FClass_AnmNotify_NativeCode() { setName(EngineClass<AnmNotify_NativeCode>::NAME); }
};

class FClass_AnmNotify_Ske2ParPlay : public FClass_AnimationNotify
{
public:
    FClass_AnmNotify_Ske2ParPlay()
    {
        setName(EngineClass<AnmNotify_Ske2ParPlay>::NAME);
        bind("TagName",  &AnmNotify_Ske2ParPlay::getPlayPar2DTag, &AnmNotify_Ske2ParPlay::setPlayPar2DTag);
        bind("FileName", &AnmNotify_Ske2ParPlay::getPlayPar2DFile, &AnmNotify_Ske2ParPlay::setPlayPar2DFile).usage("ptl2").describe("ParticleFile");
        bind("BoneName", &AnmNotify_Ske2ParPlay::getPlayPar2DBone, &AnmNotify_Ske2ParPlay::setPlayPar2DBone);
        bind("Layer",    &AnmNotify_Ske2ParPlay::getPlayPar2DLayer, &AnmNotify_Ske2ParPlay::setPlayPar2DLayer);
        bind("Reset",    &AnmNotify_Ske2ParPlay::getPlayPar2DReset, &AnmNotify_Ske2ParPlay::setPlayPar2DReset);
    }
};

class FClass_AnmNotify_Ske2ParStop : public FClass_AnimationNotify
{
public:
    FClass_AnmNotify_Ske2ParStop()
    {
        setName(EngineClass<AnmNotify_Ske2ParStop>::NAME);
        bind("TagName", &AnmNotify_Ske2ParStop::getStopPar2DTag, &AnmNotify_Ske2ParStop::setStopPar2DTag);
    }
};

class FClass_AnmNotify_Ske2ChgAtt : public FClass_AnimationNotify
{
public:
    FClass_AnmNotify_Ske2ChgAtt()
    {
        setName(EngineClass<AnmNotify_Ske2ChgAtt>::NAME);
        bind("FileName", &AnmNotify_Ske2ChgAtt::getChgAtt2DFile, &AnmNotify_Ske2ChgAtt::setChgAtt2DFile).usage("ptl2").describe("ImageFile");
        bind("BoneName", &AnmNotify_Ske2ChgAtt::getChgAtt2DBone, &AnmNotify_Ske2ChgAtt::setChgAtt2DBone);
    }
};

} // namespace

CU::FClass* EngineClass<AnmNotify_Sound>::newDescriptor() { return new FClass_AnmNotify_Sound(); }
CU::FClass* EngineClass<AnmNotify_NativeCode>::newDescriptor() { return new FClass_AnmNotify_NativeCode(); }
CU::FClass* EngineClass<AnmNotify_Ske2ParPlay>::newDescriptor() { return new FClass_AnmNotify_Ske2ParPlay(); }
CU::FClass* EngineClass<AnmNotify_Ske2ParStop>::newDescriptor() { return new FClass_AnmNotify_Ske2ParStop(); }
CU::FClass* EngineClass<AnmNotify_Ske2ChgAtt>::newDescriptor() { return new FClass_AnmNotify_Ske2ChgAtt(); }

} // namespace Core
