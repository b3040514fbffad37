// 2D skeleton files: bones, attachments, the keyframe-file lookup, animations
// and their notifies, through the engine's own "ske2" handler.
#include <gtest/gtest.h>

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_Property.h"
#include "Engine/Animation/core_AnimNotifyData.h"
#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParPlay.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Serializer/core_Ske2dLoader.h"
#include "Engine/Visual2D/core_Bone2D.h"
#include "Engine/Visual2D/core_ParticleSystem2D.h"
#include "Engine/Visual2D/core_Ske2DAnim.h"
#include "Engine/Visual2D/core_Skeleton2D.h"
#include "TestSupport/AnmfWriter.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "TestSupport/XmlContentWriters.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Resource/base_ResourceManager.h"

namespace {

using Core::Skeleton2D;
using Core::Ske2dLoader;
using TestSupport::Ske2Bone;
using TestSupport::Ske2File;

typedef std::map<std::string, std::vector<unsigned char>> Files;

// A keyframe file whose one track, named after the root bone, tells the files apart by its x.
std::vector<unsigned char> Keyframes(float fMarker)
{
    TestSupport::AnmfFile file;
    TestSupport::AnmfTrack track;
    track.name = "Root";
    track.positions = {{0.0f, fMarker, 0, 0}};
    file.tracks = {track};
    return TestSupport::WriteAnmf(file);
}

// Makes a game object: a loader whose instance cannot hang on a bone.
class GameObjectLoader : public CU::IObjectLoader
{
public:
    GameObjectLoader() : CU::IObjectLoader("s2node") {}
    bool read(Vfs::DataStream&) override { return true; }
    CU::Component* createInstance() override { return Core::GameObject::create("not-2d"); }
};

class GameObjectHandler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* createLoader() override { return new GameObjectLoader(); }
};

class Skeleton2DFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Core::RegisterEngineClasses();
        m_Handlers.AddEngineHandlers().Add("s2node", &m_GameObjects);
        m_Manager.Initialize(Vfs::FileSystem::getInstance());
        m_Manager.RegisterResourceDesc(new Core::AnimationDataDesc());
        m_pSavedManager = Core::Root::getInstance()->pResourceManager;
        Core::Root::getInstance()->pResourceManager = &m_Manager;
    }

    void TearDown() override
    {
        Core::Root::getInstance()->pResourceManager = m_pSavedManager;
        m_Manager.Shutdown();
        Vfs::FileSystem::getInstance()->UnmountAll();
    }

    static Ske2dLoader* Load(const char* name)
    {
        return dynamic_cast<Ske2dLoader*>(CU::LoaderRegistry::getInstance()->Load(name));
    }

    static Skeleton2D* Build(Ske2dLoader* loader) { return static_cast<Skeleton2D*>(loader->createInstance()); }

    static Ske2File TwoBones()
    {
        Ske2File file;
        file.bones = {{"Root", "1", "10", "0,0,0", "", "", "", ""}, {"arm", "2", "8", "10,0,0", "", "0.25,0.75", "Root", ""}};
        return file;
    }

    GameObjectHandler m_GameObjects;
    TestSupport::ScopedFileHandlers m_Handlers;
    Base::BaseResourceManager m_Manager;
    Base::BaseResourceManager* m_pSavedManager = nullptr;
};

TEST_F(Skeleton2DFileTest, BonesAnimationAndClampedNotifyWithoutKeyframeFile)
{
    Ske2File file = TwoBones();
    file.anims = {{{"Name", "walk"}, {"Start", "0"}, {"End", "2"}}};
    file.notifies = {{{"Type", "31"}, {"Time", "5"}, {"Animation", "walk"}, {"Bone", "arm"}, {"Name", "spark"},
                      {"Reset", "2"}}};
    TestSupport::MountTestFiles(Files{{"role/hero.ske2", TestSupport::WriteSke2(file)}});

    TestSupport::LogCapture log;
    Ske2dLoader* const loader = Load("role/hero.ske2");
    ASSERT_NE(nullptr, loader);
    EXPECT_EQ("skeleton2d", loader->getTypeName());
    EXPECT_EQ(nullptr, loader->getAnimationData());
    EXPECT_TRUE(log.contains("Resource file [role/hero.anm] does not exist."));
    EXPECT_TRUE(log.contains("Resource file [role/hero_anim.anm] does not exist."));
    ASSERT_EQ(2u, loader->getBones().size());
    const Ske2dLoader::SBone& arm = loader->getBones()[1];
    EXPECT_EQ(Math::Quaternion::IDENTITY, arm.m_Orientation);
    EXPECT_EQ(Math::Vector2(0.25f, 0.75f), arm.m_AnchorPoint);
    EXPECT_EQ(2, arm.m_nLayer);

    Skeleton2D* const skeleton = Build(loader);
    ASSERT_NE(nullptr, skeleton);
    Core::Bone2D* const root = skeleton->findBone("Root");
    Core::Bone2D* const bone = skeleton->findBone("arm");
    ASSERT_NE(nullptr, root);
    ASSERT_NE(nullptr, bone);
    EXPECT_EQ(root, skeleton->getRootBone());
    EXPECT_EQ(root, bone->getParentNode());
    EXPECT_EQ(Math::Vector2(0.25f, 0.75f), bone->getAnchorPoint());
    EXPECT_EQ(2u, bone->getLayer());

    Core::Animation* const walk = skeleton->getAnimation("walk");
    ASSERT_NE(nullptr, walk);
    EXPECT_EQ(0.0f, walk->getSpeed()); // no "Speed": it does not advance
    EXPECT_EQ(2.0f, walk->getEndTime());
    ASSERT_EQ(1u, walk->getNotifies().size());
    Core::AnimationNotify* const notify = walk->getNotifies()[0];
    EXPECT_EQ(2.0f, notify->getTime()); // 5 clamped into 0..2
    CU::TProperty<u32>* const frame = notify->getClass()->findProperty<u32>("Frame");
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(60u, frame->getValue(notify));
    Core::AnmNotify_Ske2ParPlay* const play = dynamic_cast<Core::AnmNotify_Ske2ParPlay*>(notify);
    ASSERT_NE(nullptr, play);
    EXPECT_TRUE(play->getPlayPar2DReset());
    EXPECT_NE(nullptr, skeleton->findTag("spark"));

    // No keyframe file: the rest pose the skeleton made, adopted by the loader.
    Core::AnimationData* const data = skeleton->getAnimationData();
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(data, loader->getAnimationData());
    EXPECT_EQ(2u, data->getTracks().size());
    EXPECT_EQ(2u, data->GetRefCount());
    skeleton->Release();
    loader->Release();
}

TEST_F(Skeleton2DFileTest, KeyframeFileLookup)
{
    struct Case
    {
        const char* what;
        const char* anmFile;
        Files files;
        float expectedMarker; // 0: no data, the rest pose
    };
    const Case cases[] = {
        {"own name first", "", {{"monster/bat.anm", Keyframes(1)}, {"monster/bat_anim.anm", Keyframes(2)}}, 1},
        {"then _anim", "", {{"monster/bat_anim.anm", Keyframes(2)}}, 2},
        {"AnmFile wins", "shared/fly.anm", {{"shared/fly.anm", Keyframes(3)}, {"monster/bat.anm", Keyframes(1)}}, 3},
        {"missing AnmFile tries nothing else", "shared/none.anm", {{"monster/bat.anm", Keyframes(1)}}, 0},
        {"none at all", "", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ske2File file = TwoBones();
        file.anmFile = c.anmFile;
        Files files = c.files;
        files["monster/bat.ske2"] = TestSupport::WriteSke2(file);
        TestSupport::MountTestFiles(files);
        Ske2dLoader* const loader = Load("monster/bat.ske2");
        ASSERT_NE(nullptr, loader);
        Core::AnimationData* const data = loader->getAnimationData();
        if (c.expectedMarker == 0.0f) {
            EXPECT_EQ(nullptr, data);
        } else {
            ASSERT_NE(nullptr, data);
            Core::Track* const track = data->getTrack("Root");
            ASSERT_NE(nullptr, track);
            Skeleton2D* const skeleton = Build(loader);
            EXPECT_EQ(data, skeleton->getAnimationData());
            EXPECT_EQ(skeleton->findBone("Root")->getTrack(), track);
            skeleton->Release();
        }
        loader->Release();
    }
}

TEST_F(Skeleton2DFileTest, SkeletonsOfOneFileShareItsKeyframes)
{
    Ske2File file = TwoBones();
    file.anims = {{{"Name", "walk"}, {"Start", "0"}, {"End", "1"}, {"Speed", "1"}}};
    TestSupport::MountTestFiles(Files{{"hero.ske2", TestSupport::WriteSke2(file)}, {"hero.anm", Keyframes(1)}});
    Ske2dLoader* const loader = Load("hero.ske2");
    ASSERT_NE(nullptr, loader);
    Core::AnimationData* const data = loader->getAnimationData();
    ASSERT_NE(nullptr, data);
    const u32 nBefore = data->GetRefCount();
    Skeleton2D* const first = Build(loader);
    Skeleton2D* const second = Build(loader);
    EXPECT_EQ(data, first->getAnimationData());
    EXPECT_EQ(data, second->getAnimationData());
    EXPECT_EQ(nBefore + 2, data->GetRefCount());
    EXPECT_EQ(1.0f, second->getAnimation("walk")->getSpeed());
    first->Release();
    second->Release();
    EXPECT_EQ(nBefore, data->GetRefCount());
    loader->Release();
}

// A bone takes only a 2D entity: a file whose loader makes anything else
// (a game object) or nothing leaves the bone bare.
TEST_F(Skeleton2DFileTest, AttachmentsThatAreNo2DEntityAreLeftOut)
{
    TestSupport::Ptl2File particles;
    particles.quota = "4";
    Ske2File file = TwoBones();
    file.bones[0].attachment = "fx/glow.ptl2";
    file.bones[1].attachment = "props/box.s2node";
    file.bones.push_back({"leg", "", "5", "", "", "", "Root", "missing.ptl2"});
    TestSupport::MountTestFiles(Files{{"hero.ske2", TestSupport::WriteSke2(file)},
                                      {"fx/glow.ptl2", TestSupport::WritePtl2(particles)},
                                      {"props/box.s2node", {'x'}}});
    TestSupport::LogCapture log;
    Ske2dLoader* const loader = Load("hero.ske2");
    ASSERT_NE(nullptr, loader);
    EXPECT_NE(nullptr, loader->getBones()[1].m_pAttachment);
    EXPECT_EQ(nullptr, loader->getBones()[2].m_pAttachment);
    Skeleton2D* const skeleton = Build(loader);
    EXPECT_NE(nullptr, dynamic_cast<Core::ParticleSystem2D*>(skeleton->findBone("Root")->getAttachedObject()));
    EXPECT_EQ(nullptr, skeleton->findBone("arm")->getAttachedObject());
    EXPECT_EQ(nullptr, skeleton->findBone("leg")->getAttachedObject());
    EXPECT_TRUE(log.contains("attachment [props/box.s2node] of bone [arm] is no 2D entity"));
    skeleton->Release();
    loader->Release();
}

TEST_F(Skeleton2DFileTest, SectionsRepeatAndOddEntriesAreSkipped)
{
    const std::string xml =
        "<Any AnmFile=\"\">"
        "<Bones><B><Name>Root</Name><Length>4</Length></B></Bones>"
        "<Unknown/>"
        "<Bones><B><Name>tail</Name><Parent>Root</Parent><Orientation>0.5,0.5</Orientation></B>"
        "<B><Name>tail</Name><Parent>Root</Parent></B></Bones>"
        "<Animations><A Name=\"run\" Start=\"1\" End=\"3\" Speed=\"2\"/><A Name=\"run\" End=\"9\"/></Animations>"
        "<Notifies><N Type=\"7\" Animation=\"run\"/><N Type=\"2\" Time=\"0\" Animation=\"run\"/>"
        "<N Type=\"1\" Animation=\"gone\" File=\"a.wav\"/><N Type=\"32\" Time=\"2\" Animation=\"run\" Name=\"t\"/>"
        "<N Type=\"33\" Time=\"2.5\" Animation=\"run\" Bone=\"tail\"/></Notifies>"
        "</Any>";
    TestSupport::MountTestFiles(Files{{"x.ske2", std::vector<unsigned char>(xml.begin(), xml.end())}});
    Ske2dLoader* const loader = Load("x.ske2");
    ASSERT_NE(nullptr, loader);
    ASSERT_EQ(3u, loader->getBones().size());
    // A tuple sets only the values its text matches.
    EXPECT_EQ(Math::Quaternion(0.5f, 0.5f, 0.0f, 0.0f), loader->getBones()[1].m_Orientation);
    ASSERT_EQ(4u, loader->getNotifies().size()); // the unknown type is skipped
    EXPECT_EQ(2, loader->getNotifies()[0]->m_nType);

    Skeleton2D* const skeleton = Build(loader);
    EXPECT_EQ(2u, skeleton->getBones().size()); // the second "tail" takes no part
    Core::Animation* const run = skeleton->getAnimation("run");
    ASSERT_NE(nullptr, run);
    EXPECT_EQ(3.0f, run->getEndTime()); // the first of a name stays
    EXPECT_EQ(2.0f, run->getSpeed());
    ASSERT_EQ(3u, run->getNotifies().size()); // the one on "gone" is not attached
    // Start 1: a notify at 0 is clamped to the start.
    EXPECT_EQ(1.0f, run->getNotifies()[0]->getTime());
    EXPECT_EQ(60u, run->getNotifies()[1]->getClass()->findProperty<u32>("Frame")->getValue(run->getNotifies()[1]));
    skeleton->Release();
    loader->Release();
}

// Bones whose parent chain never reaches the root are left out with everything under
// them: children of a second root, a parent cycle, a bone that is its own parent.
TEST_F(Skeleton2DFileTest, BonesOutsideTheRootsTreeAreLeftOut)
{
    const std::string xml =
        "<Any AnmFile=\"\"><Bones>"
        "<B><Name>a</Name></B>"
        "<B><Name>b</Name><Parent>z</Parent></B>"
        "<B><Name>c</Name><Parent>b</Parent></B>"
        "<B><Name>z</Name></B>"
        "<B><Name>p</Name><Parent>q</Parent></B>"
        "<B><Name>q</Name><Parent>p</Parent></B>"
        "<B><Name>s</Name><Parent>s</Parent></B>"
        "<B><Name>t</Name><Parent>a</Parent></B>"
        "<B><Name>u</Name><Parent>t</Parent></B>"
        "</Bones></Any>";
    TestSupport::MountTestFiles(Files{{"tree.ske2", std::vector<unsigned char>(xml.begin(), xml.end())}});
    TestSupport::LogCapture log;
    Ske2dLoader* const loader = Load("tree.ske2");
    ASSERT_NE(nullptr, loader);
    Skeleton2D* const skeleton = Build(loader);
    ASSERT_NE(nullptr, skeleton);
    EXPECT_EQ(3u, skeleton->getBones().size());
    ASSERT_NE(nullptr, skeleton->findBone("u"));
    EXPECT_EQ(skeleton->findBone("t"), skeleton->findBone("u")->getParentNode());
    EXPECT_EQ(skeleton->findBone("a"), skeleton->getRootBone());
    for (const char* name : {"b", "c", "z", "p", "q", "s"})
        EXPECT_EQ(nullptr, skeleton->findBone(name)) << name;
    EXPECT_TRUE(log.contains("bone [z] is a second root"));
    EXPECT_TRUE(log.contains("bone [c] names a parent [b] outside the tree"));
    skeleton->Release();
    loader->Release();
}

TEST_F(Skeleton2DFileTest, TextThatIsNotXmlGivesAnEmptySkeleton)
{
    TestSupport::MountTestFiles(Files{{"bad.ske2", {'n', 'o', 't', ' ', 'x', 'm', 'l'}}});
    TestSupport::LogCapture log;
    Ske2dLoader* const loader = Load("bad.ske2");
    ASSERT_NE(nullptr, loader); // the handler returns the loader whatever happened
    EXPECT_TRUE(log.contains("Loading skeleton 2d file [bad.ske2] failed, not a valid skeleton 2d file."));
    Skeleton2D* const skeleton = Build(loader);
    ASSERT_NE(nullptr, skeleton);
    EXPECT_TRUE(skeleton->getBones().empty());
    EXPECT_NE(nullptr, skeleton->getAnimationData());
    skeleton->Release();
    loader->Release();

    // Through the skeleton's own file setter, and a file attaching itself.
    Ske2File file = TwoBones();
    file.bones[1].attachment = "self.ske2";
    TestSupport::MountTestFiles(Files{{"self.ske2", TestSupport::WriteSke2(file)}});
    Skeleton2D* const made = Skeleton2D::create("self.ske2");
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("self.ske2", made->getFileName());
    ASSERT_NE(nullptr, made->findBone("arm"));
    EXPECT_EQ(nullptr, made->findBone("arm")->getAttachedObject());
    made->Release();
}

} // namespace
