// Game-object files through the "obj" handler: every version into the tree its
// binds describe, the chunk loop's edges, damaged files and the binds' rules.
#include <gtest/gtest.h>

#include "Component/cu_Class.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Component/cu_ValueSet.h"
#include "ContentFixture.h"
#include "Engine/CutScene/core_CsCommandArgs.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Visual2D/core_ParticleSystem2D.h"
#include "Engine/Serializer/core_GameObjLoader.h"
#include "TestSupport/ObjFileWriter.h"

namespace ContentTests {

namespace {

using TestSupport::ObjFileWriter;
using TestSupport::ValueSetWriter;

ObjFileWriter::Object Obj(uint32_t id, const char* className, const char* name)
{
    ObjFileWriter::Object object{id, className, {}};
    if (name)
        object.m_Values.String("Name", name);
    return object;
}

Core::Node* ChildNamed(const Core::Node& parent, const char* name)
{
    return parent.getChild(name);
}

class GameObjFileTest : public ContentTest
{
protected:
    // The file written and mounted, then instantiated as a game object.
    Core::GameObject* loadObject(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        writeFile(name, bytes);
        mount();
        CU::Component* const instance = instantiate(name);
        Core::GameObject* const object = dynamic_cast<Core::GameObject*>(instance);
        if (!object && instance)
            instance->Release();
        return object;
    }
};

class GameObjVersionTest : public GameObjFileTest, public testing::WithParamInterface<uint32_t>
{
};

} // namespace

TEST_P(GameObjVersionTest, LoadsTheStoredTreeWithItsValuesAndInfo)
{
    writeFile("hero.obj", TestSupport::WriteSampleObjFile(GetParam()));
    mount();
    CU::IObjectLoader* const loader = load("hero.obj");
    ASSERT_NE(nullptr, loader);
    const auto* const info = static_cast<const Core::GameObjLoader::FileInfo*>(loader->getInfo());
    const bool bHasInfo = GetParam() != 0x10001;
    EXPECT_EQ(bHasInfo ? 1u : 0u, info->m_nKind);
    EXPECT_EQ(bHasInfo ? 0xA11CEu : 0u, info->m_anInfoBytes[0]);
    EXPECT_EQ(bHasInfo ? 48u : 0u, info->m_anInfoBytes[1]);

    Core::GameObject* const hero = dynamic_cast<Core::GameObject*>(loader->createInstance());
    loader->Release();
    ASSERT_NE(nullptr, hero);
    EXPECT_EQ("hero", hero->getName());
    Core::Node* const body = ChildNamed(*hero, "body");
    Core::Node* const hidden = ChildNamed(*hero, "hidden");
    ASSERT_NE(nullptr, body);
    ASSERT_NE(nullptr, hidden);
    Core::Node* const head = ChildNamed(*body, "head");
    ASSERT_NE(nullptr, head);
    EXPECT_EQ(Math::Vector3(1.0f, 2.0f, 3.0f), body->getPosition());
    EXPECT_EQ(Math::Vector3(1.0f, 2.0f, 3.0f), body->getInitialPosition());
    EXPECT_EQ(7u, head->getLayer());
    EXPECT_TRUE(body->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    // Bound nodes are filed by name; the root is not.
    EXPECT_EQ(head, hero->findNode("head"));
    EXPECT_EQ(hidden, hero->findNode("hidden"));
    EXPECT_EQ(nullptr, hero->findNode("hero"));
    hero->Release();
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, GameObjVersionTest,
                         testing::Values(0x10001u, 0x10002u, 0x10003u, 0x10004u, 0x10005u, 0x20001u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             char name[16];
                             std::snprintf(name, sizeof(name), "v%05X", info.param);
                             return std::string(name);
                         });

TEST_F(GameObjFileTest, TwoInstancesAreIndependentTrees)
{
    writeFile("hero.obj", TestSupport::WriteSampleObjFile(0x20001));
    mount();
    CU::IObjectLoader* const loader = load("hero.obj");
    ASSERT_NE(nullptr, loader);
    CU::Component* const first = loader->createInstance();
    CU::Component* const second = loader->createInstance();
    loader->Release();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_NE(ChildNamed(*static_cast<Core::Node*>(first), "body"), ChildNamed(*static_cast<Core::Node*>(second), "body"));
    first->Release();
    second->Release();
}

// Skeletons make their bones: a bone record is treated as a record of any
// abstract class (here the entity base) is, with the same log.
TEST_F(GameObjFileTest, ABoneRecordMakesNothingAsAnyAbstractClassRecord)
{
    std::vector<std::vector<std::string>> logs;
    for (const char* className : {"Core.Bone2D", "Core.Entity"}) {
        SCOPED_TRACE(className);
        std::vector<ObjFileWriter::Object> objects{Obj(0, "Core.GameObject", "root"), Obj(1, className, "arm"),
                                                   Obj(2, "Core.Node", "hand")};
        objects[1].m_Values.Floats("Length", 2, {4.0f});
        m_Log.clear();
        Core::GameObject* const root = loadObject(
            "abstract.obj",
            ObjFileWriter().Cont(objects).Binds({{1, 0, ObjFileWriter::BIND_CHILD}, {2, 1, ObjFileWriter::BIND_CHILD}}).File());
        ASSERT_NE(nullptr, root);
        EXPECT_TRUE(root->getChildNodes().empty());
        EXPECT_EQ(nullptr, root->findNode("arm"));
        logs.push_back(m_Log.lines());
        root->Release();
    }
    EXPECT_EQ(logs[1], logs[0]);
}

TEST_F(GameObjFileTest, StoredValuesApplyInOrderWithStrictTypeCodes)
{
    std::vector<ObjFileWriter::Object> objects{Obj(0, "Core.GameObject", "root"), Obj(1, "Core.Node", nullptr),
                                               Obj(2, "Core.Node", "typed")};
    objects[1].m_Values.Floats("Position", 13, {4.0f, 5.0f, 6.0f}).String("Name", "first").String("Name", "second");
    objects[2]
        .m_Values.Floats("Position", 12, {9.0f, 9.0f}) // a Vector2 for a Vector3 key
        .I32("Layer", 3)                               // an i32 for a u32 key
        .Floats("Scale", 13, {2.0f, 2.0f, 2.0f});
    Core::GameObject* const root = loadObject(
        "typed.obj", ObjFileWriter().Cont(objects).Binds({{1, 0, ObjFileWriter::BIND_CHILD}, {2, 0, ObjFileWriter::BIND_CHILD}}).File());
    ASSERT_NE(nullptr, root);
    Core::Node* const renamed = ChildNamed(*root, "second");
    ASSERT_NE(nullptr, renamed);
    EXPECT_EQ(Math::Vector3(4.0f, 5.0f, 6.0f), renamed->getPosition());
    Core::Node* const typed = ChildNamed(*root, "typed");
    ASSERT_NE(nullptr, typed);
    EXPECT_EQ(Math::Vector3::ZERO, typed->getPosition());
    EXPECT_EQ(0u, typed->getLayer());
    EXPECT_EQ(Math::Vector3(2.0f, 2.0f, 2.0f), typed->getScale());
    root->Release();
}

TEST_F(GameObjFileTest, UnknownChunksAreSkippedAndStrayTrailingBytesIgnored)
{
    const std::vector<uint8_t> twelve(12, 0xAB);
    const std::vector<unsigned char> file = ObjFileWriter()
                                               .Binds({{1, 0, ObjFileWriter::BIND_CHILD}}) // before the objects: same tree
                                               .Chunk(ObjFileWriter::Tag('X', 'T', 'R', 'A'), twelve)
                                               .Cont({Obj(0, "Core.GameObject", "root"), Obj(1, "Core.Node", "leaf")})
                                               .Trailing({1, 2, 3, 4, 5, 6, 7})
                                               .File();
    Core::GameObject* const root = loadObject("skips.obj", file);
    ASSERT_NE(nullptr, root);
    EXPECT_NE(nullptr, ChildNamed(*root, "leaf"));
    EXPECT_FALSE(m_Log.contains("not a valid"));
    root->Release();
}

TEST_F(GameObjFileTest, RepeatedIdKeepsTheFirstRecord)
{
    Core::GameObject* const root = loadObject(
        "twice.obj", ObjFileWriter()
                         .Cont({Obj(0, "Core.GameObject", "root"), Obj(1, "Core.Node", "first"), Obj(1, "Core.Node", "second")})
                         .Binds({{1, 0, ObjFileWriter::BIND_CHILD}})
                         .File());
    ASSERT_NE(nullptr, root);
    EXPECT_NE(nullptr, ChildNamed(*root, "first"));
    EXPECT_EQ(nullptr, ChildNamed(*root, "second"));
    root->Release();
}

// Damaged files: the loop stops at the damage with the format's message and
// keeps what it read before.
TEST_F(GameObjFileTest, DamagedChunksStopTheLoopAndKeepWhatWasRead)
{
    struct Case
    {
        const char* name;
        std::vector<unsigned char> file;
    };
    const std::vector<ObjFileWriter::Object> objects{Obj(0, "Core.GameObject", "kept")};
    std::vector<uint8_t> hugeCount;
    ValueSetWriter::PutU32(hugeCount, 0x40000000);
    const Case cases[] = {
        // A size that would wrap the position back onto the same header.
        {"wrapping size", ObjFileWriter().Cont(objects).ChunkWithSize(ObjFileWriter::Tag('X', 'X', 'X', 'X'), 0xFFFFFFF8, {}).File()},
        {"size past the end", ObjFileWriter().Cont(objects).ChunkWithSize(ObjFileWriter::Tag('X', 'X', 'X', 'X'), 100, {1, 2}).File()},
        {"bind count past the end", ObjFileWriter().Cont(objects).Chunk(ObjFileWriter::Tag('B', 'I', 'N', 'D'), hugeCount).File()},
        {"object count past the end", ObjFileWriter().Cont(objects).Chunk(ObjFileWriter::Tag('C', 'O', 'N', 'T'), hugeCount).File()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Log.clear();
        Core::GameObject* const root = loadObject("damaged.obj", c.file);
        ASSERT_NE(nullptr, root);
        EXPECT_EQ("kept", root->getName());
        EXPECT_TRUE(m_Log.contains("Loading GameObj file [damaged.obj] failed, not a valid GameObj file"));
        root->Release();
    }
}

TEST_F(GameObjFileTest, WrongMagicIsRefusedAndUnlistedVersionReadsNothing)
{
    writeFile("magic.obj", ObjFileWriter(0x20001, 0x12345678).Cont({Obj(0, "Core.GameObject", "x")}).File());
    writeFile("version.obj", ObjFileWriter(0x10006).Cont({Obj(0, "Core.GameObject", "x")}).File());
    mount();
    EXPECT_EQ(nullptr, instantiate("magic.obj"));
    EXPECT_TRUE(m_Log.has("Loading GameObj file [magic.obj] failed, not a valid GameObj file."));
    m_Log.clear();
    CU::IObjectLoader* const loader = load("version.obj");
    ASSERT_NE(nullptr, loader); // still a loader, with nothing in it
    EXPECT_TRUE(loader->getRecords().empty());
    EXPECT_EQ(nullptr, loader->createInstance());
    loader->Release();
    EXPECT_TRUE(m_Log.lines().empty());
}

TEST_F(GameObjFileTest, AnObjectBoundTwiceOrToItselfTakesItsFirstBindOnly)
{
    Core::GameObject* const root = loadObject(
        "binds.obj", ObjFileWriter()
                         .Cont({Obj(0, "Core.GameObject", "root"), Obj(1, "Core.Node", "a"), Obj(2, "Core.Node", "b")})
                         .Binds({{1, 0, ObjFileWriter::BIND_CHILD},
                                 {1, 2, ObjFileWriter::BIND_CHILD}, // a second parent for "a"
                                 {2, 2, ObjFileWriter::BIND_CHILD}, // "b" under itself
                                 {2, 0, ObjFileWriter::BIND_CHILD},
                                 {0, 0, 7}}) // a kind that binds nothing
                         .File());
    ASSERT_NE(nullptr, root);
    Core::Node* const a = ChildNamed(*root, "a");
    Core::Node* const b = ChildNamed(*root, "b");
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(root, a->getParentNode());
    EXPECT_TRUE(b->getChildNodes().empty());
    EXPECT_TRUE(m_Log.contains("the object is bound already"));
    EXPECT_TRUE(m_Log.contains("it would become its own ancestor"));
    root->Release();
}

TEST_F(GameObjFileTest, TheRootIsNeverBoundUnderAnotherObject)
{
    // The root's one reference is the caller's: under a loose node it would be
    // freed with that node.
    Core::GameObject* const root = loadObject(
        "rootbind.obj", ObjFileWriter()
                            .Cont({Obj(0, "Core.GameObject", "root"), Obj(1, "Core.Node", "loose")})
                            .Binds({{0, 1, ObjFileWriter::BIND_CHILD}})
                            .File());
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(nullptr, root->getParentNode());
    EXPECT_TRUE(m_Log.contains("binds its root object under another object"));
    root->Release();
}

TEST_F(GameObjFileTest, ObjectsThatNoBindAttachesAreReleased)
{
    // The loose node holds a bound child of its own, freed with it.
    Core::GameObject* const root = loadObject(
        "loose.obj", ObjFileWriter()
                         .Cont({Obj(0, "Core.GameObject", "root"), Obj(4, "Core.Node", "loose"), Obj(5, "Core.Node", "inner")})
                         .Binds({{5, 4, ObjFileWriter::BIND_CHILD}})
                         .File());
    ASSERT_NE(nullptr, root);
    EXPECT_TRUE(root->getChildNodes().empty());
    EXPECT_TRUE(m_Log.contains("object [4] of class [Core.Node] is bound to nothing"));
    EXPECT_FALSE(m_Log.contains("object [5]"));
    root->Release(); // the sanitizer build reports the loose node if it leaked
}

// A node carries one entity: a second one bound to it frees the first, which
// the loader must not touch afterwards.
TEST_F(GameObjFileTest, ASecondEntityOnANodeReplacesTheFirst)
{
    Core::GameObject* const root = loadObject(
        "twice.obj", ObjFileWriter()
                         .Cont({Obj(0, "Core.GameObject", "root"), Obj(1, "Core.Node", "a"), Obj(2, "Core.Sprite", "first"),
                                Obj(3, "Core.ParticleSystem2D", "second")})
                         .Binds({{1, 0, ObjFileWriter::BIND_CHILD},
                                 {2, 1, ObjFileWriter::BIND_COMPONENT},
                                 {3, 1, ObjFileWriter::BIND_COMPONENT}})
                         .File());
    ASSERT_NE(nullptr, root);
    Core::Node* const a = ChildNamed(*root, "a");
    ASSERT_NE(nullptr, a);
    EXPECT_NE(nullptr, dynamic_cast<Core::ParticleSystem2D*>(a->getAttachedObject()));
    root->Release();
}

TEST_F(GameObjFileTest, FileWithoutRootCreatesNothingToReturn)
{
    writeFile("rootless.obj", ObjFileWriter().Cont({Obj(3, "Core.Node", "orphan")}).File());
    mount();
    EXPECT_EQ(nullptr, instantiate("rootless.obj"));
}

TEST_F(GameObjFileTest, GameObjectRecordNamingAFileTakesThatFilesObjectAndItsOwnName)
{
    writeFile("hero.obj", TestSupport::WriteSampleObjFile(0x20001));
    std::vector<ObjFileWriter::Object> objects{Obj(0, "Core.GameObject", "level"), Obj(1, "Core.GameObject", nullptr)};
    objects[1].m_Values.String("FileName", "hero.obj").String("Name", "hero-1");
    Core::GameObject* const level =
        loadObject("level.obj", ObjFileWriter().Cont(objects).Binds({{1, 0, ObjFileWriter::BIND_CHILD}}).File());
    ASSERT_NE(nullptr, level);
    Core::GameObject* const hero = dynamic_cast<Core::GameObject*>(ChildNamed(*level, "hero-1"));
    ASSERT_NE(nullptr, hero);
    EXPECT_EQ("hero.obj", hero->getFileName());
    EXPECT_NE(nullptr, ChildNamed(*hero, "body"));
    level->Release();
}

TEST_F(GameObjFileTest, FileNameLeadingBackToItsOwnFileStopsWithNull)
{
    const auto selfNaming = [](const char* fileName) {
        std::vector<ObjFileWriter::Object> objects{Obj(0, "Core.GameObject", "root")};
        objects[0].m_Values.String("FileName", fileName);
        return ObjFileWriter().Cont(objects).File();
    };
    writeFile("self.obj", selfNaming("self.obj"));
    writeFile("ping.obj", selfNaming("pong.obj"));
    writeFile("pong.obj", selfNaming("ping.obj"));
    mount();
    for (const char* name : {"self.obj", "ping.obj"}) {
        SCOPED_TRACE(name);
        m_Log.clear();
        Core::GameObject* const object = Core::GameObject::createFromFile("outer", name);
        ASSERT_NE(nullptr, object); // the outer instance; the re-entry inside gave null
        EXPECT_TRUE(m_Log.contains("leads back to itself while it is instantiated"));
        EXPECT_TRUE(object->getChildNodes().empty());
        object->Release();
    }
}

TEST_F(GameObjFileTest, PreloadedFilesStayCachedWhileTheLoaderLives)
{
    writeFile("part.obj", TestSupport::WriteSampleObjFile(0x20001));
    writeFile("whole.obj", ObjFileWriter().Files({"part.obj", "missing.obj"}).Cont({Obj(0, "Core.GameObject", "w")}).File());
    mount();
    CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
    CU::IObjectLoader* const loader = load("whole.obj");
    ASSERT_NE(nullptr, loader);
    EXPECT_TRUE(registry->IsCached("part.obj"));
    EXPECT_FALSE(registry->IsCached("missing.obj"));
    EXPECT_TRUE(m_Log.contains("Loading file [missing.obj] failed, file does not exist."));
    const auto* const gameObjLoader = dynamic_cast<Core::GameObjLoader*>(loader);
    ASSERT_NE(nullptr, gameObjLoader);
    EXPECT_EQ((std::vector<Utils::String>{"part.obj", "missing.obj"}), gameObjLoader->getPreloadedFiles());
    loader->Release();
    EXPECT_FALSE(registry->IsCached("part.obj"));
}

// Older versions: names become ids in the order met, parents first.
TEST_F(GameObjFileTest, OlderVersionNamesBecomeIdsAndChildBinds)
{
    std::vector<ObjFileWriter::LegacyObject> objects{{"", "Unnamed", {}}, {"Unnamed", "second", {}}, {"second", "third", {}}};
    writeFile("old.obj", ObjFileWriter(0x10003).LegacyCont(objects).File());
    mount();
    CU::IObjectLoader* const loader = load("old.obj");
    ASSERT_NE(nullptr, loader);
    EXPECT_EQ(3u, loader->getRecords().size());
    for (u32 id = 0; id < 3; ++id)
        EXPECT_NE(nullptr, loader->findRecord(id)) << id;
    ASSERT_EQ(2u, loader->getBinds().size());
    EXPECT_EQ(1u, loader->getBinds()[0].m_nObjectId);
    EXPECT_EQ(0u, loader->getBinds()[0].m_nParentId);
    EXPECT_EQ(2u, loader->getBinds()[1].m_nObjectId);
    EXPECT_EQ(1u, loader->getBinds()[1].m_nParentId);
    EXPECT_EQ(u32(CU::IObjectLoader::BIND_CHILD), loader->getBinds()[1].m_nKind);
    loader->Release();
}

TEST_F(GameObjFileTest, OldestVersionsRenumberCommandCategories)
{
    const uint32_t commandClass = CU::FClass::hashName("Core.CsCommandArgs");
    struct Case
    {
        uint32_t version;
        uint32_t stored;
        uint32_t expected;
    };
    const Case cases[] = {{0x10001, 12, 10}, {0x10002, 12, 1}, {0x10001, 1, 2}, {0x10002, 29, 19},
                          {0x10001, 0, 0},   {0x10002, 30, 0}, {0x10003, 12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version << std::dec << " stored " << c.stored);
        std::vector<ObjFileWriter::LegacyObject> objects{{"", "Unnamed", {}}};
        if (c.version == 0x10001)
            objects[0].m_Values.U32("ObjectID", 0x2012);
        else
            objects[0].m_Values.U32("ClassID", commandClass);
        objects[0].m_Values.U32("CmdCategory", c.stored);
        writeFile("cmd.obj", ObjFileWriter(c.version).LegacyCont(objects).File());
        mount();
        CU::IObjectLoader* const loader = load("cmd.obj");
        ASSERT_NE(nullptr, loader);
        const CU::Component::CreateData* const record = loader->findRecord(0);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(c.expected, record->m_pValues->get<u32>("CmdCategory", 0xDEAD));
        EXPECT_EQ(commandClass, record->m_pValues->get<u32>("ClassID", 0));
        loader->Release();
    }
}

TEST_F(GameObjFileTest, CutSceneTracksFindTheirTargetsAndCommandsPlayByFrame)
{
    std::vector<ObjFileWriter::Object> objects{Obj(0, "Core.GameObject", "root"), Obj(1, "Core.Node", "body"),
                                               Obj(2, "Core.CutScene", nullptr), Obj(3, "Core.CutSceneSequence", "walk"),
                                               Obj(4, "Core.CutSceneTrack", nullptr), Obj(5, "Core.CutSceneTrack", nullptr),
                                               Obj(6, "Core.CsCmd_MoveTo", nullptr), Obj(7, "Core.CsCmd_MoveTo", nullptr)};
    objects[4].m_Values.U32("Type", Core::CutSceneTrack::TYPE_TARGET).U32("TargetId", 1);
    objects[5].m_Values.U32("Type", Core::CutSceneTrack::TYPE_TARGET).U32("TargetId", 2); // the cutscene: no node
    objects[6].m_Values.U32("CmdFrame", 30);
    objects[7].m_Values.U32("CmdFrame", 10);
    const uint32_t child = ObjFileWriter::BIND_CHILD;
    Core::GameObject* const object =
        loadObject("scene.obj", ObjFileWriter()
                                    .Cont(objects)
                                    .Binds({{1, 0, child}, {2, 0, child}, {3, 2, child}, {4, 3, child}, {5, 3, child},
                                            {6, 4, child}, {7, 4, child}})
                                    .File());
    ASSERT_NE(nullptr, object);
    ASSERT_NE(nullptr, object->getCutScene());
    const Core::CutSceneSequence* const sequence =
        dynamic_cast<Core::CutSceneSequence*>(object->getCutScene()->getAnimation("walk"));
    ASSERT_NE(nullptr, sequence);
    ASSERT_EQ(2u, sequence->getTracks().size());
    const Core::CutSceneTrack* const track = sequence->getTracks()[0];
    EXPECT_EQ(ChildNamed(*object, "body"), track->getTarget());
    EXPECT_EQ(nullptr, sequence->getTracks()[1]->getTarget());
    ASSERT_EQ(2u, track->getCommands().size());
    EXPECT_EQ(10u, track->getCommands()[0]->getCmdFrame());
    EXPECT_EQ(30u, track->getCommands()[1]->getCmdFrame());
    object->Release();
}

} // namespace ContentTests
