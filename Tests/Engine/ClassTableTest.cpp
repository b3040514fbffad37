// The engine classes as the root's construction registers them: every class
// under its parent, parents' subclasses in the sequence's order, the fixed
// class table in its index order (the classes registered after the sequence
// have no entry), and the class ids older content files store.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Engine/Classes/core_ClassTable.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Classes/core_LegacyClassId.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_SceneClasses.h"

namespace {

struct Registration
{
    const char* name;
    const char* parent;
};

// The engine's registration sequence, then the classes registered after it.
const Registration SEQUENCE[] = {
    {"Core.Animatable", "CU.Object"},
    {"Core.Animation", "CU.Object"},
    {"Core.Entity", "Core.Animatable"},
    {"Core.Entity2D", "Core.Entity"},
    {"Core.Simple2D", "Core.Entity2D"},
    {"Core.Compounded2D", "Core.Entity2D"},
    {"Core.GeomEntity", "Core.Entity"},
    {"Core.IModel", "Core.GeomEntity"},
    {"Core.LightEntity", "Core.Entity"},
    {"Core.Sprite", "Core.Simple2D"},
    {"Core.CharMap", "Core.Simple2D"},
    {"Core.ColorQuad", "Core.Simple2D"},
    {"Core.ParticleSystem2D", "Core.Simple2D"},
    {"Core.Skeleton2D", "Core.Compounded2D"},
    {"Core.TextLabel", "Core.Simple2D"},
    {"Core.SpriteSheet", "Core.Simple2D"},
    {"Core.ProgressTimer", "Core.Simple2D"},
    {"Core.Rtt2DVisualizer", "Core.Compounded2D"},
    {"Core.Model", "Core.GeomEntity"},
    {"Core.ParticleSystem", "Core.GeomEntity"},
    {"Core.ParSysWrapper", "Core.GeomEntity"},
    {"Core.DirectionalLight", "Core.LightEntity"},
    {"Core.Node", "Core.Animatable"},
    {"Core.GameObject", "Core.Node"},
    {"Core.Camera", "Core.Node"},
    {"Core.Bone2D", "Core.Node"},
    {"Core.FuiResponder", "CU.Object"},
    {"Core.FuiControl", "Core.Node"},
    {"Core.FuiView", "Core.FuiControl"},
    {"Core.FuiButton", "Core.FuiView"},
    {"Core.FuiSimpleButton", "Core.FuiButton"},
    {"Core.FuiSpriteButton", "Core.FuiButton"},
    {"Core.FuiObjButton", "Core.FuiButton"},
    {"Core.FuiInputBox", "Core.FuiView"},
    {"Core.FuiItemListView", "Core.FuiView"},
    {"Core.FuiPageView", "Core.FuiView"},
    {"Core.FuiPickView", "Core.FuiView"},
    {"Core.FuiScrollView", "Core.FuiView"},
    {"Core.FuiTableView", "Core.FuiView"},
    {"Core.FuiTextField", "Core.FuiView"},
    {"Core.FuiWindow", "Core.FuiControl"},
    {"Core.FuiWindowLayer", "Core.FuiControl"},
    {"Core.FuiPanel", "Core.Node"},
    {"Core.FuiSizeBox", "Core.FuiPanel"},
    {"Core.FuiScaleBox", "Core.FuiPanel"},
    {"Core.CutScene", "Core.Animatable"},
    {"Core.CutSceneSequence", "Core.Animation"},
    {"Core.CutSceneTrack", "CU.Object"},
    {"Core.CsCommandArgs", "CU.Component"},
    {"Core.CsCmd_PlaySound", "Core.CsCommandArgs"},
    {"Core.CsCmd_StopSound", "Core.CsCommandArgs"},
    {"Core.CsCmd_NodeVisible", "Core.CsCommandArgs"},
    {"Core.CsCmd_EntityVisible", "Core.CsCommandArgs"},
    {"Core.CsCmd_PlayAnim", "Core.CsCommandArgs"},
    {"Core.CsCmd_StopAnim", "Core.CsCommandArgs"},
    {"Core.CsCmd_Play2DPar", "Core.CsCommandArgs"},
    {"Core.CsCmd_Stop2DPar", "Core.CsCommandArgs"},
    {"Core.CsCmd_ProgressTo", "Core.CsCommandArgs"},
    {"Core.CsCmd_FadeIn", "Core.CsCommandArgs"},
    {"Core.CsCmd_FadeOut", "Core.CsCommandArgs"},
    {"Core.CsCmd_ColorRange", "Core.CsCommandArgs"},
    {"Core.CsCmd_MoveTo", "Core.CsCommandArgs"},
    {"Core.CsCmd_RotTo2", "Core.CsCommandArgs"},
    {"Core.CsCmd_ScaleTo", "Core.CsCommandArgs"},
    {"Core.CsCmd_CycleMove", "Core.CsCommandArgs"},
    {"Core.CsCmd_CycleRot2", "Core.CsCommandArgs"},
    {"Core.CsCmd_CycleScale", "Core.CsCommandArgs"},
    {"Core.CsCmd_RotBy2", "Core.CsCommandArgs"},
    {"Core.CsCmd_RotBy", "Core.CsCommandArgs"},
    {"Core.CsCmd_ShakeAnim", "Core.CsCommandArgs"},
    {"Core.CsCmd_Event", "Core.CsCommandArgs"},
    {"Core.CsCmd_Lightness", "Core.CsCommandArgs"},
    {"Core.CsCmd_RigidPath", "Core.CsCommandArgs"},
    {"Core.TiledMap", "CU.Object"},
    {"Core.TiledMapLayer", "CU.Object"},
    {"Core.OrthoTiledLayer", "Core.TiledMapLayer"},
    {"Core.IsoTiledLayer", "Core.TiledMapLayer"},
    {"Core.SceneManager", "CU.Object"},
    {"Core.SpriteAnim", "Core.Animation"},
    {"Core.Ske2DAnim", "Core.Animation"},
    {"Core.SkeletonAnimation", "Core.Animation"},
    {"Core.TextEffect", "CU.Component"},
    {"Core.ShadowedTE", "Core.TextEffect"},
    {"Core.OutlinedTE", "Core.TextEffect"},
    {"Core.OutlinedWithShadowTE", "Core.TextEffect"},
    {"Core.Material2D", "CU.Component"},
    {"Core.ParticleAffector", "CU.Component"},
    {"Core.ParticleAffector_FixedAcceleration", "Core.ParticleAffector"},
    {"Core.ParticleAffector_Vortex", "Core.ParticleAffector"},
    {"Core.ParticleAffector_Magnet", "Core.ParticleAffector"},
    {"Core.ParticleAffector_Color", "Core.ParticleAffector"},
    {"Core.ParticleAffector_Resistance", "Core.ParticleAffector"},
    {"Core.ParticleAffector_XForce", "Core.ParticleAffector"},
    {"Core.ParticleEmitter", "CU.Component"},
    {"Core.ParticleEmitter_Point", "Core.ParticleEmitter"},
    {"Core.ParticleEmitter_Box", "Core.ParticleEmitter"},
    {"Core.ParticleEmitter_Ring", "Core.ParticleEmitter"},
    {"Core.ParticleEmitter_Ellipsoid", "Core.ParticleEmitter"},
    {"Core.ParticleRenderer", "CU.Component"},
    {"Core.ParticleRenderer_Billboard", "Core.ParticleRenderer"},
    {"Core.AnimationNotify", "CU.Component"},
    {"Core.AnmNotify_Sound", "Core.AnimationNotify"},
    {"Core.AnmNotify_NativeCode", "Core.AnimationNotify"},
    {"Core.AnmNotify_Ske2ParPlay", "Core.AnimationNotify"},
    {"Core.AnmNotify_Ske2ParStop", "Core.AnimationNotify"},
    {"Core.AnmNotify_Ske2ChgAtt", "Core.AnimationNotify"},
    {"Core.Actor", "CU.Component"},
    {"Core.Collider", "CU.Component"},
    {"Core.ColliderEdge", "Core.Collider"},
    {"Core.Collider2D", "Core.Collider"},
    {"Core.ColliderBox2D", "Core.Collider2D"},
    {"Core.ColliderCircle", "Core.Collider2D"},
    {"Core.ColliderPolygon", "Core.Collider2D"},
    {"Core.ColliderBox", "Core.Collider"},
    {"Core.ColliderSphere", "Core.Collider"},
    {"Core.ColliderGeomData", "Core.Collider"},
    {"Core.ColliderTriMesh", "Core.Collider"},
    {"Core.RigidBody", "CU.Component"},
    {"Core.CharacterController", "CU.Component"},
    {"Core.CharacterController2D", "CU.Component"},
};
const size_t SEQUENCE_LENGTH = sizeof(SEQUENCE) / sizeof(SEQUENCE[0]);

// Registered after the sequence, in this order, without a table entry.
const Registration EXTRA[] = {
    {"Core.BillboardGroup", "Core.GeomEntity"},
    {"Core.SurfaceChain", "Core.GeomEntity"},
    {"Core.Ribbon", "Core.GeomEntity"},
    {"Core.ProjectionVolume", "Core.Entity"},
};

// The indexed entries, in index order.
const char* const TABLE[] = {
    "Core.Animatable", "Core.Animation", "Core.Entity", "Core.Entity2D", "Core.Simple2D", "Core.Compounded2D",
    "Core.GeomEntity", "Core.IModel", "Core.LightEntity", "Core.Sprite", "Core.CharMap", "Core.ColorQuad",
    "Core.ParticleSystem2D", "Core.Skeleton2D", "Core.TextLabel", "Core.SpriteSheet", "Core.ProgressTimer",
    "Core.Rtt2DVisualizer", "Core.Model", "Core.ParticleSystem", "Core.ParSysWrapper", "Core.DirectionalLight",
    "Core.Node", "Core.GameObject", "Core.Camera", "Core.Bone2D", "Core.FuiResponder", "Core.FuiControl",
    "Core.FuiButton", "Core.FuiSimpleButton", "Core.FuiSpriteButton", "Core.FuiObjButton", "Core.FuiInputBox",
    "Core.FuiItemListView", "Core.FuiPageView", "Core.FuiPickView", "Core.FuiScrollView", "Core.FuiTableView",
    "Core.FuiTextField", "Core.FuiView", "Core.FuiWindow", "Core.FuiWindowLayer", "Core.CutScene",
    "Core.CutSceneSequence", "Core.CutSceneTrack", "Core.CsCommandArgs", "Core.CsCmd_PlaySound",
    "Core.CsCmd_StopSound", "Core.CsCmd_NodeVisible", "Core.CsCmd_EntityVisible", "Core.CsCmd_PlayAnim",
    "Core.CsCmd_StopAnim", "Core.CsCmd_Play2DPar", "Core.CsCmd_Stop2DPar", "Core.CsCmd_ProgressTo",
    "Core.CsCmd_FadeIn", "Core.CsCmd_FadeOut", "Core.CsCmd_ColorRange", "Core.CsCmd_MoveTo", "Core.CsCmd_RotTo2",
    "Core.CsCmd_ScaleTo", "Core.CsCmd_CycleMove", "Core.CsCmd_CycleRot2", "Core.CsCmd_CycleScale",
    "Core.CsCmd_RotBy2", "Core.CsCmd_RotBy", "Core.CsCmd_ShakeAnim", "Core.CsCmd_Event", "Core.CsCmd_Lightness",
    "Core.CsCmd_RigidPath", "Core.TiledMap", "Core.TiledMapLayer", "Core.OrthoTiledLayer", "Core.IsoTiledLayer",
    "Core.SceneManager", "Core.SpriteAnim", "Core.Ske2DAnim", "Core.SkeletonAnimation", "Core.TextEffect",
    "Core.ShadowedTE", "Core.OutlinedTE", "Core.OutlinedWithShadowTE", "Core.Material2D", "Core.ParticleAffector",
    "Core.ParticleAffector_Color", "Core.ParticleAffector_FixedAcceleration", "Core.ParticleAffector_Magnet",
    "Core.ParticleAffector_Resistance", "Core.ParticleAffector_Vortex", "Core.ParticleAffector_XForce",
    "Core.ParticleEmitter", "Core.ParticleEmitter_Point", "Core.ParticleEmitter_Box", "Core.ParticleEmitter_Ellipsoid",
    "Core.ParticleEmitter_Ring", "Core.ParticleRenderer", "Core.ParticleRenderer_Billboard", "Core.AnimationNotify",
    "Core.AnmNotify_Sound", "Core.AnmNotify_NativeCode", "Core.AnmNotify_Ske2ParPlay", "Core.AnmNotify_Ske2ParStop",
    "Core.AnmNotify_Ske2ChgAtt", "Core.Actor", "Core.Collider", "Core.ColliderEdge", "Core.Collider2D",
    "Core.ColliderBox2D", "Core.ColliderCircle", "Core.ColliderPolygon", "Core.ColliderBox", "Core.ColliderSphere",
    "Core.ColliderGeomData", "Core.ColliderTriMesh", "Core.RigidBody", "Core.CharacterController",
    "Core.CharacterController2D",
};

CU::FClass* Find(const char* name)
{
    return CU::ComponentService::getInstance()->FindClass(Utils::String(name));
}

class ClassTableTest : public ::testing::Test
{
protected:
    void SetUp() override { Core::Root::getInstance(); }
};

TEST_F(ClassTableTest, EveryClassHangsUnderItsParent)
{
    ASSERT_EQ(SEQUENCE_LENGTH, 120u);
    for (const Registration& entry : SEQUENCE) {
        const CU::FClass* descriptor = Find(entry.name);
        ASSERT_NE(descriptor, nullptr) << entry.name;
        ASSERT_NE(descriptor->getParent(), nullptr) << entry.name;
        EXPECT_EQ(descriptor->getParent()->getName(), entry.parent) << entry.name;
    }
    for (const Registration& entry : EXTRA) {
        const CU::FClass* descriptor = Find(entry.name);
        ASSERT_NE(descriptor, nullptr) << entry.name;
        EXPECT_EQ(descriptor->getParent()->getName(), entry.parent) << entry.name;
    }
}

TEST_F(ClassTableTest, SubclassesFollowTheSequencesOrder)
{
    // Each parent lists the engine's subclasses in the order they were
    // registered (other suites' test classes may sit among them).
    std::map<std::string, std::vector<std::string>> expected;
    std::map<std::string, bool> engine;
    for (const Registration& entry : SEQUENCE) {
        expected[entry.parent].push_back(entry.name);
        engine[entry.name] = true;
    }
    for (const Registration& entry : EXTRA) {
        expected[entry.parent].push_back(entry.name);
        engine[entry.name] = true;
    }
    for (const auto& parent : expected) {
        std::vector<std::string> listed;
        for (const CU::FClass* subclass : Find(parent.first.c_str())->getSubclasses())
            if (engine.count(subclass->getName().c_str()))
                listed.push_back(subclass->getName().c_str());
        EXPECT_EQ(listed, parent.second) << parent.first;
    }
}

TEST_F(ClassTableTest, TableHoldsTheIndexedClassesInTheirOrder)
{
    ASSERT_EQ(sizeof(TABLE) / sizeof(TABLE[0]), size_t(Core::CLASS_TABLE_SIZE));
    CU::FClass** table = Core::GetClassTable();
    EXPECT_EQ(Core::__PTR_GLOBAL->ppClassTable, table);
    EXPECT_EQ(Core::__PTR_GLOBAL->pClassService, CU::ComponentService::getInstance());
    EXPECT_EQ(Core::__PTR_GLOBAL->pRoot, Core::Root::getInstance());
    for (u32 i = 0; i < Core::CLASS_TABLE_SIZE; ++i) {
        ASSERT_NE(table[i], nullptr) << i;
        EXPECT_EQ(table[i]->getName(), TABLE[i]) << i;
        EXPECT_EQ(table[i], Find(TABLE[i])) << i;
    }
    EXPECT_EQ(table[101]->getName(), "Core.AnmNotify_Ske2ParStop");
    EXPECT_EQ(table[103]->getName(), "Core.Actor");
    EXPECT_EQ(table[22], Core::GetEngineClass<Core::Node>());
    EXPECT_EQ(table[116]->getName(), "Core.CharacterController2D");
}

TEST_F(ClassTableTest, PanelsAndTheClassesAfterTheSequenceAreRegisteredWithoutAnEntry)
{
    CU::FClass** table = Core::GetClassTable();
    std::vector<const char*> unlisted = {"Core.FuiPanel", "Core.FuiSizeBox", "Core.FuiScaleBox"};
    for (const Registration& entry : EXTRA)
        unlisted.push_back(entry.name);
    for (const char* name : unlisted) {
        const CU::FClass* descriptor = Find(name);
        ASSERT_NE(descriptor, nullptr) << name;
        for (u32 i = 0; i < Core::CLASS_TABLE_SIZE; ++i)
            EXPECT_NE(table[i], descriptor) << name << " at " << i;
    }
    EXPECT_EQ(Find("Core.FuiSizeBox")->getParent(), Find("Core.FuiPanel"));
}

TEST_F(ClassTableTest, ActorCannotBeCreatedByName)
{
    EXPECT_EQ(CU::ComponentService::getInstance()->CreateObject(Utils::String("Core.Actor")), nullptr);
}

TEST_F(ClassTableTest, LegacyIdsMapToCurrentClassIds)
{
    const u32 image = CU::FClass::hashName(Utils::String("Core.FuiImage"));
    for (u32 legacy = 0x1003; legacy <= 0x1007; ++legacy)
        EXPECT_EQ(Core::ConvertLegacyClassId(legacy), image) << std::hex << legacy;
    for (u32 legacy : {0x3005u, 0x3008u, 0x4300u, 0x4302u, 0x4305u, 0x0FFFu, 0x1016u, 0x4307u})
        EXPECT_EQ(Core::ConvertLegacyClassId(legacy), 0u) << std::hex << legacy;
    EXPECT_EQ(Core::ConvertLegacyClassId(0x4304), Find("Core.Camera")->getId());
    EXPECT_EQ(Core::ConvertLegacyClassId(0x1000), Find("Core.Node")->getId());
    EXPECT_EQ(Core::ConvertLegacyClassId(0x3013), Find("Core.SpriteSheet")->getId());
}

} // namespace
