// 3D particle files: the three versions into one wrapped tree, crowded nodes
// split, unnamed renderers named, the ids the older versions give by name,
// the named parts filed in the wrapper, and damaged or odd files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Component/cu_Class.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Serializer/core_ParSys3dLoader.h"
#include "Engine/Visual3D/core_ParSysWrapper.h"
#include "Engine/Visual3D/core_ParticleAffector.h"
#include "Engine/Visual3D/core_ParticleEmitter.h"
#include "Engine/Visual3D/core_ParticleRenderer_Billboard.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/Ptl3Writer.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "PropertyValues.h"

namespace {

using Core::Node;
using Core::ParSys3dLoader;
using Core::ParSysWrapper;
using Core::ParticleSystem;
using TestSupport::ClassIdOf;
using TestSupport::ObjFileWriter;
using TestSupport::Ptl3Writer;
using TestSupport::ValueSetWriter;

typedef ObjFileWriter::LegacyObject Named;

constexpr uint32_t V20001 = 0x20001, V20002 = 0x20002, V30001 = 0x30001;
constexpr uint32_t VT_VECTOR3 = 13;
const uint32_t CONT = ObjFileWriter::Tag('C', 'O', 'N', 'T');

// A named object of version 0x20002 with its class id in front of the values.
Named Object(const char* parent, const char* name, const char* className)
{
    Named object{parent, name, {}};
    object.m_Values.U32("ClassID", ClassIdOf(className));
    return object;
}

Named Object(const char* parent, const char* name, const char* className, const char* storedName)
{
    Named object = Object(parent, name, className);
    object.m_Values.String("Name", storedName);
    return object;
}

// The loader after reading the bytes as "fx/test.ptl3"; the caller releases it.
ParSys3dLoader* Read(const std::vector<unsigned char>& bytes)
{
    Core::RegisterEngineClasses();
    ParSys3dLoader* const loader = new ParSys3dLoader();
    loader->setFileName("fx/test.ptl3");
    u8* const copy = new u8[bytes.size()]; // the stream owns it
    std::memcpy(copy, bytes.data(), bytes.size());
    std::unique_ptr<Vfs::DataStream> stream(Vfs::DataStream::Create("fx/test.ptl3", copy, u32(bytes.size())));
    loader->read(*stream);
    return loader;
}

ParSysWrapper* Instance(ParSys3dLoader& loader)
{
    return static_cast<ParSysWrapper*>(loader.createInstance());
}

std::vector<unsigned char> Legacy(const std::vector<Named>& objects, uint32_t version = V20002)
{
    return Ptl3Writer::File(version).LegacyCont(objects).File();
}

const CU::Component::CreateData* RecordNamed(const ParSys3dLoader& loader, const char* name)
{
    for (const auto& entry : loader.getRecords()) {
        const Utils::String* stored = entry.second->m_pValues ? entry.second->m_pValues->find<Utils::String>("Name") : nullptr;
        if (stored && *stored == name)
            return entry.second;
    }
    return nullptr;
}

ParticleSystem* SystemOf(const Node* node)
{
    return node ? dynamic_cast<ParticleSystem*>(node->getAttachedObject()) : nullptr;
}

// Child nodes are kept in name order, and split nodes have made-up names.
ParticleSystem* SystemBelow(const Node* node, const char* name)
{
    for (const Node* const child : node->getChildNodes()) {
        ParticleSystem* const system = SystemOf(child);
        if (system && system->m_Name == name)
            return system;
    }
    return nullptr;
}

const CU::IObjectLoader::ObjectBind* BindOf(const ParSys3dLoader& loader, u32 objectId)
{
    for (const CU::IObjectLoader::ObjectBind& bind : loader.getBinds())
        if (bind.m_nObjectId == objectId)
            return &bind;
    return nullptr;
}

class ParticleSystem3DFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Core::RegisterEngineClasses();
        m_Handlers.AddEngineHandlers();
    }
    void TearDown() override { Vfs::FileSystem::getInstance()->UnmountAll(); }

    TestSupport::ScopedFileHandlers m_Handlers;
};

TEST_F(ParticleSystem3DFileTest, ANodeWithTwoSystemsBecomesTwoChildNodesAndEveryNamedPartIsFiled)
{
    Named ring = Object("flame", "ring", "Core.ParticleEmitter_Ring", "ring");
    ring.m_Values.Float("YawVariance", 30.0f).Float("AngleRangeEnd", 180.0f);
    Named draw = Object("flame", "draw", "Core.ParticleRenderer_Billboard", "draw");
    draw.m_Values.Float("TrailLength", 5.0f).Bool("TrailEnabled", true);
    Named fire = Object("Unnamed", "fire", "Core.Node", "fire");
    fire.m_Values.Floats("Position", VT_VECTOR3, {1.0f, 2.0f, 3.0f});
    TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{
        {"fx/fire.ptl3", Legacy({Object("", "Unnamed", "Core.Node"), fire,
                                 Object("fire", "flame", "Core.ParticleSystem", "flame"), ring, draw,
                                 Object("fire", "smoke", "Core.ParticleSystem", "smoke"),
                                 Object("smoke", "soot", "Core.ParticleRenderer_Billboard")})}});

    Utils::RefPtr<ParSysWrapper> wrapper(ParSysWrapper::create(Utils::String("fx/fire.ptl3")));
    ASSERT_TRUE(wrapper);
    EXPECT_EQ("fx/fire.ptl3", std::string(wrapper->getFileName().c_str()));
    const Node* const root = wrapper->getWrapperNode();
    ASSERT_EQ(1u, root->getChildNodes().size());
    const Node* const fireNode = root->getChildNodes()[0];
    EXPECT_EQ("fire", std::string(fireNode->getName().c_str()));
    EXPECT_EQ(Math::Vector3(1.0f, 2.0f, 3.0f), fireNode->getPosition());
    EXPECT_EQ(nullptr, fireNode->getAttachedObject()) << "the systems moved to nodes of their own";
    ASSERT_EQ(2u, fireNode->getChildNodes().size());
    ParticleSystem* const flame = SystemBelow(fireNode, "flame");
    ParticleSystem* const smoke = SystemBelow(fireNode, "smoke");
    ASSERT_NE(nullptr, flame);
    ASSERT_NE(nullptr, smoke);
    for (const Node* const split : fireNode->getChildNodes()) {
        EXPECT_EQ(Math::Vector3(0.0f, 0.0f, 0.0f), split->getPosition());
        EXPECT_EQ(Math::Vector3(1.0f, 1.0f, 1.0f), split->getScale());
    }
    EXPECT_NE(fireNode->getChildNodes()[0]->getName(), fireNode->getChildNodes()[1]->getName());

    ASSERT_EQ(1u, flame->getEmitterCount());
    Core::ParticleEmitter* const emitter = flame->getEmitter(0);
    ASSERT_NE(nullptr, dynamic_cast<Core::ParticleEmitter_Ring*>(emitter));
    EXPECT_FLOAT_EQ(30.0f, GetFloat(emitter, "YawVariance"));
    EXPECT_FLOAT_EQ(180.0f, GetFloat(emitter, "AngleRangeEnd"));
    auto* const billboard = dynamic_cast<Core::ParticleRenderer_Billboard*>(flame->getRenderer());
    ASSERT_NE(nullptr, billboard);
    EXPECT_TRUE(billboard->getTrailEnabled());
    EXPECT_FLOAT_EQ(2.0f, billboard->getTrailLength()) << "stored before the trail existed: the ribbon's own length";

    // Both renderers are filed, the unnamed one under a key of its own.
    const ParSysWrapper::NamedObjects& named = wrapper->getNamedObjects();
    EXPECT_EQ(5u, named.size());
    EXPECT_EQ(flame, wrapper->findNamedObject("flame"));
    EXPECT_EQ(smoke, wrapper->findNamedObject("smoke"));
    EXPECT_EQ(emitter, wrapper->findNamedObject("ring"));
    EXPECT_EQ(billboard, wrapper->findNamedObject("draw"));
    ASSERT_NE(nullptr, smoke->getRenderer());
    bool bSootFiled = false;
    for (const auto& entry : named)
        if (entry.second == smoke->getRenderer())
            bSootFiled = entry.first != "draw" && !entry.first.empty();
    EXPECT_TRUE(bSootFiled);
}

TEST_F(ParticleSystem3DFileTest, OlderVersionsGiveIdsByFirstMentionAndSplitNodesTakeTheNextOnes)
{
    // "flame" names its parent "fire" before "fire" is stored: "fire" takes id 1.
    ParSys3dLoader* const loader = Read(Legacy({Object("fire", "flame", "Core.ParticleSystem", "flame"),
                                                Object("", "Unnamed", "Core.Node"),
                                                Object("Unnamed", "fire", "Core.Node", "fire"),
                                                Object("fire", "smoke", "Core.ParticleSystem", "smoke"),
                                                Object("smoke", "puff", "Core.ParticleEmitter_Point", "puff"),
                                                Object("", "loose", "Core.ParticleEmitter_Point", "loose")}));
    const struct
    {
        const char* name;
        u32 id;
        const char* className;
    } expected[] = {{"fire", 1, "Core.Node"},          {"flame", 2, "Core.ParticleSystem"},
                    {"smoke", 3, "Core.ParticleSystem"}, {"puff", 4, "Core.ParticleEmitter_Point"},
                    {"loose", 5, "Core.ParticleEmitter_Point"}};
    for (const auto& row : expected) {
        const CU::Component::CreateData* const record = RecordNamed(*loader, row.name);
        ASSERT_NE(nullptr, record) << row.name;
        EXPECT_EQ(row.id, record->m_nObjectId) << row.name;
        EXPECT_EQ(row.className, std::string(record->m_ClassName.c_str())) << row.name;
    }
    ASSERT_NE(nullptr, loader->findRecord(0));
    EXPECT_EQ(nullptr, BindOf(*loader, 0)) << "an empty parent name binds nothing";
    EXPECT_EQ(nullptr, BindOf(*loader, 5));
    EXPECT_EQ(CU::IObjectLoader::BIND_CHILD, BindOf(*loader, 1)->m_nKind);
    EXPECT_EQ(CU::IObjectLoader::BIND_COMPONENT, BindOf(*loader, 4)->m_nKind);

    // The split nodes come after every name, in system order, with their values in order.
    ASSERT_EQ(8u, loader->getRecords().size());
    const char* const keys[] = {"Name", "Layer", "InitVisible", "Position", "Orientation", "Scale"};
    for (const u32 id : {6u, 7u}) {
        const CU::Component::CreateData* const node = loader->findRecord(id);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ("Core.Node", std::string(node->m_ClassName.c_str()));
        ASSERT_EQ(6u, node->m_pValues->values().size());
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(keys[i], std::string(node->m_pValues->values()[i]->getName().c_str()));
        EXPECT_EQ(0u, node->m_pValues->get<u32>("Layer", 9));
        EXPECT_TRUE(node->m_pValues->get<bool>("InitVisible", false));
        EXPECT_EQ(Math::Quaternion::IDENTITY, node->m_pValues->get<Math::Quaternion>("Orientation", Math::Quaternion()));
        EXPECT_EQ(Math::Vector3(1.0f, 1.0f, 1.0f), node->m_pValues->get<Math::Vector3>("Scale", Math::Vector3::ZERO));
        const CU::IObjectLoader::ObjectBind* const bind = BindOf(*loader, id);
        ASSERT_NE(nullptr, bind);
        EXPECT_EQ(1u, bind->m_nParentId);
        EXPECT_EQ(CU::IObjectLoader::BIND_CHILD, bind->m_nKind);
    }
    EXPECT_NE(*loader->findRecord(6)->m_pValues->find<Utils::String>("Name"),
              *loader->findRecord(7)->m_pValues->find<Utils::String>("Name"));
    EXPECT_EQ(6u, BindOf(*loader, 2)->m_nParentId);
    EXPECT_EQ(7u, BindOf(*loader, 3)->m_nParentId);
    EXPECT_EQ(CU::IObjectLoader::BIND_COMPONENT, BindOf(*loader, 3)->m_nKind);

    // The unbound emitter is made and let go; the tree holds the rest.
    ParSysWrapper* const wrapper = Instance(*loader);
    ASSERT_NE(nullptr, wrapper);
    EXPECT_EQ(nullptr, wrapper->findNamedObject("loose"));
    EXPECT_NE(nullptr, wrapper->findNamedObject("puff"));
    wrapper->Release();
    loader->Release();
}

TEST_F(ParticleSystem3DFileTest, NodeWithOneSystemIsLeftAsItIs)
{
    ParSys3dLoader* const loader = Read(Legacy({Object("", "Unnamed", "Core.Node"),
                                                Object("Unnamed", "fire", "Core.Node", "fire"),
                                                Object("fire", "flame", "Core.ParticleSystem", "flame")}));
    EXPECT_EQ(3u, loader->getRecords().size());
    ParSysWrapper* const wrapper = Instance(*loader);
    ASSERT_NE(nullptr, wrapper);
    const Node* const fire = wrapper->getWrapperNode()->getChildNodes().at(0);
    EXPECT_EQ(wrapper->findNamedObject("flame"), SystemOf(fire));
    wrapper->Release();
    loader->Release();
}

// Each version stores the same effect its own way and builds the same tree.
TEST_F(ParticleSystem3DFileTest, EveryVersionBuildsTheSameEffect)
{
    for (const uint32_t version : {V20001, V20002, V30001}) {
        SCOPED_TRACE(version);
        ParSys3dLoader* const loader = Read(TestSupport::WriteSamplePtl3(version));
        EXPECT_EQ("particle3d", std::string(loader->getTypeName().c_str()));
        const CU::Component::CreateData* const ring = RecordNamed(*loader, "ring");
        ASSERT_NE(nullptr, ring);
        EXPECT_EQ("Core.ParticleEmitter_Ring", std::string(ring->m_ClassName.c_str()));
        ParSysWrapper* const wrapper = Instance(*loader);
        ASSERT_NE(nullptr, wrapper);
        EXPECT_EQ(wrapper, loader->getWrapper());
        const Node* const fire = wrapper->getWrapperNode()->getChildNodes().at(0);
        EXPECT_EQ(Math::Vector3(1.0f, 2.0f, 3.0f), fire->getPosition());
        ASSERT_EQ(2u, fire->getChildNodes().size());
        ParticleSystem* const flame = SystemBelow(fire, "flame");
        ParticleSystem* const smoke = SystemBelow(fire, "smoke");
        ASSERT_NE(nullptr, flame);
        ASSERT_NE(nullptr, smoke);
        EXPECT_EQ(20u, flame->getQuota());
        ASSERT_EQ(1u, flame->getEmitterCount());
        EXPECT_FLOAT_EQ(30.0f, GetFloat(flame->getEmitter(0), "YawVariance"));
        ASSERT_EQ(1u, flame->getAffectorCount());
        ASSERT_NE(nullptr, dynamic_cast<Core::ParticleAffector_FixedAcceleration*>(flame->getAffector(0)));
        EXPECT_EQ(Math::Vector3(0.0f, 9.5f, 0.0f),
                  static_cast<Core::ParticleAffector_FixedAcceleration*>(flame->getAffector(0))->m_vAcceleration);
        EXPECT_NE(nullptr, flame->getRenderer());
        EXPECT_NE(nullptr, smoke->getRenderer());
        for (const char* name : {"flame", "smoke", "ring", "lift", "draw", "puff"})
            EXPECT_NE(nullptr, wrapper->findNamedObject(name)) << name;
        // Only the older versions name an unnamed renderer.
        EXPECT_EQ(version == V30001 ? 6u : 7u, wrapper->getNamedObjects().size());
        wrapper->Release();
        loader->Release();
    }
}

TEST_F(ParticleSystem3DFileTest, EachOlderVersionReadsOnlyItsOwnClassValue)
{
    Named oldNumber{"Unnamed", "old", {}};
    oldNumber.m_Values.U32("ObjectID", 0x3009).String("Name", "old");
    Named classId = Object("Unnamed", "new", "Core.ParticleEmitter_Point", "new");
    Named unknown{"Unnamed", "odd", {}};
    unknown.m_Values.U32("ClassID", 0x12345).U32("ObjectID", 0x7777).String("Name", "odd");
    Named root{"", "Unnamed", {}};
    root.m_Values.U32("ObjectID", 0x1000).U32("ClassID", ClassIdOf("Core.Node"));
    Named orphan = Object("odd", "child", "Core.ParticleEmitter_Point", "child");
    orphan.m_Values.U32("ObjectID", 0x3009);
    const struct
    {
        uint32_t version;
        const char* kept;
        const char* skipped;
    } cases[] = {{V20001, "old", "new"}, {V20002, "new", "old"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.version);
        TestSupport::LogCapture log;
        ParSys3dLoader* const loader = Read(Legacy({root, oldNumber, classId, unknown, orphan}, row.version));
        ASSERT_NE(nullptr, RecordNamed(*loader, row.kept));
        EXPECT_EQ("Core.ParticleEmitter_Point", std::string(RecordNamed(*loader, row.kept)->m_ClassName.c_str()));
        // Skipped: no record and no bind, though its name took an id.
        EXPECT_EQ(nullptr, RecordNamed(*loader, row.skipped));
        EXPECT_EQ(nullptr, RecordNamed(*loader, "odd"));
        EXPECT_TRUE(log.contains("names no known class; skipped."));
        const CU::Component::CreateData* const child = RecordNamed(*loader, "child");
        ASSERT_NE(nullptr, child);
        ASSERT_NE(nullptr, BindOf(*loader, child->m_nObjectId));
        EXPECT_EQ(nullptr, loader->findRecord(BindOf(*loader, child->m_nObjectId)->m_nParentId));
        EXPECT_EQ(nullptr, BindOf(*loader, 3)) << "the unknown object binds nothing";
        // Its child is made but has nowhere to go: let go, not filed.
        ParSysWrapper* const wrapper = Instance(*loader);
        ASSERT_NE(nullptr, wrapper);
        EXPECT_EQ(nullptr, wrapper->findNamedObject("child"));
        EXPECT_NE(nullptr, wrapper->findNamedObject(row.kept));
        wrapper->Release();
        loader->Release();
    }
}

TEST_F(ParticleSystem3DFileTest, WrongMagicIsLoggedAndOtherVersionsReadNothingQuietly)
{
    std::vector<unsigned char> wrongMagic = Legacy({Object("", "Unnamed", "Core.Node")});
    wrongMagic[0] = 'Q';
    std::vector<unsigned char> otherVersion = Legacy({Object("", "Unnamed", "Core.Node")}, 0x10001);
    {
        TestSupport::LogCapture log;
        ParSys3dLoader* const loader = Read(wrongMagic);
        EXPECT_TRUE(log.has("Loading ParticleSystem file [fx/test.ptl3] failed, not a valid ParticleSystem file."));
        EXPECT_TRUE(loader->getRecords().empty());
        EXPECT_EQ(nullptr, loader->createInstance()) << "no object of id 0: no wrapper";
        loader->Release();
    }
    {
        TestSupport::LogCapture log;
        ParSys3dLoader* const loader = Read(otherVersion);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_TRUE(loader->getRecords().empty());
        loader->Release();
    }
}

TEST_F(ParticleSystem3DFileTest, CountsAndSizesFromTheFileAreNotTrusted)
{
    const std::vector<unsigned char> whole =
        Legacy({Object("", "Unnamed", "Core.Node"), Object("Unnamed", "fire", "Core.Node", "fire"),
                Object("fire", "flame", "Core.ParticleSystem", "flame")});
    // Counts that the bytes left cannot hold, in the named and the numbered "CONT" and in "BIND".
    std::vector<uint8_t> hugeCount;
    ValueSetWriter::PutU32(hugeCount, 0x40000000);
    std::vector<uint8_t> hugeBinds;
    ValueSetWriter::PutU32(hugeBinds, 0xFFFFFFFF);
    const struct
    {
        const char* what;
        std::vector<unsigned char> bytes;
        size_t records;
    } cases[] = {
        {"named count", Ptl3Writer::File(V20002).Chunk(CONT, hugeCount).File(), 0},
        {"numbered count", Ptl3Writer::File(V30001).Chunk(CONT, hugeCount).File(), 0},
        {"bind count",
         Ptl3Writer::File(V30001).Cont({{0, "Core.Node", {}}}).Chunk(ObjFileWriter::Tag('B', 'I', 'N', 'D'), hugeBinds).File(),
         1},
        // An unknown chunk stating more bytes than there are: nothing after it is read.
        {"chunk size",
         Ptl3Writer::File(V20002).ChunkWithSize(ObjFileWriter::Tag('X', 'T', 'R', 'A'), 0xFFFFFFF0, {1, 2, 3}).File(), 0},
        // Cut inside the third record: the two before it stay.
        {"cut short", std::vector<unsigned char>(whole.begin(), whole.end() - 6), 2},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        TestSupport::LogCapture log;
        ParSys3dLoader* const loader = Read(row.bytes);
        EXPECT_EQ(row.records, loader->getRecords().size());
        EXPECT_TRUE(log.contains("failed, not a valid ParticleSystem file: chunk")) << "refused with a logged line";
        if (ParSysWrapper* const wrapper = Instance(*loader))
            wrapper->Release();
        loader->Release();
    }
}

TEST_F(ParticleSystem3DFileTest, TwoInstancesFromOneLoaderAreIndependent)
{
    ParSys3dLoader* const loader = Read(TestSupport::WriteSamplePtl3(V20002));
    ParSysWrapper* const first = Instance(*loader);
    ParSysWrapper* const second = Instance(*loader);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second, loader->getWrapper());
    EXPECT_NE(first->getWrapperNode(), second->getWrapperNode());
    CU::Component* const firstFlame = first->findNamedObject("flame");
    CU::Component* const secondFlame = second->findNamedObject("flame");
    ASSERT_NE(nullptr, firstFlame);
    EXPECT_NE(firstFlame, secondFlame);
    EXPECT_EQ(first->getNamedObjects().size(), second->getNamedObjects().size());
    first->stop();
    EXPECT_FALSE(static_cast<Core::ParticleEmitter*>(first->findNamedObject("ring"))->isEnabled());
    EXPECT_TRUE(static_cast<Core::ParticleEmitter*>(second->findNamedObject("ring"))->isEnabled());
    first->Release();
    second->start(); // its parts outlive the first instance
    EXPECT_TRUE(static_cast<Core::ParticleEmitter*>(second->findNamedObject("ring"))->isEnabled());
    second->Release();
    loader->Release();
}

// Binds that would free an object the wrapper filed, or hand the root to a
// second owner, leave a sound tree.
TEST_F(ParticleSystem3DFileTest, ReplacedPartsAndABoundRootLeaveASoundTree)
{
    ValueSetWriter flameName;
    flameName.String("Name", "flame");
    ValueSetWriter smokeName;
    smokeName.String("Name", "smoke");
    ValueSetWriter ringName;
    ringName.String("Name", "ring");
    TestSupport::LogCapture log;
    // Two systems straight on one node (the second replaces the first), the
    // root bound under a child, and the replaced system's emitter.
    ParSys3dLoader* const loader = Read(Ptl3Writer::File(V30001)
                                            .Cont({{0, "Core.Node", {}},
                                                   {1, "Core.Node", {}},
                                                   {2, "Core.ParticleSystem", flameName},
                                                   {3, "Core.ParticleEmitter_Point", ringName},
                                                   {4, "Core.ParticleSystem", smokeName}})
                                            .Binds({{1, 0, 1}, {2, 1, 0}, {3, 2, 0}, {4, 1, 0}, {0, 1, 1}, {2, 1, 0}})
                                            .File());
    for (int i = 0; i < 2; ++i) {
        ParSysWrapper* const wrapper = Instance(*loader);
        ASSERT_NE(nullptr, wrapper);
        EXPECT_EQ(nullptr, wrapper->getWrapperNode()->getParentNode());
        EXPECT_EQ(nullptr, wrapper->findNamedObject("ring")) << "freed with the replaced system";
        const Node* const node = wrapper->getWrapperNode()->getChildNodes().at(0);
        EXPECT_EQ(wrapper->findNamedObject(SystemOf(node)->m_Name), SystemOf(node));
        wrapper->start();
        wrapper->Release();
    }
    EXPECT_TRUE(log.contains("binds its root object under another object; bind skipped."));
    loader->Release();
}

TEST_F(ParticleSystem3DFileTest, ARootThatIsNoNodeGivesNothing)
{
    TestSupport::LogCapture log;
    ParSys3dLoader* const loader = Read(Legacy({Object("", "Unnamed", "Core.ParticleSystem", "flame"),
                                                Object("Unnamed", "ring", "Core.ParticleEmitter_Ring", "ring")}));
    EXPECT_EQ(nullptr, loader->createInstance());
    EXPECT_TRUE(log.contains("root object is no node"));
    loader->Release();
}

} // namespace
