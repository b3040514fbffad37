#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "TestClasses.h"
#include "TestSupport/LogCapture.h"

namespace {

class FClass_Named : public CU::FCComponent
{
public:
    explicit FClass_Named(const char* name) { setName(name); }
};

class FClass_Once : public CU::FCComponent
{
public:
    FClass_Once() { setName("Reg.Once"); }
};

class FClass_Orphan : public CU::FCComponent
{
public:
    FClass_Orphan() { setName("Reg.Orphan"); }
};

CU::ComponentService* Service()
{
    return CU::ComponentService::getInstance();
}

// Takes the test's classes back out when the test ends, the last named first,
// so a repeated run registers them afresh.
class TestClassNames
{
public:
    TestClassNames(std::initializer_list<std::string> names) : m_Names(names) {}
    ~TestClassNames()
    {
        for (auto it = m_Names.rbegin(); it != m_Names.rend(); ++it)
            Service()->UnregisterClass(*it);
    }

private:
    std::vector<std::string> m_Names;
};

// Every class name the engine, the game and the application register.
const char* const ENGINE_CLASS_NAMES[] = {
    "Aux.AdInfluence", "CU.Component", "CU.Object", "Core.Actor", "Core.Animatable", "Core.Animation",
    "Core.AnimationNotify", "Core.AnmNotify_NativeCode", "Core.AnmNotify_Ske2ChgAtt", "Core.AnmNotify_Ske2ParPlay",
    "Core.AnmNotify_Ske2ParStop", "Core.AnmNotify_Sound", "Core.Bone2D", "Core.Camera", "Core.CharMap",
    "Core.CharacterController", "Core.CharacterController2D", "Core.Collider", "Core.Collider2D", "Core.ColliderBox",
    "Core.ColliderBox2D", "Core.ColliderCircle", "Core.ColliderEdge", "Core.ColliderGeomData", "Core.ColliderPolygon",
    "Core.ColliderSphere", "Core.ColliderTriMesh", "Core.ColorQuad", "Core.Compounded2D", "Core.CsCmd_ColorRange",
    "Core.CsCmd_CycleMove", "Core.CsCmd_CycleRot2", "Core.CsCmd_CycleScale", "Core.CsCmd_EntityVisible",
    "Core.CsCmd_Event", "Core.CsCmd_FadeIn", "Core.CsCmd_FadeOut", "Core.CsCmd_Lightness", "Core.CsCmd_MoveTo",
    "Core.CsCmd_NodeVisible", "Core.CsCmd_Play2DPar", "Core.CsCmd_PlayAnim", "Core.CsCmd_PlaySound",
    "Core.CsCmd_ProgressTo", "Core.CsCmd_RigidPath", "Core.CsCmd_RotBy", "Core.CsCmd_RotBy2", "Core.CsCmd_RotTo2",
    "Core.CsCmd_ScaleTo", "Core.CsCmd_ShakeAnim", "Core.CsCmd_Stop2DPar", "Core.CsCmd_StopAnim",
    "Core.CsCmd_StopSound", "Core.CsCommandArgs", "Core.CutScene", "Core.CutSceneSequence", "Core.CutSceneTrack",
    "Core.DirectionalLight", "Core.Entity", "Core.Entity2D", "Core.Environment", "Core.FuiButton", "Core.FuiControl",
    "Core.FuiImage", "Core.FuiInputBox", "Core.FuiItemListView", "Core.FuiObjButton", "Core.FuiPageView",
    "Core.FuiPanel", "Core.FuiPickView", "Core.FuiProgressBar", "Core.FuiRenderToTexture", "Core.FuiResponder",
    "Core.FuiScaleBox", "Core.FuiScrollView", "Core.FuiSimpleButton", "Core.FuiSizeBox", "Core.FuiSpriteButton",
    "Core.FuiTableView", "Core.FuiTextField", "Core.FuiTextLabel", "Core.FuiView", "Core.FuiWindow",
    "Core.FuiWindowLayer", "Core.GameObject", "Core.GeomEntity", "Core.IModel", "Core.ISkeleton2D",
    "Core.IsoTiledLayer", "Core.Level2D", "Core.Level3D", "Core.LevelObj", "Core.LightEntity", "Core.Marker",
    "Core.Material2D", "Core.Model", "Core.Node", "Core.OrthoTiledLayer", "Core.OutlinedTE",
    "Core.OutlinedWithShadowTE", "Core.ParSysWrapper", "Core.ParticleAffector", "Core.ParticleAffector_Color",
    "Core.ParticleAffector_FixedAcceleration", "Core.ParticleAffector_Magnet", "Core.ParticleAffector_Resistance",
    "Core.ParticleAffector_Vortex", "Core.ParticleAffector_XForce", "Core.ParticleEmitter", "Core.ParticleEmitter_Box",
    "Core.ParticleEmitter_Ellipsoid", "Core.ParticleEmitter_Point", "Core.ParticleEmitter_Ring",
    "Core.ParticleRenderer", "Core.ParticleRenderer_Billboard", "Core.ParticleSystem", "Core.ParticleSystem2D",
    "Core.ProgressTimer", "Core.RigidBody", "Core.Rtt2DVisualizer", "Core.SceneManager", "Core.ShadowedTE",
    "Core.Simple2D", "Core.Ske2DAnim", "Core.Skeleton2D", "Core.SkeletonAnimation", "Core.Sprite", "Core.SpriteAnim",
    "Core.SpriteSheet", "Core.TextEffect", "Core.TextLabel", "Core.TiledMap", "Core.TiledMapLayer", "Vozurur.Archer",
    "Vozurur.Arrow", "Vozurur.Boss1", "Vozurur.Boss2", "Vozurur.Boss3", "Vozurur.Boss4", "Vozurur.Boss5",
    "Vozurur.Boss6", "Vozurur.Boss7", "Vozurur.Chop", "Vozurur.Entity", "Vozurur.FlyMonster", "Vozurur.FlyMonster1",
    "Vozurur.FlyMonster2", "Vozurur.Item", "Vozurur.Moving", "Vozurur.Player", "Vozurur.Repawn",
    "Vozurur.RunMonster", "Vozurur.RunMonster1", "Vozurur.RunMonster2", "Vozurur.RunMonster3",
    "Vozurur.RunMonster4", "Vozurur.Sign"};

} // namespace

TEST(ClassHash, EmptyNameIsZeroAndHashIsStable)
{
    EXPECT_EQ(CU::FClass::hashName(""), 0u);
    EXPECT_EQ(CU::FClass::hashName("Core.Sprite"), CU::FClass::hashName(Utils::String("Core.Sprite")));
    EXPECT_NE(CU::FClass::hashName("Core.Sprite"), CU::FClass::hashName("Core.sprite"));
    EXPECT_NE(CU::FClass::hashName("a"), 0u);
}

TEST(ClassHash, BytesCountAsSigned)
{
    // One byte 0xFF is -1: the running value is 0xFFFFFFFF before the final fold.
    EXPECT_EQ(CU::FClass::hashName("\xFF"), 0xFFFFFFFFu ^ 0x0000FFFFu);
}

TEST(ClassHash, NoTwoEngineClassNamesCollide)
{
    std::map<u32, const char*> seen;
    for (const char* name : ENGINE_CLASS_NAMES) {
        const u32 id = CU::FClass::hashName(name);
        EXPECT_NE(id, CU::FClass::UNREGISTERED_ID) << name;
        const auto inserted = seen.insert(std::make_pair(id, name));
        EXPECT_TRUE(inserted.second) << name << " collides with " << inserted.first->second;
    }
}

TEST(ComponentService, RootClassesAreRegistered)
{
    CU::FClass* component = Service()->FindClass("CU.Component");
    CU::FClass* object = Service()->FindClass("CU.Object");
    ASSERT_NE(component, nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(component->getParent(), nullptr);
    EXPECT_EQ(object->getParent(), component);
    EXPECT_EQ(component->getId(), CU::FClass::hashName("CU.Component"));
    EXPECT_EQ(Service()->FindClass(object->getId()), object);
    EXPECT_EQ(Service()->GetComponentClass(), component);
    EXPECT_EQ(Service()->GetObjectClass(), object);
}

TEST(ComponentService, ClassesRegisterUnderTheirParents)
{
    const TestClassNames names{"Reg.A", "Reg.B"};
    CU::FClass* a = new FClass_Named("Reg.A");
    CU::FClass* b = new FClass_Named("Reg.B");
    EXPECT_EQ(a->getId(), CU::FClass::UNREGISTERED_ID);
    ASSERT_TRUE(Service()->RegisterClass(a, ""));
    ASSERT_TRUE(Service()->RegisterClass(b, "Reg.A"));

    EXPECT_EQ(Service()->FindClass("Reg.B"), b);
    EXPECT_EQ(Service()->FindClass(CU::FClass::hashName("Reg.B")), b);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(a->getParent(), nullptr);
    ASSERT_EQ(a->getSubclasses().size(), 1u);
    EXPECT_EQ(a->getSubclasses()[0], b);
    EXPECT_TRUE(b->isKindOf(a->getId()));
    EXPECT_TRUE(b->isKindOf(b->getId()));
    EXPECT_FALSE(a->isKindOf(b->getId()));
    EXPECT_TRUE(b->isKindOf("Reg.A"));
    EXPECT_FALSE(b->isKindOf("Reg.Unknown"));
    EXPECT_TRUE(b->isClass("Reg.B"));
    EXPECT_FALSE(b->isClass("Reg.A"));
    EXPECT_TRUE(b->isClass(b->getId()));
}

TEST(ComponentService, UnknownParentIsLoggedAndRefused)
{
    TestSupport::LogCapture log;
    FClass_Named* c = new FClass_Named("Reg.C");
    EXPECT_FALSE(Service()->RegisterClass(c, "Reg.NoSuchParent"));
    EXPECT_TRUE(log.has("ComponentService::RegisterClass [Reg.C] Failed, ParentClass [Reg.NoSuchParent] not found!"));
    EXPECT_EQ(Service()->FindClass("Reg.C"), nullptr);
    delete c; // not taken
}

TEST(ComponentService, SecondDescriptorOfANameIsNotTaken)
{
    const TestClassNames names{"Reg.Twice"};
    CU::FClass* first = new FClass_Named("Reg.Twice");
    ASSERT_TRUE(Service()->RegisterClass(first, "CU.Component"));
    FClass_Named* second = new FClass_Named("Reg.Twice");
    EXPECT_TRUE(Service()->RegisterClass(second, "CU.Component"));
    EXPECT_EQ(Service()->FindClass("Reg.Twice"), first);
    EXPECT_EQ(second->getId(), CU::FClass::UNREGISTERED_ID);
    delete second;

    // A descriptor that is registered already is refused outright.
    EXPECT_FALSE(Service()->RegisterClass(first, "CU.Component"));
    EXPECT_FALSE(Service()->RegisterClass(nullptr, "CU.Component"));
}

TEST(ComponentService, RegisterBuildsAndKeepsOneDescriptor)
{
    const TestClassNames names{"Reg.Once"};
    CU::FClass* first = Service()->Register<FClass_Once>("CU.Object");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "Reg.Once");
    EXPECT_EQ(first->getParent(), Service()->FindClass("CU.Object"));
    EXPECT_EQ(Service()->Register<FClass_Once>("CU.Object"), first) << "a second build is dropped";
    TestSupport::LogCapture log;
    EXPECT_EQ(Service()->Register<FClass_Orphan>("Reg.Missing"), nullptr);
}

TEST(ComponentService, SubclassIdCollisionIsLoggedAndRefused)
{
    // Two names with one id, found once by a search over random names.
    const std::string first = "Reg.QPeTAIdd";
    const std::string second = "Reg.kiMPidyG";
    const TestClassNames names{first, second};
    ASSERT_EQ(CU::FClass::hashName(first), CU::FClass::hashName(second));
    ASSERT_TRUE(Service()->RegisterClass(new FClass_Named(first.c_str()), "CU.Object"));
    TestSupport::LogCapture log;
    FClass_Named* clash = new FClass_Named(second.c_str());
    EXPECT_FALSE(Service()->RegisterClass(clash, "CU.Object"));
    EXPECT_TRUE(log.has("ComponentService::RegisterClass [" + second + "] Failed, ParentClass [CU.Object] already has SubClass [" + second + "]!"));
    delete clash;

    // Under another parent the name registers, but the id keeps finding the first class.
    ASSERT_TRUE(Service()->RegisterClass(new FClass_Named(second.c_str()), "CU.Component"));
    EXPECT_EQ(Service()->FindClass(second)->getName(), second);
    EXPECT_EQ(Service()->FindClass(CU::FClass::hashName(second))->getName(), first);

    // Without the first class the id finds the other one.
    ASSERT_TRUE(Service()->UnregisterClass(first));
    ASSERT_NE(nullptr, Service()->FindClass(CU::FClass::hashName(second)));
    EXPECT_EQ(Service()->FindClass(CU::FClass::hashName(second))->getName(), second);
}

TEST(ComponentService, UnregisterTakesOutOnlyAClassWithoutSubclasses)
{
    const TestClassNames names{"Reg.Parent", "Reg.Child"};
    ASSERT_TRUE(Service()->RegisterClass(new FClass_Named("Reg.Parent"), "CU.Object"));
    ASSERT_TRUE(Service()->RegisterClass(new FClass_Named("Reg.Child"), "Reg.Parent"));
    CU::FClass* const parent = Service()->FindClass("Reg.Parent");
    const size_t objectSubclasses = Service()->GetObjectClass()->getSubclasses().size();

    EXPECT_FALSE(Service()->UnregisterClass("Reg.Parent")) << "it has a subclass";
    EXPECT_FALSE(Service()->UnregisterClass("Reg.Nothing"));
    EXPECT_FALSE(Service()->UnregisterClass("CU.Component"));
    EXPECT_EQ(parent, Service()->FindClass("Reg.Parent"));

    EXPECT_TRUE(Service()->UnregisterClass("Reg.Child"));
    EXPECT_EQ(nullptr, Service()->FindClass("Reg.Child"));
    EXPECT_EQ(nullptr, Service()->FindClass(CU::FClass::hashName("Reg.Child")));
    EXPECT_TRUE(parent->getSubclasses().empty());
    EXPECT_FALSE(Service()->UnregisterClass("Reg.Child")) << "gone already";

    EXPECT_TRUE(Service()->UnregisterClass("Reg.Parent"));
    EXPECT_EQ(objectSubclasses - 1, Service()->GetObjectClass()->getSubclasses().size());
    // The name is free again.
    ASSERT_TRUE(Service()->RegisterClass(new FClass_Named("Reg.Child"), "CU.Object"));
    EXPECT_EQ(Service()->GetObjectClass(), Service()->FindClass("Reg.Child")->getParent());
}
