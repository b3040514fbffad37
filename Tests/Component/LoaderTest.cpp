#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Component/cu_FileHandler.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "TestClasses.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/ValueSetWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

using Bytes = std::vector<uint8_t>;
using TestClasses::Entity;
using TestClasses::Tracked;
using TestClasses::Widget;
using TestSupport::ValueSetWriter;

namespace {

// A small test format: u32 object count, then per object its id, class name and
// value set; u32 bind count, then per bind object, parent and kind (u32 each).
class TestLoader : public CU::IObjectLoader
{
public:
    TestLoader() : CU::IObjectLoader("test") { ++s_nAlive; }

    bool read(Vfs::DataStream& stream) override
    {
        const u32 objects = stream.ReadUInt();
        for (u32 i = 0; i < objects; ++i) {
            const u32 id = stream.ReadUInt();
            const Utils::String className = stream.ReadString();
            CU::IValueSet* values = new CU::IValueSet();
            if (!values->read(stream)) {
                delete values;
                return false;
            }
            addRecord(id, className, values);
        }
        const u32 binds = stream.ReadUInt();
        for (u32 i = 0; i < binds; ++i) {
            const u32 object = stream.ReadUInt();
            const u32 parent = stream.ReadUInt();
            appendBind(object, parent, stream.ReadUInt());
        }
        return true;
    }

    CU::Component* createInstance() override
    {
        m_pRoot = nullptr;
        createObjects();
        return m_pRoot;
    }
    void setRootObject(CU::Component::CreateData* record) override { m_pRoot = record->m_pObject; }
    bool bindSpecial(CU::Component::CreateData* record) override { return record->m_nObjectId == m_nSpecialId; }

    static int s_nAlive;
    CU::Component* m_pRoot = nullptr;
    u32 m_nSpecialId = NO_OBJECT;

protected:
    ~TestLoader() override { --s_nAlive; }
};

int TestLoader::s_nAlive = 0;

class TestHandler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* createLoader() override
    {
        ++m_nLoaders;
        return new TestLoader();
    }
    int m_nLoaders = 0;
};

struct StoredObject
{
    u32 id;
    std::string className;
    ValueSetWriter values;
};
struct StoredBind
{
    u32 object, parent, kind;
};

Bytes WriteFile(const std::vector<StoredObject>& objects, const std::vector<StoredBind>& binds)
{
    Bytes out;
    ValueSetWriter::PutU32(out, u32(objects.size()));
    for (const StoredObject& o : objects) {
        ValueSetWriter::PutU32(out, o.id);
        ValueSetWriter::PutString(out, o.className);
        o.values.AppendTo(out);
    }
    ValueSetWriter::PutU32(out, u32(binds.size()));
    for (const StoredBind& b : binds) {
        ValueSetWriter::PutU32(out, b.object);
        ValueSetWriter::PutU32(out, b.parent);
        ValueSetWriter::PutU32(out, b.kind);
    }
    return out;
}

class LoaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Register("tobj", &m_Objects);
        m_nObjectsBefore = Tracked::s_nAlive;
        m_nLoadersBefore = TestLoader::s_nAlive;
    }
    void TearDown() override
    {
        EXPECT_EQ(Tracked::s_nAlive, m_nObjectsBefore) << "objects leaked or over-released";
        EXPECT_EQ(TestLoader::s_nAlive, m_nLoadersBefore) << "loaders leaked or over-released";
        Vfs::FileSystem::getInstance()->UnmountAll();
        for (const auto& entry : m_Registered)
            CU::LoaderRegistry::getInstance()->UnregisterFileHandler(entry.first, entry.second);
    }
    // A handler for the test's length.
    void Register(const char* extension, CU::IFileHandler* handler)
    {
        CU::LoaderRegistry::getInstance()->RegisterFileHandler(extension, handler);
        m_Registered.emplace_back(extension, handler);
    }
    int loadersAlive() const { return TestLoader::s_nAlive - m_nLoadersBefore; }

    TestClasses::Registration m_Classes;
    TestHandler m_Objects; // "tobj"
    std::vector<std::pair<Utils::String, CU::IFileHandler*>> m_Registered;
    int m_nObjectsBefore = 0;
    int m_nLoadersBefore = 0;
};

TestLoader* Loaded(const char* fileName)
{
    return dynamic_cast<TestLoader*>(CU::LoaderRegistry::getInstance()->Load(fileName));
}

} // namespace

TEST_F(LoaderTest, MissingFileGivesTheMessageAndNull)
{
    TestSupport::MountTestFiles(std::map<std::string, std::string>{{"other.tobj", "x"}});
    TestSupport::LogCapture log;
    EXPECT_EQ(CU::LoaderRegistry::getInstance()->Load("missing.tobj"), nullptr);
    EXPECT_TRUE(log.has("Loading file [missing.tobj] failed, file does not exist."));
}

TEST_F(LoaderTest, ExtensionPicksTheHandlerExactly)
{
    TestHandler sprites;
    Register("sprt", &sprites);
    const Bytes empty = WriteFile({}, {});
    TestSupport::MountTestFiles(std::map<std::string, Bytes>{{"a.b.tobj", empty}, {"b.SPRT", empty}, {"noext", empty}});
    CU::LoaderRegistry* registry = CU::LoaderRegistry::getInstance();

    TestSupport::LogCapture log;
    EXPECT_EQ(registry->Load("b.SPRT"), nullptr);
    EXPECT_EQ(registry->Load("noext"), nullptr);
    EXPECT_EQ(registry->Load(""), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "no handler is silent";

    TestLoader* loader = Loaded("a.b.tobj");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->getFileName(), "a.b.tobj");
    EXPECT_EQ(loader->getTypeName(), "test");
    EXPECT_FALSE(registry->IsCached("a.b.tobj")) << "Load alone does not cache";
    EXPECT_FALSE(Vfs::FileSystem::getInstance()->IsStreamOpen("a.b.tobj")) << "the handler closed the stream";
    loader->Release();
}

TEST_F(LoaderTest, FirstHandlerOfAnExtensionStays)
{
    TestHandler first, second;
    CU::LoaderRegistry* registry = CU::LoaderRegistry::getInstance();
    Register("ftex", &first);
    Register("ftex", &second);
    registry->RegisterFileHandler("ftex", nullptr);
    EXPECT_EQ(registry->FindFileHandler("ftex"), &first);

    TestSupport::MountTestFiles(std::map<std::string, Bytes>{{"a.ftex", WriteFile({}, {})}});
    CU::IObjectLoader* loader = registry->Load("a.ftex");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(first.m_nLoaders, 1);
    EXPECT_EQ(second.m_nLoaders, 0);
    loader->Release();

    // Only the registered handler takes itself out; then the extension is free.
    registry->UnregisterFileHandler("ftex", &second);
    EXPECT_EQ(registry->FindFileHandler("ftex"), &first);
    registry->UnregisterFileHandler("ftex", &first);
    EXPECT_EQ(registry->FindFileHandler("ftex"), nullptr);
    registry->RegisterFileHandler("ftex", &second);
    EXPECT_EQ(registry->FindFileHandler("ftex"), &second);
}

TEST_F(LoaderTest, PreloadTwiceUnloadTwiceFreesTheLoaderOnce)
{
    TestSupport::MountTestFiles(std::map<std::string, Bytes>{{"a.tobj", WriteFile({}, {})}});
    CU::LoaderRegistry* registry = CU::LoaderRegistry::getInstance();
    const int readsBefore = m_Objects.m_nLoaders;

    registry->Preload("a.tobj");
    registry->Preload("a.tobj");
    EXPECT_EQ(m_Objects.m_nLoaders, readsBefore + 1) << "read once";
    EXPECT_EQ(registry->GetPreloadCount("a.tobj"), 2u);

    registry->Unload("a.tobj");
    EXPECT_TRUE(registry->IsCached("a.tobj"));
    EXPECT_EQ(loadersAlive(), 1);
    registry->Unload("a.tobj");
    EXPECT_FALSE(registry->IsCached("a.tobj"));
    EXPECT_EQ(loadersAlive(), 0);

    registry->Unload("a.tobj"); // uncached: nothing
    registry->Preload("");
    registry->Unload("");
    EXPECT_EQ(loadersAlive(), 0);
}

TEST_F(LoaderTest, CachedLoaderAndCallersReferencesAreCountedApart)
{
    TestSupport::MountTestFiles(std::map<std::string, Bytes>{{"a.tobj", WriteFile({}, {})}});
    CU::LoaderRegistry* registry = CU::LoaderRegistry::getInstance();
    registry->Preload("a.tobj");

    TestLoader* first = Loaded("a.tobj");
    TestLoader* second = Loaded("a.tobj");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second) << "a cached file gives its cached loader";
    EXPECT_EQ(first->GetRefCount(), 3u);
    second->Release();
    EXPECT_EQ(first->GetRefCount(), 2u);

    // The last Unload ends the entry while a caller still holds the loader.
    registry->Unload("a.tobj");
    EXPECT_FALSE(registry->IsCached("a.tobj"));
    EXPECT_EQ(loadersAlive(), 1);
    EXPECT_EQ(first->GetRefCount(), 1u);
    first->Release();
    EXPECT_EQ(loadersAlive(), 0);

    // A fresh Preload reads the file again instead of finding a dead entry.
    registry->Preload("a.tobj");
    EXPECT_TRUE(registry->IsCached("a.tobj"));
    registry->Unload("a.tobj");
}

TEST_F(LoaderTest, SetBindMergesPerObject)
{
    TestLoader* loader = new TestLoader();
    loader->setBind(5, 0, 1);
    loader->setBind(5, 2, 0);
    loader->setBind(CU::IObjectLoader::NO_OBJECT, 0, 1);
    loader->setBind(6, CU::IObjectLoader::NO_OBJECT, 1);
    ASSERT_EQ(loader->getBinds().size(), 1u);
    EXPECT_EQ(loader->getBinds()[0].m_nObjectId, 5u);
    EXPECT_EQ(loader->getBinds()[0].m_nParentId, 2u);
    EXPECT_EQ(loader->getBinds()[0].m_nKind, 0u);

    loader->appendBind(5, 3, 1); // stored binds are kept as they are
    EXPECT_EQ(loader->getBinds().size(), 2u);
    loader->Release();
}

TEST_F(LoaderTest, RecordQueries)
{
    TestLoader* loader = new TestLoader();
    ASSERT_NE(loader->addRecord(3, "Test.Sprite", nullptr), nullptr);
    ASSERT_NE(loader->addRecord(0, "Test.Entity", nullptr), nullptr);
    ASSERT_NE(loader->addRecord(1, "Test.Sprite", nullptr), nullptr);
    ASSERT_NE(loader->addRecord(4, "Test.Entity", nullptr), nullptr);
    EXPECT_EQ(loader->addRecord(1, "Test.Entity", new CU::IValueSet()), nullptr) << "the first record of an id stays";
    EXPECT_EQ(loader->findRecord(1)->m_ClassName, "Test.Sprite");
    loader->appendBind(3, 0, 1);
    loader->appendBind(1, 0, 0);
    loader->appendBind(4, 0, 1);
    loader->appendBind(9, 0, 1); // no record: skipped

    std::vector<CU::Component::CreateData*> out(1, nullptr);
    loader->findRecordsByClass("Test.Sprite", out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->m_nObjectId, 1u);
    EXPECT_EQ(out[1]->m_nObjectId, 3u);
    loader->getChildRecords(0, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->m_nObjectId, 3u);
    EXPECT_EQ(out[1]->m_nObjectId, 4u);
    loader->getComponentRecords(0, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->m_nObjectId, 1u);
    loader->getComponentRecords(7, out);
    EXPECT_TRUE(out.empty());

    CU::Component::CreateData* record = loader->findRecord(4);
    const u8 extra[3] = {1, 2, 3};
    record->setExtraBytes(extra, 3);
    EXPECT_EQ(record->m_nExtraSize, 3u);
    EXPECT_EQ(record->m_pExtraBytes[2], 3);

    // A taken record leaves the map (its binds stay) and can be filed again under another id.
    EXPECT_EQ(loader->takeRecord(8), nullptr);
    CU::Component::CreateData* const taken = loader->takeRecord(3);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(loader->findRecord(3), nullptr);
    EXPECT_EQ(loader->getBinds().size(), 4u);
    taken->m_nObjectId = 12;
    EXPECT_TRUE(loader->addRecord(taken));
    EXPECT_EQ(loader->findRecord(12), taken);
    loader->Release();
}

TEST_F(LoaderTest, BindsAssembleATreeWithItsValues)
{
    const Bytes file = WriteFile(
        {
            {0, "Test.Entity", ValueSetWriter()},
            {2, "Test.Widget", ValueSetWriter().String("Label", "child").U32("Layer", 2)},
            {1, "Test.Sprite", ValueSetWriter()},
            {3, "Game.Unregistered", ValueSetWriter().Bool("Visible", true)},
            {4, "Test.Widget", ValueSetWriter().Floats("Position", 13, {1, 2, 3})},
        },
        {{1, 0, 0}, {2, 0, 1}, {3, 0, 1}, {4, 2, 1}, {3, 4, 1}, {4, 0, 7}});
    TestSupport::MountTestFiles(std::map<std::string, Bytes>{{"tree.tobj", file}});

    TestLoader* loader = Loaded("tree.tobj");
    ASSERT_NE(loader, nullptr);
    for (int pass = 0; pass < 2; ++pass) { // a loaded file instantiates many times
        CU::Component* root = loader->createInstance();
        Entity* entity = dynamic_cast<Entity*>(root);
        ASSERT_NE(entity, nullptr);
        ASSERT_EQ(entity->getComponents().size(), 1u);
        EXPECT_TRUE(entity->getComponents()[0]->isClass("Test.Sprite"));
        ASSERT_EQ(entity->getChildren().size(), 1u) << "the unregistered object is skipped";
        Widget* child = dynamic_cast<Widget*>(entity->getChildren()[0]);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->m_Label, "child");
        EXPECT_EQ(child->m_nLayer, 2u);
        ASSERT_EQ(child->getChildren().size(), 1u);
        Widget* grandChild = dynamic_cast<Widget*>(child->getChildren()[0]);
        ASSERT_NE(grandChild, nullptr);
        EXPECT_EQ(grandChild->m_Position, Math::Vector3(1, 2, 3));
        EXPECT_EQ(loader->findRecord(3)->m_pObject, nullptr);
        EXPECT_EQ(loader->findRecord(3)->m_pClass, nullptr);
        EXPECT_EQ(loader->findRecord(1)->m_pClass, CU::ComponentService::getInstance()->FindClass("Test.Sprite"));
        root->Release();
    }
    loader->Release();
}

TEST_F(LoaderTest, BindsThatLoopOrRepeatAreSkipped)
{
    TestLoader* loader = new TestLoader();
    loader->setFileName("loop.tobj");
    for (u32 id = 0; id < 5; ++id)
        loader->addRecord(id, "Test.Entity", nullptr);
    loader->appendBind(1, 0, 1);
    loader->appendBind(2, 1, 1);
    loader->appendBind(0, 2, 1); // 0 would become its own ancestor
    loader->appendBind(3, 3, 0); // self-bind
    loader->appendBind(2, 0, 0); // 2 is bound already (its one reference went to 1)
    loader->appendBind(3, 1, 0);
    loader->appendBind(1, 3, 0); // 1 is 3's owner: a loop through the owner link
    loader->appendBind(4, 0, 0);
    loader->m_nSpecialId = 4;    // the loader attaches 4 itself

    TestSupport::LogCapture log;
    CU::Component* root = loader->createInstance();
    EXPECT_TRUE(log.has("IObjectLoader::createObjects [loop.tobj] skips bind of object [0] to [2], it would become its own ancestor."));
    EXPECT_TRUE(log.has("IObjectLoader::createObjects [loop.tobj] skips bind of object [3] to [3], it would become its own ancestor."));
    EXPECT_TRUE(log.has("IObjectLoader::createObjects [loop.tobj] skips bind of object [2] to [0], the object is bound already."));
    EXPECT_TRUE(log.has("IObjectLoader::createObjects [loop.tobj] skips bind of object [1] to [3], the object is bound already."));

    Entity* entity = dynamic_cast<Entity*>(root);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->getParent(), nullptr);
    EXPECT_TRUE(entity->getComponents().empty());
    CU::Component* four = loader->findRecord(4)->m_pObject;
    EXPECT_EQ(four->getOwner(), nullptr) << "bindSpecial took it";
    four->Release();
    root->initialize(); // a loop would never end here
    root->Release();
    loader->Release();
}

TEST_F(LoaderTest, DefaultLoaderAndHandlerDoNothing)
{
    class Plain : public CU::IObjectLoader
    {
    public:
        Plain() : CU::IObjectLoader("plain") {}
        bool read(Vfs::DataStream&) override { return true; }
    };
    Plain* loader = new Plain();
    EXPECT_EQ(loader->getInfo(), nullptr);
    EXPECT_EQ(loader->createInstance(), nullptr);
    loader->buildInstance(nullptr);
    loader->setLoadParam(7);
    loader->Release();

    CU::IFileHandler handler;
    EXPECT_EQ(handler.getOpenMode(), 4u);
    EXPECT_EQ(handler.createLoader(), nullptr);
    TestSupport::MountTestFiles(std::map<std::string, std::string>{{"a.none", "x"}});
    EXPECT_EQ(handler.load("a.none"), nullptr);
    EXPECT_FALSE(Vfs::FileSystem::getInstance()->IsStreamOpen("a.none"));
}
