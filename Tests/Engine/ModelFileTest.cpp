// Model files: what the chunks store and the loader keeps, the model built from
// them (nodes, animations, notifies, dummies, billboards), the references and
// preloads the loader holds, and damaged or self-referring files.
#include <cstring>

#include "Component/cu_ComponentService.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Animation/core_AnimNotifyData.h"
#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Geometry/core_Geometry.h"
#include "Engine/Geometry/core_GeometryClasses.h"
#include "Engine/Geometry/core_Mesh.h"
#include "Engine/Geometry/core_Model.h"
#include "Engine/Geometry/core_SkeletonAnimation.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Serializer/core_ModelLoader.h"
#include "Engine/Visual3D/core_ParSysWrapper.h"
#include "RenderFixture.h"
#include "TestSupport/AnmfWriter.h"
#include "TestSupport/GeofWriter.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/MatfWriter.h"
#include "TestSupport/MdlfWriter.h"
#include "TestSupport/Ptl3Writer.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Resource/base_ResourceManager.h"

using namespace RenderTest;
using Core::ModelLoader;
using TestSupport::MdlfAnim;
using TestSupport::MdlfChunk;
using TestSupport::MdlfDummy;
using TestSupport::MdlfNotify;

namespace {

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

TestSupport::AnmfFile ModelAnim(float fEndTime)
{
    TestSupport::AnmfFile file;
    TestSupport::AnmfTrack track;
    track.name = "bone1";
    track.positions = {{0.0f, 0, 1, 0}, {fEndTime, 0, 2, 0}};
    file.tracks = {track};
    return file;
}

const uint32_t V2 = 0x200002;
const uint32_t V1 = 0x200001;

class ModelFileTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        Core::RegisterEngineClasses();
        m_Handlers.AddEngineHandlers();
        m_Manager.Initialize(Vfs::FileSystem::getInstance());
        m_Manager.RegisterResourceDesc(new Core::GeomResourceDesc());
        m_Manager.RegisterResourceDesc(new Core::AnimationDataDesc());
        m_pSavedManager = Core::Root::getInstance()->pResourceManager;
        Core::Root::getInstance()->pResourceManager = &m_Manager;
    }

    void TearDown() override
    {
        Core::Root::getInstance()->pResourceManager = m_pSavedManager;
        RenderFixture::TearDown();
    }

    // The shared files and the model files of the test in one mounted archive.
    void Mount(const std::map<std::string, std::vector<unsigned char>>& models)
    {
        TestSupport::MatfFile material;
        material.effect = "error";
        std::map<std::string, std::vector<unsigned char>> files = models;
        files["models/hero.geo"] = TestSupport::WriteGeof(TestSupport::SampleSkinnedGeof());
        files["anim/hero.anm"] = TestSupport::WriteAnmf(ModelAnim(2.0f));
        files["anim/other.anm"] = TestSupport::WriteAnmf(ModelAnim(4.0f));
        files["materials/a.mat"] = TestSupport::WriteMatf(material);
        files["materials/b.mat"] = TestSupport::WriteMatf(material);
        files["shaders/es_shaderlib.xml"] =
            Bytes("<lib>\n" + LibraryEffect("error", LibraryTechnique("lighting", TransformParams())) + "</lib>\n");
        files["shaders/es_error.shader"] = Bytes(ErrorEffect());
        TestSupport::MountTestFiles(files);
        m_pPipeline->Initialize();
    }

    static Utils::RefPtr<ModelLoader> Read(const std::vector<unsigned char>& bytes, const char* name = "models/test.mdl")
    {
        Utils::RefPtr<ModelLoader> loader(new ModelLoader());
        loader->setFileName(name);
        u8* copy = new u8[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
        Vfs::DataStream* stream = Vfs::DataStream::Create(name, copy, u32(bytes.size()));
        loader->read(*stream);
        delete stream;
        return loader;
    }

    static Utils::RefPtr<Core::Model> Build(ModelLoader& loader)
    {
        return Utils::RefPtr<Core::Model>(static_cast<Core::Model*>(loader.createInstance()));
    }

    static u32 Preloads(const char* name) { return CU::LoaderRegistry::getInstance()->GetPreloadCount(name); }

    TestSupport::ScopedFileHandlers m_Handlers;
    Base::BaseResourceManager m_Manager;
    Base::BaseResourceManager* m_pSavedManager = nullptr;
};

TEST_F(ModelFileTest, NotifiesOfBothChunksAndDummiesReadAsStored)
{
    Mount({});
    MdlfNotify first;
    first.anim = "walk";
    first.time = 0.5f;
    first.sound = "step.wav";
    first.volume = 0.75f;
    first.pitch = 3.0f; // "NOTI" stores no pitch
    MdlfNotify skipped;
    skipped.type = 3;
    skipped.anim = "walk";
    skipped.sound = "never.wav"; // not written for type 3
    MdlfNotify after;
    after.type = 2;
    after.anim = "run";
    after.time = 0.25f;
    MdlfNotify pitched = first;
    pitched.sound = "jump.wav";
    pitched.pitch = 1.5f;
    MdlfDummy hand{"hand", "bone1", "models/prop.png", 0xFF};
    MdlfDummy head{"head", "root", "", 0x01};

    Utils::RefPtr<ModelLoader> loader = Read(TestSupport::WriteMdlf(
        V2, {{"DUMM", TestSupport::MdlfDummies({hand, head})},
             {"NOTI", TestSupport::MdlfNotifies({first, skipped, after}, false)},
             {"NOT2", TestSupport::MdlfNotifies({pitched}, true)}}));

    ASSERT_EQ(2u, loader->getDummies().size()); // each entry takes exactly 40 extra bytes
    EXPECT_EQ("hand", std::string(loader->getDummies()[0].m_Name.c_str()));
    EXPECT_EQ("bone1", std::string(loader->getDummies()[0].m_NodeName.c_str()));
    EXPECT_EQ("models/prop.png", std::string(loader->getDummies()[0].m_File.c_str()));
    EXPECT_EQ("head", std::string(loader->getDummies()[1].m_Name.c_str()));
    EXPECT_EQ("root", std::string(loader->getDummies()[1].m_NodeName.c_str()));

    const std::vector<Core::SAnimNotifyData*>& notifies = loader->getNotifies();
    ASSERT_EQ(3u, notifies.size());
    const auto* sound = dynamic_cast<const Core::SAnimNotifyData_Sound*>(notifies[0]);
    ASSERT_NE(nullptr, sound);
    EXPECT_EQ(1.0f, sound->m_fPitch);
    EXPECT_EQ(0.75f, sound->m_fVolume);
    EXPECT_EQ(0.5f, sound->m_fTime);
    EXPECT_EQ("step.wav", std::string(sound->m_SoundFile.c_str()));
    // The record after the type-3 one starts right after its time.
    EXPECT_EQ(2, notifies[1]->m_nType);
    EXPECT_EQ("run", std::string(notifies[1]->m_AnimName.c_str()));
    EXPECT_EQ(0.25f, notifies[1]->m_fTime);
    const auto* stored = dynamic_cast<const Core::SAnimNotifyData_Sound*>(notifies[2]);
    ASSERT_NE(nullptr, stored);
    EXPECT_EQ(1.5f, stored->m_fPitch);
    EXPECT_EQ("jump.wav", std::string(stored->m_SoundFile.c_str()));
}

TEST_F(ModelFileTest, BuildsNodesAnimationsNotifiesDummiesAndBillboards)
{
    const std::string data = "anim/hero.anm";
    TestSupport::MdlfBillboard glow;
    glow.material = "glow";
    glow.node = "bone1";
    MdlfNotify step;
    step.anim = "walk";
    step.sound = "step.wav";
    MdlfNotify lost = step;
    lost.anim = "fly"; // no such animation: skipped
    Mount({{"models/prop.mdl", TestSupport::WriteMdlf(V2, {{"GEOM", TestSupport::MdlfGeom("models/hero.geo")}})},
           {"models/hero.mdl",
            TestSupport::WriteMdlf(
                V2, {{"GEOM", TestSupport::MdlfGeom("models/hero.geo")},
                     {"MATS", TestSupport::MdlfMaterials({{"materials/a.mat"}})},
                     {"ANMS", TestSupport::MdlfAnims({{"walk", "", 0.0f, 1.0f, 2.0f}, {"run", "", 1.0f, 2.0f, 1.0f},
                                                      {"walk", "", 0.0f, 2.0f, 1.0f}},
                                                     &data)},
                     {"NOTI", TestSupport::MdlfNotifies({step, lost}, false)},
                     {"DUMM", TestSupport::MdlfDummies({{"hand", "bone1", "models/prop.mdl"},
                                                        {"back", "root", "fx/spark.ptl3"},
                                                        {"belt", "root", "fx/belt.png"},
                                                        {"tail", "missing", "models/prop.mdl"}})},
                     {"BBI1", TestSupport::MdlfBillboards({glow})}})}});

    Utils::RefPtr<Core::Model> model(Core::Model::create(Utils::String("models/hero.mdl")));
    ASSERT_TRUE(model);
    EXPECT_EQ("models/hero.mdl", std::string(model->getFileName().c_str()));
    EXPECT_NE(nullptr, model->getModelNode("bone1"));
    ASSERT_EQ(1u, model->getMeshCount());
    EXPECT_EQ("materials/a.mat", std::string(model->getMesh(0)->GetMaterial(0)->GetName().c_str()));

    ASSERT_NE(nullptr, model->getAnimationData());
    EXPECT_EQ(1u, model->getAnimationBindingCount()); // "bone1" has a track
    EXPECT_TRUE(model->hasAnimTransition());
    std::vector<Utils::String> names;
    model->getAnimationNames(names);
    ASSERT_EQ(2u, names.size()); // the second "walk" is refused
    Core::Animation* walk = model->getAnimation("walk");
    ASSERT_NE(nullptr, walk);
    EXPECT_EQ(2.0f, walk->getSpeed());
    EXPECT_EQ(1.0f, walk->getEndTime());
    EXPECT_EQ(1u, walk->getNotifies().size());
    EXPECT_EQ(0u, model->getAnimation("run")->getNotifies().size());

    Core::Node* hand = model->getDummyNode("hand");
    ASSERT_NE(nullptr, hand);
    ASSERT_EQ(1u, hand->getChildNodes().size());
    Core::Node* carrier = hand->getChildNodes().front();
    EXPECT_NE(nullptr, dynamic_cast<Core::Model*>(carrier->getAttachedObject()));
    // "fx/spark.ptl3" is not in the bundle: the node is there and carries nothing.
    ASSERT_EQ(1u, model->getDummyNode("back")->getChildNodes().size());
    EXPECT_EQ(nullptr, model->getDummyNode("back")->getChildNodes().front()->getAttachedObject());
    EXPECT_TRUE(model->getDummyNode("belt")->getChildNodes().empty());
    EXPECT_EQ("fx/belt.png", std::string(model->getDummyFile("belt")->c_str()));
    EXPECT_EQ(nullptr, model->getDummyNode("tail"));
    EXPECT_EQ(1u, model->getBillboardCount());

    // Playing an animation makes it current and moves the bound node at the next draw.
    model->playAnimation("walk", true);
    model->getAnimation("walk")->tick(0.25f);
    EXPECT_EQ(walk, model->getCurrentSkeletonAnimation());
    model->prepareRender();
    EXPECT_FLOAT_EQ(1.25f, model->getModelNode("bone1")->getPosition().y); // speed 2: t = 0.5
    model->stopAllAnimations();
    EXPECT_EQ(nullptr, model->getCurrentSkeletonAnimation());
}

TEST_F(ModelFileTest, ADummyCarriesTheParticleEffectItNames)
{
    Mount({{"fx/spark.ptl3", TestSupport::WriteSamplePtl3(0x20002)},
           {"models/hero.mdl", TestSupport::WriteMdlf(V2, {{"GEOM", TestSupport::MdlfGeom("models/hero.geo")},
                                                           {"DUMM", TestSupport::MdlfDummies(
                                                                        {{"back", "root", "fx/spark.ptl3"}})}})}});
    Utils::RefPtr<Core::Model> model(Core::Model::create(Utils::String("models/hero.mdl")));
    ASSERT_TRUE(model);
    ASSERT_EQ(1u, model->getDummyNode("back")->getChildNodes().size());
    Core::Node* const carrier = model->getDummyNode("back")->getChildNodes().front();
    auto* const wrapper = dynamic_cast<Core::ParSysWrapper*>(carrier->getAttachedObject());
    ASSERT_NE(nullptr, wrapper);
    EXPECT_EQ(carrier, wrapper->getWrapperNode()->getParentNode());
    EXPECT_NE(nullptr, wrapper->findNamedObject("flame"));
    EXPECT_EQ("fx/spark.ptl3", std::string(wrapper->getFileName().c_str()));
}

TEST_F(ModelFileTest, TheLastAnimationFileWins)
{
    Mount({});
    const std::string other = "anim/other.anm";
    const struct
    {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* loaded; // null: none
    } cases[] = {
        {"two files, second wins",
         TestSupport::WriteMdlf(V1, {{"ANMS", TestSupport::MdlfAnims({{"a", "anim/hero.anm"}, {"b", "anim/other.anm"}},
                                                                     nullptr)}}),
         "anim/other.anm"},
        {"last entry names none",
         TestSupport::WriteMdlf(V1, {{"ANMS", TestSupport::MdlfAnims({{"a", "anim/hero.anm"}, {"b", ""}}, nullptr)}}),
         nullptr},
        {"a file and no animation",
         TestSupport::WriteMdlf(V2, {{"ANMS", TestSupport::MdlfAnims({}, &other)}}), nullptr},
        {"fixed layout", TestSupport::WriteMdlfVersion1("models/hero.geo", {{"materials/a.mat"}}, {{"a", "anim/other.anm"}}),
         "anim/other.anm"},
    };
    for (const auto& entry : cases) {
        Utils::RefPtr<ModelLoader> loader = Read(entry.bytes);
        if (entry.loaded) {
            ASSERT_NE(nullptr, loader->getAnimationData()) << entry.what;
            EXPECT_EQ(entry.loaded, std::string(loader->getAnimationData()->GetName().c_str())) << entry.what;
        } else {
            EXPECT_EQ(nullptr, loader->getAnimationData()) << entry.what;
        }
    }
}

TEST_F(ModelFileTest, ReplacedListsGiveBackTheirPreloads)
{
    Mount({{"models/prop.mdl", TestSupport::WriteMdlf(V2, {})}});
    {
        Utils::RefPtr<ModelLoader> loader = Read(TestSupport::WriteMdlf(
            V2, {{"GEOM", TestSupport::MdlfGeom("models/hero.geo")},
                 {"MATS", TestSupport::MdlfMaterials({{"materials/a.mat"}})},
                 {"DUMM", TestSupport::MdlfDummies({{"hand", "bone1", "models/prop.mdl"}})},
                 {"MATS", TestSupport::MdlfMaterials({{"materials/b.mat", "materials/b.mat"}})},
                 {"DUMM", TestSupport::MdlfDummies({{"hand", "bone1", ""}})},
                 {"GEOM", TestSupport::MdlfGeom("models/missing.geo")}}));
        EXPECT_EQ(0u, Preloads("materials/a.mat"));
        EXPECT_EQ(2u, Preloads("materials/b.mat"));
        EXPECT_EQ(0u, Preloads("models/prop.mdl"));
        EXPECT_EQ(nullptr, loader->getGeometry()); // the later name holds, even when it does not load
        ASSERT_EQ(1u, loader->getMaterialLists().size());
        EXPECT_EQ(2u, loader->getMaterialLists()[0].size());
        // Without geometry a built model stays empty.
        Utils::RefPtr<Core::Model> model = Build(*loader);
        EXPECT_EQ(0u, model->getMeshCount());
        EXPECT_EQ(nullptr, model->getDummyNode("hand"));
    }
    EXPECT_EQ(0u, Preloads("materials/b.mat"));
    EXPECT_FALSE(CU::LoaderRegistry::getInstance()->IsCached("materials/b.mat"));
}

TEST_F(ModelFileTest, AModelThatCarriesItselfStops)
{
    Mount({{"models/self.mdl",
            TestSupport::WriteMdlf(V2, {{"GEOM", TestSupport::MdlfGeom("models/hero.geo")},
                                        {"DUMM", TestSupport::MdlfDummies({{"hand", "bone1", "models/self.mdl"}})}})},
           {"models/a.mdl",
            TestSupport::WriteMdlf(V2, {{"GEOM", TestSupport::MdlfGeom("models/hero.geo")},
                                        {"DUMM", TestSupport::MdlfDummies({{"hand", "bone1", "models/b.mdl"}})}})},
           {"models/b.mdl",
            TestSupport::WriteMdlf(V2, {{"GEOM", TestSupport::MdlfGeom("models/hero.geo")},
                                        {"DUMM", TestSupport::MdlfDummies({{"hand", "bone1", "models/a.mdl"}})}})}});
    for (const char* name : {"models/self.mdl", "models/a.mdl"}) {
        TestSupport::LogCapture log;
        Utils::RefPtr<Core::Model> model(Core::Model::create(Utils::String(name)));
        ASSERT_TRUE(model) << name;
        EXPECT_TRUE(log.contains("leads back to itself") || log.contains("being read already")) << name;
        // The chain ends: somewhere a dummy node carries nothing.
        Core::Model* current = model.get();
        int depth = 0;
        while (current && depth < 8) {
            Core::Node* hand = current->getDummyNode("hand");
            Core::Node* carrier = hand && !hand->getChildNodes().empty() ? hand->getChildNodes().front() : nullptr;
            current = carrier ? dynamic_cast<Core::Model*>(carrier->getAttachedObject()) : nullptr;
            ++depth;
        }
        EXPECT_LT(depth, 8) << name;
    }
}

TEST_F(ModelFileTest, DamagedFilesKeepWhatCameBeforeTheDamage)
{
    Mount({});
    std::vector<unsigned char> hugeDummies = TestSupport::MdlfDummies({{"hand", "bone1", ""}});
    hugeDummies[3] = 0x10;
    std::vector<unsigned char> cutNotify = TestSupport::MdlfNotifies({MdlfNotify()}, true);
    cutNotify.resize(cutNotify.size() - 2);
    std::vector<unsigned char> hugeMeshes = TestSupport::MdlfMaterials({{"materials/a.mat"}, {"materials/b.mat"}});
    hugeMeshes[8 + 3] = 0x7F; // the first name's length runs past the end
    const struct
    {
        const char* what;
        MdlfChunk damaged;
    } cases[] = {
        {"dummy count", {"DUMM", hugeDummies}},
        {"notify cut short", {"NOT2", cutNotify}},
        {"material names", {"MATS", hugeMeshes}},
    };
    for (const auto& entry : cases) {
        TestSupport::LogCapture log;
        // Known chunks are read by their content, not their size: the damage is last.
        Utils::RefPtr<ModelLoader> loader = Read(TestSupport::WriteMdlf(
            V2, {{"GEOM", TestSupport::MdlfGeom("models/hero.geo")},
                 {"BBI1", TestSupport::MdlfBillboards({TestSupport::MdlfBillboard()})}, entry.damaged}));
        EXPECT_TRUE(log.contains("not a valid Model file")) << entry.what;
        EXPECT_NE(nullptr, loader->getGeometry()) << entry.what;
        EXPECT_TRUE(loader->getDummies().empty()) << entry.what;
        EXPECT_TRUE(loader->getNotifies().empty()) << entry.what;
        EXPECT_TRUE(loader->getMaterialLists().empty()) << entry.what;
        EXPECT_EQ(1u, loader->getBillboards().size()) << entry.what;
    }
    EXPECT_EQ(0u, Preloads("materials/a.mat"));

    TestSupport::LogCapture log;
    std::vector<unsigned char> wrongMagic = TestSupport::WriteMdlf(V2, {});
    wrongMagic[0] = 'X';
    EXPECT_EQ(nullptr, Read(wrongMagic)->getGeometry());
    EXPECT_TRUE(log.has("Loading Model file [models/test.mdl] failed, not a valid Model file."));
}

TEST_F(ModelFileTest, ModelDescriptorMakesTheModelFromItsFile)
{
    Mount({{"models/hero.mdl",
            TestSupport::WriteMdlf(
                V1, {{"GEOM", TestSupport::MdlfGeom("models/hero.geo")},
                     {"ANMS", TestSupport::MdlfAnims({{"walk", "anim/hero.anm"}, {"idle", "anim/hero.anm"}}, nullptr)}})}});
    CU::ComponentService* service = CU::ComponentService::getInstance();
    CU::FClass* modelClass = service->FindClass("Core.Model");
    ASSERT_NE(nullptr, modelClass);
    EXPECT_EQ((std::vector<Utils::String>{"InitVisible", "FileName", "AnimName"}), modelClass->getPropertyKeys());
    EXPECT_EQ("Core.GeomEntity", std::string(modelClass->getParent()->getName().c_str()));
    EXPECT_EQ("Core.Entity", std::string(service->FindClass("Core.GeomEntity")->getParent()->getName().c_str()));
    EXPECT_EQ("Core.GeomEntity", std::string(service->FindClass("Core.IModel")->getParent()->getName().c_str()));

    CU::Component::CreateData record;
    record.m_pValues = new CU::IValueSet();
    record.m_pValues->add<Utils::String>("FileName", Utils::String("models/hero.mdl"));
    record.m_pValues->add<bool>("InitVisible", false);
    record.m_pValues->add<Utils::String>("AnimName", Utils::String("walk"));
    modelClass->createInstance(&record);
    Utils::RefPtr<Core::Model> model(dynamic_cast<Core::Model*>(record.m_pObject));
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->isVisible());
    EXPECT_EQ("models/hero.mdl", std::string(model->getFileName().c_str()));
    EXPECT_TRUE(model->isAnimationRunning(model->getAnimation("walk")));

    CU::TProperty<Utils::String>* animName = modelClass->findProperty<Utils::String>("AnimName");
    ASSERT_NE(nullptr, animName);
    std::vector<Utils::String> choices;
    animName->getChoices(model.get(), choices);
    EXPECT_EQ((std::vector<Utils::String>{"", "idle", "walk"}), choices);
    model->getAnimation("walk")->tick(0.1f);
    EXPECT_EQ("walk", std::string(animName->getValue(model.get()).c_str()));
    animName->setValue(model.get(), Utils::String());
    EXPECT_EQ("", std::string(animName->getValue(model.get()).c_str()));
    EXPECT_FALSE(model->isAnimationRunning(model->getAnimation("walk")));

    for (const char* abstract : {"Core.GeomEntity", "Core.IModel"}) {
        CU::Component::CreateData nothing;
        service->FindClass(abstract)->createInstance(&nothing);
        EXPECT_EQ(nullptr, nothing.m_pObject) << abstract;
    }
    CU::Component::CreateData missing;
    missing.m_pValues = new CU::IValueSet();
    missing.m_pValues->add<Utils::String>("FileName", Utils::String("models/missing.mdl"));
    TestSupport::LogCapture log;
    modelClass->createInstance(&missing);
    EXPECT_EQ(nullptr, missing.m_pObject);
}

} // namespace
