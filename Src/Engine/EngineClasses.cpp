// The engine's one registration sequence, every class after its parent, then
// the class table. It sits above the engine's subfolders: it includes every
// module's class list, and every module includes Engine/Classes.
#include "Component/cu_ComponentService.h"
#include "Engine/Actor/core_ActorClasses.h"
#include "Engine/Animation/core_AnimationClasses.h"
#include "Engine/Classes/core_ClassTable.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/CutScene/core_CutSceneClasses.h"
#include "Engine/GameObject/core_GameObjectClasses.h"
#include "Engine/Geometry/core_GeometryClasses.h"
#include "Engine/Level/core_LevelClasses.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Render2D/core_Render2DClasses.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Engine/Scene/core_SceneContentClasses.h"
#include "Engine/Text/core_TextEffectClasses.h"
#include "Engine/UI/core_ButtonClasses.h"
#include "Engine/UI/core_ListViewClasses.h"
#include "Engine/UI/core_PageViewClasses.h"
#include "Engine/UI/core_TextEntryClasses.h"
#include "Engine/UI/core_UIClasses.h"
#include "Engine/UI/core_WindowClasses.h"
#include "Engine/Visual2D/core_LabelClasses.h"
#include "Engine/Visual2D/core_Skeleton2DClasses.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"

namespace Core {

namespace {

bool s_bRegistered = false;

// The table's names, in index order: object constructors and content rely on
// the indexes.
const char* const CLASS_TABLE_NAMES[CLASS_TABLE_SIZE] = {
    "Core.Animatable",
    "Core.Animation",
    "Core.Entity",
    "Core.Entity2D",
    "Core.Simple2D",
    "Core.Compounded2D",
    "Core.GeomEntity",
    "Core.IModel",
    "Core.LightEntity",
    "Core.Sprite",
    "Core.CharMap", // 10
    "Core.ColorQuad",
    "Core.ParticleSystem2D",
    "Core.Skeleton2D",
    "Core.TextLabel",
    "Core.SpriteSheet",
    "Core.ProgressTimer",
    "Core.Rtt2DVisualizer",
    "Core.Model",
    "Core.ParticleSystem",
    "Core.ParSysWrapper", // 20
    "Core.DirectionalLight",
    "Core.Node",
    "Core.GameObject",
    "Core.Camera",
    "Core.Bone2D",
    "Core.FuiResponder",
    "Core.FuiControl",
    "Core.FuiButton",
    "Core.FuiSimpleButton",
    "Core.FuiSpriteButton", // 30
    "Core.FuiObjButton",
    "Core.FuiInputBox",
    "Core.FuiItemListView",
    "Core.FuiPageView",
    "Core.FuiPickView",
    "Core.FuiScrollView",
    "Core.FuiTableView",
    "Core.FuiTextField",
    "Core.FuiView",
    "Core.FuiWindow", // 40
    "Core.FuiWindowLayer",
    "Core.CutScene",
    "Core.CutSceneSequence",
    "Core.CutSceneTrack",
    "Core.CsCommandArgs",
    "Core.CsCmd_PlaySound",
    "Core.CsCmd_StopSound",
    "Core.CsCmd_NodeVisible",
    "Core.CsCmd_EntityVisible",
    "Core.CsCmd_PlayAnim", // 50
    "Core.CsCmd_StopAnim",
    "Core.CsCmd_Play2DPar",
    "Core.CsCmd_Stop2DPar",
    "Core.CsCmd_ProgressTo",
    "Core.CsCmd_FadeIn",
    "Core.CsCmd_FadeOut",
    "Core.CsCmd_ColorRange",
    "Core.CsCmd_MoveTo",
    "Core.CsCmd_RotTo2",
    "Core.CsCmd_ScaleTo", // 60
    "Core.CsCmd_CycleMove",
    "Core.CsCmd_CycleRot2",
    "Core.CsCmd_CycleScale",
    "Core.CsCmd_RotBy2",
    "Core.CsCmd_RotBy",
    "Core.CsCmd_ShakeAnim",
    "Core.CsCmd_Event",
    "Core.CsCmd_Lightness",
    "Core.CsCmd_RigidPath",
    "Core.TiledMap", // 70
    "Core.TiledMapLayer",
    "Core.OrthoTiledLayer",
    "Core.IsoTiledLayer",
    "Core.SceneManager",
    "Core.SpriteAnim",
    "Core.Ske2DAnim",
    "Core.SkeletonAnimation",
    "Core.TextEffect",
    "Core.ShadowedTE",
    "Core.OutlinedTE", // 80
    "Core.OutlinedWithShadowTE",
    "Core.Material2D",
    "Core.ParticleAffector",
    "Core.ParticleAffector_Color",
    "Core.ParticleAffector_FixedAcceleration",
    "Core.ParticleAffector_Magnet",
    "Core.ParticleAffector_Resistance",
    "Core.ParticleAffector_Vortex",
    "Core.ParticleAffector_XForce",
    "Core.ParticleEmitter", // 90
    "Core.ParticleEmitter_Point",
    "Core.ParticleEmitter_Box",
    "Core.ParticleEmitter_Ellipsoid",
    "Core.ParticleEmitter_Ring",
    "Core.ParticleRenderer",
    "Core.ParticleRenderer_Billboard",
    "Core.AnimationNotify",
    "Core.AnmNotify_Sound",
    "Core.AnmNotify_NativeCode",
    "Core.AnmNotify_Ske2ParPlay", // 100
    "Core.AnmNotify_Ske2ParStop",
    "Core.AnmNotify_Ske2ChgAtt",
    "Core.Actor",
    "Core.Collider",
    "Core.ColliderEdge",
    "Core.Collider2D",
    "Core.ColliderBox2D",
    "Core.ColliderCircle",
    "Core.ColliderPolygon",
    "Core.ColliderBox", // 110
    "Core.ColliderSphere",
    "Core.ColliderGeomData",
    "Core.ColliderTriMesh",
    "Core.RigidBody",
    "Core.CharacterController",
    "Core.CharacterController2D",
};

CU::FClass* s_ClassTable[CLASS_TABLE_SIZE] = {};

// The engine's classes, each after its parent. "Core.FuiPanel" and its two
// boxes, and the classes after the sequence, are registered without a table
// entry.
void RegisterSequence()
{
    RegisterEngineClass<Animatable>();
    RegisterEngineClass<Animation>();
    RegisterEngineClass<Entity>();
    RegisterEngineClass<Entity2D>();
    RegisterEngineClass<Simple2D>();
    RegisterEngineClass<Compounded2D>();
    RegisterEngineClass<GeomEntity>();
    RegisterEngineClass<IModel>();
    RegisterEngineClass<LightEntity>();
    RegisterEngineClass<Sprite>();
    RegisterEngineClass<CharMap>();
    RegisterEngineClass<ColorQuad>();
    RegisterEngineClass<ParticleSystem2D>();
    RegisterEngineClass<Skeleton2D>();
    RegisterEngineClass<TextLabel>();
    RegisterEngineClass<SpriteSheet>();
    RegisterEngineClass<ProgressTimer>();
    RegisterEngineClass<Rtt2DVisualizer>();
    RegisterEngineClass<Model>();
    RegisterEngineClass<ParticleSystem>();
    RegisterEngineClass<ParSysWrapper>();
    RegisterEngineClass<DirectionalLight>();
    RegisterEngineClass<Node>();
    RegisterEngineClass<GameObject>();
    RegisterEngineClass<Camera>();
    RegisterEngineClass<Bone2D>();
    RegisterEngineClass<FuiResponder>();
    RegisterEngineClass<FuiControl>();
    RegisterEngineClass<FuiView>();
    RegisterEngineClass<FuiButton>();
    RegisterEngineClass<FuiSimpleButton>();
    RegisterEngineClass<FuiSpriteButton>();
    RegisterEngineClass<FuiObjButton>();
    RegisterEngineClass<FuiInputBox>();
    RegisterEngineClass<FuiItemListView>();
    RegisterEngineClass<FuiPageView>();
    RegisterEngineClass<FuiPickView>();
    RegisterEngineClass<FuiScrollView>();
    RegisterEngineClass<FuiTableView>();
    RegisterEngineClass<FuiTextField>();
    RegisterEngineClass<FuiWindow>();
    RegisterEngineClass<FuiWindowLayer>();
    RegisterEngineClass<FuiPanel>();
    RegisterEngineClass<FuiSizeBox>();
    RegisterEngineClass<FuiScaleBox>();
    RegisterEngineClass<CutScene>();
    RegisterEngineClass<CutSceneSequence>();
    RegisterEngineClass<CutSceneTrack>();
    RegisterEngineClass<CsCommandArgs>();
    RegisterEngineClass<CsCmd_PlaySound>();
    RegisterEngineClass<CsCmd_StopSound>();
    RegisterEngineClass<CsCmd_NodeVisi>();
    RegisterEngineClass<CsCmd_EntityVisi>();
    RegisterEngineClass<CsCmd_PlayAnim>();
    RegisterEngineClass<CsCmd_StopAnim>();
    RegisterEngineClass<CsCmd_Play2DPar>();
    RegisterEngineClass<CsCmd_Stop2DPar>();
    RegisterEngineClass<CsCmd_ProgressTo>();
    RegisterEngineClass<CsCmd_FadeIn>();
    RegisterEngineClass<CsCmd_FadeOut>();
    RegisterEngineClass<CsCmd_ColorRange>();
    RegisterEngineClass<CsCmd_MoveTo>();
    RegisterEngineClass<CsCmd_RotTo2>();
    RegisterEngineClass<CsCmd_ScaleTo>();
    RegisterEngineClass<CsCmd_CycleMove>();
    RegisterEngineClass<CsCmd_CycleRot2>();
    RegisterEngineClass<CsCmd_CycleScale>();
    RegisterEngineClass<CsCmd_RotBy2>();
    RegisterEngineClass<CsCmd_RotBy>();
    RegisterEngineClass<CsCmd_Shake>();
    RegisterEngineClass<CsCmd_Event>();
    RegisterEngineClass<CsCmd_Lightness>();
    RegisterEngineClass<CsCmd_RigidPath>();
    RegisterEngineClass<TiledMap>();
    RegisterEngineClass<TiledMapLayer>();
    RegisterEngineClass<OrthoTiledLayer>();
    RegisterEngineClass<IsoTiledLayer>();
    RegisterEngineClass<SceneManager>();
    RegisterEngineClass<SpriteAnim>();
    RegisterEngineClass<Ske2DAnim>();
    RegisterEngineClass<SkeletonAnimation>();
    RegisterEngineClass<TextEffect>();
    RegisterEngineClass<ShadowedTE>();
    RegisterEngineClass<OutlinedTE>();
    RegisterEngineClass<OutlinedWithShadowTE>();
    RegisterEngineClass<Material2D>();
    RegisterEngineClass<ParticleAffector>();
    RegisterEngineClass<ParticleAffector_FixedAcceleration>();
    RegisterEngineClass<ParticleAffector_Vortex>();
    RegisterEngineClass<ParticleAffector_Magnet>();
    RegisterEngineClass<ParticleAffector_Color>();
    RegisterEngineClass<ParticleAffector_Resistance>();
    RegisterEngineClass<ParticleAffector_XForce>();
    RegisterEngineClass<ParticleEmitter>();
    RegisterEngineClass<ParticleEmitter_Point>();
    RegisterEngineClass<ParticleEmitter_Box>();
    RegisterEngineClass<ParticleEmitter_Ring>();
    RegisterEngineClass<ParticleEmitter_Ellipsoid>();
    RegisterEngineClass<ParticleRenderer>();
    RegisterEngineClass<ParticleRenderer_Billboard>();
    RegisterEngineClass<AnimationNotify>();
    RegisterEngineClass<AnmNotify_Sound>();
    RegisterEngineClass<AnmNotify_NativeCode>();
    RegisterEngineClass<AnmNotify_Ske2ParPlay>();
    RegisterEngineClass<AnmNotify_Ske2ParStop>();
    RegisterEngineClass<AnmNotify_Ske2ChgAtt>();
    RegisterEngineClass<Actor>();
    RegisterEngineClass<Collider>();
    RegisterEngineClass<ColliderEdge>();
    RegisterEngineClass<Collider2D>();
    RegisterEngineClass<ColliderBox2D>();
    RegisterEngineClass<ColliderCircle>();
    RegisterEngineClass<ColliderPolygon>();
    RegisterEngineClass<ColliderBox>();
    RegisterEngineClass<ColliderSphere>();
    RegisterEngineClass<ColliderGeomData>();
    RegisterEngineClass<ColliderTriMesh>();
    RegisterEngineClass<RigidBody>();
    RegisterEngineClass<CharacterController>();
    RegisterEngineClass<CharacterController2D>();
    // Classes content may name beyond the fixed sequence; no table entry.
    RegisterEngineClass<BillboardGroup>();
    RegisterEngineClass<SurfaceChain>();
    RegisterEngineClass<Ribbon>();
    RegisterEngineClass<ProjectionVolume>();
}

} // namespace

namespace Detail {

CU::FClass* RegisterDescriptor(CU::FClass* descriptor, const char* parentName)
{
    CU::ComponentService* const service = CU::ComponentService::getInstance();
    const Utils::String name = descriptor->getName();
    const bool bAccepted = service->RegisterClass(descriptor, Utils::String(parentName));
    CU::FClass* const registered = bAccepted ? service->FindClass(name) : nullptr;
    if (registered != descriptor)
        delete descriptor;
    return registered;
}

} // namespace Detail

bool AreEngineClassesRegistered()
{
    return s_bRegistered;
}

void EnsureEngineClasses()
{
    if (!s_bRegistered)
        Root::getInstance();
}

CU::FClass** GetClassTable()
{
    return s_ClassTable;
}

void RegisterEngineClasses()
{
    if (s_bRegistered)
        return;
    s_bRegistered = true; // descriptors built below may ask for classes already registered
    RegisterSequence();
    CU::ComponentService* const service = CU::ComponentService::getInstance();
    for (u32 i = 0; i < CLASS_TABLE_SIZE; ++i)
        s_ClassTable[i] = service->FindClass(Utils::String(CLASS_TABLE_NAMES[i]));
    __PTR_GLOBAL->pClassService = service;
    __PTR_GLOBAL->ppClassTable = s_ClassTable;
}

} // namespace Core
