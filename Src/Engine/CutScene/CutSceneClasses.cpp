// The class descriptors of the cutscene player: the cutscene, its sequences
// and tracks, the command base and every command. A command descriptor's
// properties come from the command's own parameter list, after the inherited
// "CmdFrame"; their accessors read and write the command's value set by position.
#include <type_traits>

#include "Component/cu_ComponentService.h"
#include "CutScene/CutSceneAudio.h"
#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/CutScene/core_CsTransformCommands.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneClasses.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

namespace {

const char* const CLASS_NAMES[CS_CLASS_COUNT] = {
    "Core.CutScene",          "Core.CutSceneSequence", "Core.CutSceneTrack",       "Core.CsCommandArgs",
    "Core.CsCmd_PlaySound",   "Core.CsCmd_StopSound",  "Core.CsCmd_NodeVisible",   "Core.CsCmd_EntityVisible",
    "Core.CsCmd_PlayAnim",    "Core.CsCmd_StopAnim",   "Core.CsCmd_Play2DPar",     "Core.CsCmd_Stop2DPar",
    "Core.CsCmd_ProgressTo",  "Core.CsCmd_FadeIn",     "Core.CsCmd_FadeOut",       "Core.CsCmd_ColorRange",
    "Core.CsCmd_Lightness",   "Core.CsCmd_Event",      "Core.CsCmd_RigidPath",     "Core.CsCmd_MoveTo",
    "Core.CsCmd_RotTo2",      "Core.CsCmd_ScaleTo",    "Core.CsCmd_CycleMove",     "Core.CsCmd_CycleRot2",
    "Core.CsCmd_CycleScale",  "Core.CsCmd_ShakeAnim",  "Core.CsCmd_RotBy2",        "Core.CsCmd_RotBy",
};

const char* const EASING_NAMES[] = {
    "None",          "EaseIn",         "EaseOut",          "EaseInOut",     "EaseExpIn",
    "EaseExpOut",    "EaseExpInOut",   "EaseSineIn",       "EaseSineOut",   "EaseSineInOut",
    "EaseElasticIn", "EaseElasticOut", "EaseElasticInOut", "EaseBounceIn",  "EaseBounceOut",
    "EaseBounceInOut", "EaseBackIn",   "EaseBackOut",      "EaseBackInOut",
};

class FClass_CutScene : public CU::FCComponent
{
public:
    FClass_CutScene() { setName(CLASS_NAMES[CS_CLASS_CUTSCENE]); }

    // A cutscene takes no stored value.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            record->m_pObject = CutScene::create();
    }
};

class FClass_CutSceneSeq : public CU::FCComponent
{
public:
    FClass_CutSceneSeq()
    {
        setName(CLASS_NAMES[CS_CLASS_SEQUENCE]);
        bind("Name",     &CutSceneSequence::getName, &CutSceneSequence::setName).byDefault(Utils::String());
        bind("MaxFrame", &CutSceneSequence::getMaxFrame, &CutSceneSequence::setMaxFrame).byDefault(60u);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, CutSceneSequence::create());
    }
};

class FClass_CutSceneTrack : public CU::FCComponent
{
public:
    FClass_CutSceneTrack()
    {
        setName(CLASS_NAMES[CS_CLASS_TRACK]);
        bind("Type",     &CutSceneTrack::getTrackType).byDefault(0u).hidden();
        bind("TargetId", &CutSceneTrack::getTargetId, &CutSceneTrack::setTargetId)
            .byDefault(CutSceneTrack::NO_TARGET_ID).hidden();
    }

    // The type is fixed at creation; no stored value but the target id applies.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const CU::IValueSet* const values = record->m_pValues;
        CutSceneTrack* const track = CutSceneTrack::create(values ? values->get<u32>("Type", 0u) : 0u);
        if (values)
            track->setTargetId(values->get<u32>("TargetId", CutSceneTrack::NO_TARGET_ID));
        record->m_pObject = track;
    }
};

class FClass_CsCommandArgs : public CU::FCComponent
{
public:
    FClass_CsCommandArgs()
    {
        setName(CLASS_NAMES[CS_CLASS_COMMAND_ARGS]);
        bind("CmdFrame", &CsCommandArgs::getCmdFrame, &CsCommandArgs::setCmdFrame).byDefault(0u).hidden();
    }

    // The easing names; a name's index is the easing mode.
    void getAnimModList(CU::Component*, std::vector<Utils::String>& names) const
    {
        names.assign(std::begin(EASING_NAMES), std::end(EASING_NAMES));
    }

    // "Param" is the exponent of the power curves only.
    bool getParamVisi(CU::Component* component) const
    {
        const CsCommandArgs* const command = dynamic_cast<CsCommandArgs*>(component);
        const CU::IValueSet* const values = command ? command->getParameters() : nullptr;
        const u32* const mode = values ? values->find<u32>("Modifier") : nullptr;
        return mode && *mode >= 1 && *mode <= 3;
    }

    // The animations registered on the entity of the command's target.
    void getAnimNameList(CU::Component* component, std::vector<Utils::String>& names) const
    {
        names.clear();
        if (const Entity* const entity = targetEntityOf(component))
            entity->getAnimationNames(names);
    }

    // A blend into the animation is offered for 2D skeletons and models.
    bool getTransitVisi(CU::Component* component) const
    {
        static const u32 s_nSkeleton2D = CU::FClass::hashName("Core.Skeleton2D");
        static const u32 s_nModel = CU::FClass::hashName("Core.Model");
        const Entity* const entity = targetEntityOf(component);
        return entity && (entity->isClass(s_nSkeleton2D) || entity->isClass(s_nModel));
    }

protected:
    // Declares the properties of one parameter list (CsCommand's declareParameters).
    class ParameterBinder
    {
    public:
        explicit ParameterBinder(FClass_CsCommandArgs* descriptor) : m_pDescriptor(descriptor) {}
        template <class T> void add(u32 nIndex, const char* szKey, const T& value, u32 nFlags = 0)
        {
            m_pDescriptor->bindParameter(nIndex, szKey, value, nFlags);
        }

    private:
        FClass_CsCommandArgs* m_pDescriptor;
    };

private:
    static const Entity* targetEntityOf(CU::Component* component)
    {
        const CsCommandArgs* const command = dynamic_cast<CsCommandArgs*>(component);
        const CutSceneTrack* const track = command ? command->getTrack() : nullptr;
        const Node* const node = track ? track->getTarget() : nullptr;
        return node ? node->getAttachedObject() : nullptr;
    }

    template <class T> void bindParameter(u32 nIndex, const char* szKey, const T& value, u32 nFlags)
    {
        const bool bPreload = (nFlags & CsCommandArgs::PARAM_PRELOAD) != 0;
        CU::TProperty<T>& property = bind<T>(
            szKey, [nIndex](CsCommandArgs* command) { return command->param<T>(nIndex); },
            [nIndex, bPreload](CsCommandArgs* command, const T& newValue) {
                command->setParam<T>(nIndex, newValue);
                (void)bPreload; // only string parameters preload
                if constexpr (std::is_same_v<T, Utils::String>) {
                    // Loading a file loads its cutscene sounds, so no sound loads mid-scene.
                    Ad::AudioPool* const pool = bPreload ? CutSceneAudioPool() : nullptr;
                    if (pool)
                        pool->Preload(newValue);
                }
            });
        property.byDefault(value);
        if (nFlags & CsCommandArgs::PARAM_SOUND_FILE)
            property.usage("ogg;wav");
        if (nFlags & CsCommandArgs::PARAM_MODIFIER)
            property.choices(&FClass_CsCommandArgs::getAnimModList).affectsOthers();
        if (nFlags & CsCommandArgs::PARAM_EASING_PARAM)
            property.visibleIf(&FClass_CsCommandArgs::getParamVisi);
        if (nFlags & CsCommandArgs::PARAM_ANIM_NAME)
            property.choices(&FClass_CsCommandArgs::getAnimNameList);
        if (nFlags & CsCommandArgs::PARAM_TRANSIT)
            property.visibleIf(&FClass_CsCommandArgs::getTransitVisi);
    }
};

// The descriptor of one command class: "CmdFrame", then the class's parameters.
template <class Command> class FClass_CsCmd : public FClass_CsCommandArgs
{
public:
    FClass_CsCmd()
    {
        setName(CLASS_NAMES[Command::CLASS_ID]);
        ParameterBinder binder(this);
        Command::declareParameters(binder);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, new Command());
    }
};

struct CutSceneClassTable
{
    CU::FClass* m_apClasses[CS_CLASS_COUNT] = {};

    template <class Command> void registerCommand(CU::ComponentService* service)
    {
        m_apClasses[Command::CLASS_ID] = service->Register<FClass_CsCmd<Command>>(CLASS_NAMES[CS_CLASS_COMMAND_ARGS]);
    }

    CutSceneClassTable()
    {
        RegisterSceneClasses(); // the parents
        CU::ComponentService* const service = CU::ComponentService::getInstance();
        m_apClasses[CS_CLASS_CUTSCENE] = service->Register<FClass_CutScene>("Core.Animatable");
        m_apClasses[CS_CLASS_SEQUENCE] = service->Register<FClass_CutSceneSeq>("Core.Animation");
        m_apClasses[CS_CLASS_TRACK] = service->Register<FClass_CutSceneTrack>("CU.Object");
        m_apClasses[CS_CLASS_COMMAND_ARGS] = service->Register<FClass_CsCommandArgs>("CU.Component");
        registerCommand<CsCmd_PlaySound>(service);
        registerCommand<CsCmd_StopSound>(service);
        registerCommand<CsCmd_NodeVisi>(service);
        registerCommand<CsCmd_EntityVisi>(service);
        registerCommand<CsCmd_PlayAnim>(service);
        registerCommand<CsCmd_StopAnim>(service);
        registerCommand<CsCmd_Play2DPar>(service);
        registerCommand<CsCmd_Stop2DPar>(service);
        registerCommand<CsCmd_ProgressTo>(service);
        registerCommand<CsCmd_FadeIn>(service);
        registerCommand<CsCmd_FadeOut>(service);
        registerCommand<CsCmd_ColorRange>(service);
        registerCommand<CsCmd_Lightness>(service);
        registerCommand<CsCmd_Event>(service);
        registerCommand<CsCmd_RigidPath>(service);
        registerCommand<CsCmd_MoveTo>(service);
        registerCommand<CsCmd_RotTo2>(service);
        registerCommand<CsCmd_ScaleTo>(service);
        registerCommand<CsCmd_CycleMove>(service);
        registerCommand<CsCmd_CycleRot2>(service);
        registerCommand<CsCmd_CycleScale>(service);
        registerCommand<CsCmd_Shake>(service);
        registerCommand<CsCmd_RotBy2>(service);
        registerCommand<CsCmd_RotBy>(service);
    }
};

const CutSceneClassTable& Table()
{
    static const CutSceneClassTable s_Table;
    return s_Table;
}

} // namespace

void RegisterCutSceneClasses()
{
    Table();
}

CU::FClass* GetCutSceneClass(CutSceneClassId id)
{
    return id < CS_CLASS_COUNT ? Table().m_apClasses[id] : nullptr;
}

} // namespace Core
