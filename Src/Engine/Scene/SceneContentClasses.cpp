// The class descriptors of the animation notifies (made from loader records,
// never by name; their properties serve editing tools) and the game object.
// The cutscene classes that game objects hold register with them.
#include "Component/cu_ComponentService.h"
#include "Engine/Animation/core_AnmNotify_NativeCode.h"
#include "Engine/Animation/core_AnmNotify_Ske2ChgAtt.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParPlay.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParStop.h"
#include "Engine/Animation/core_AnmNotify_Sound.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneClasses.h"
#include "Engine/Scene/core_GameObject.h"
#include "Engine/Scene/core_SceneContentClasses.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Scene/SceneContentClassTable.h"

namespace Core {

namespace {

const char* const CLASS_NAMES[CONTENT_CLASS_COUNT] = {
    "Core.AnmNotify_Sound",       "Core.AnmNotify_NativeCode", "Core.AnmNotify_Ske2ParPlay",
    "Core.AnmNotify_Ske2ParStop", "Core.AnmNotify_Ske2ChgAtt", "Core.GameObject",
};

class FClass_AnmNotify_Sound : public CU::FCComponent
{
public:
    FClass_AnmNotify_Sound()
    {
        setName(CLASS_NAMES[CONTENT_CLASS_ANMNOTIFY_SOUND]);
        bind("FileName", &AnmNotify_Sound::getSoundFile, &AnmNotify_Sound::setSoundFile).usage("ogg;wav").describe("SoundFile");
        bind("Volume",   &AnmNotify_Sound::getSoundVolume, &AnmNotify_Sound::setSoundVolume);
        bind("Pitch",    &AnmNotify_Sound::getSoundPitch, &AnmNotify_Sound::setSoundPitch);
    }
};

class FClass_AnmNotify_NativeCode : public CU::FCComponent
{
public:
    FClass_AnmNotify_NativeCode() { setName(CLASS_NAMES[CONTENT_CLASS_ANMNOTIFY_NATIVE_CODE]); }
};

class FClass_AnmNotify_Ske2ParPlay : public CU::FCComponent
{
public:
    FClass_AnmNotify_Ske2ParPlay()
    {
        setName(CLASS_NAMES[CONTENT_CLASS_ANMNOTIFY_SKE2PARPLAY]);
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
        setName(CLASS_NAMES[CONTENT_CLASS_ANMNOTIFY_SKE2PARSTOP]);
        bind("TagName", &AnmNotify_Ske2ParStop::getStopPar2DTag, &AnmNotify_Ske2ParStop::setStopPar2DTag);
    }
};

class FClass_AnmNotify_Ske2ChgAtt : public CU::FCComponent
{
public:
    FClass_AnmNotify_Ske2ChgAtt()
    {
        setName(CLASS_NAMES[CONTENT_CLASS_ANMNOTIFY_SKE2CHGATT]);
        bind("FileName", &AnmNotify_Ske2ChgAtt::getChgAtt2DFile, &AnmNotify_Ske2ChgAtt::setChgAtt2DFile).usage("ptl2").describe("ImageFile");
        bind("BoneName", &AnmNotify_Ske2ChgAtt::getChgAtt2DBone, &AnmNotify_Ske2ChgAtt::setChgAtt2DBone);
    }
};

// The node's keys reach a game object through its dynamic-value hook.
class FClass_GameObject : public CU::FCComponent
{
public:
    FClass_GameObject()
    {
        setName(CLASS_NAMES[CONTENT_CLASS_GAME_OBJECT]);
        bind("FileName", &GameObject::getFileName, &GameObject::loadFile).usage("obj");
        bind("AnimName", &GameObject::getAnimName, &GameObject::setAnimName).choices(&FClass_GameObject::getAnmList);
    }

    // The file's object when the record names a file that gives one, else an
    // empty game object; then the values and the initial visibility.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const Utils::String* fileName = record->m_pValues ? record->m_pValues->find<Utils::String>("FileName") : nullptr;
        GameObject* object = fileName ? GameObject::createFromFile(Utils::String(), *fileName) : nullptr;
        if (!object)
            object = GameObject::create(Utils::String());
        storeInstance(record, object);
        if (record->m_pObject == object)
            object->applyInitVisible();
    }

    // The empty name, then the cutscene's sequence names in name order.
    void getAnmList(CU::Component* component, std::vector<Utils::String>& names) const
    {
        names.assign(1, Utils::String());
        const GameObject* object = dynamic_cast<GameObject*>(component);
        if (!object || !object->getCutScene())
            return;
        std::vector<Utils::String> sequences;
        object->getCutScene()->getAnimationNames(sequences);
        names.insert(names.end(), sequences.begin(), sequences.end());
    }
};

struct SceneContentClassTable
{
    CU::FClass* m_apClasses[CONTENT_CLASS_COUNT];

    SceneContentClassTable()
    {
        RegisterSceneClasses(); // the parents
        RegisterCutSceneClasses();
        CU::ComponentService* const service = CU::ComponentService::getInstance();
        m_apClasses[CONTENT_CLASS_ANMNOTIFY_SOUND] = service->Register<FClass_AnmNotify_Sound>("Core.AnimationNotify");
        m_apClasses[CONTENT_CLASS_ANMNOTIFY_NATIVE_CODE] = service->Register<FClass_AnmNotify_NativeCode>("Core.AnimationNotify");
        m_apClasses[CONTENT_CLASS_ANMNOTIFY_SKE2PARPLAY] = service->Register<FClass_AnmNotify_Ske2ParPlay>("Core.AnimationNotify");
        m_apClasses[CONTENT_CLASS_ANMNOTIFY_SKE2PARSTOP] = service->Register<FClass_AnmNotify_Ske2ParStop>("Core.AnimationNotify");
        m_apClasses[CONTENT_CLASS_ANMNOTIFY_SKE2CHGATT] = service->Register<FClass_AnmNotify_Ske2ChgAtt>("Core.AnimationNotify");
        m_apClasses[CONTENT_CLASS_GAME_OBJECT] = service->Register<FClass_GameObject>("Core.Node");
    }
};

const SceneContentClassTable& Table()
{
    static const SceneContentClassTable s_Table;
    return s_Table;
}

} // namespace

void RegisterSceneContentClasses()
{
    Table();
}

CU::FClass* GetSceneContentClass(SceneContentClassId id)
{
    return id < CONTENT_CLASS_COUNT ? Table().m_apClasses[id] : nullptr;
}

} // namespace Core
