#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "Tier0/Resource/base_ResourceManager.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace {

const u32 kGeometry = 2;
const u32 kAnimData = 3;

// Counts what the tests look at: loads, deletions.
struct Counters
{
    int loads = 0;
    int deleted = 0;
};

class TestResource : public Base::Resource
{
public:
    TestResource(const Utils::String& name, ResourceDesc* desc, u32 mode, Counters* counters)
        : Resource(name, desc, mode), m_pCounters(counters)
    {
    }

    // A file holding "bad" fails to load.
    u32 Load(Vfs::DataStream* stream, u64 param) override
    {
        ++m_pCounters->loads;
        m_nParam = param;
        m_Text.assign(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
        SetLoadDone(true);
        SetLoadState(m_Text == "bad" ? Base::RESOURCE_LOAD_FAILED : Base::RESOURCE_LOADED);
        return m_Text == "bad" ? RESULT_FAIL : RESULT_OK;
    }
    void Unload() override { m_Text.clear(); }
    u64 GetLoadParam() const override { return m_nParam; }

    std::string m_Text;

private:
    ~TestResource() override { ++m_pCounters->deleted; }

    Counters* m_pCounters;
    u64 m_nParam = 0;
};

class TestDesc : public Base::Resource::ResourceDesc
{
public:
    TestDesc(u32 typeId, const char* typeName, Counters* counters, bool makesNothing = false)
        : ResourceDesc(typeId, typeName), m_pCounters(counters), m_bMakesNothing(makesNothing)
    {
    }
    Base::Resource* Create(const Utils::String& name, u32 mode) override
    {
        return m_bMakesNothing ? nullptr : new TestResource(name, this, mode, m_pCounters);
    }

private:
    Counters* m_pCounters;
    bool m_bMakesNothing;
};

struct RecordingDelegate : Base::BaseResourceManager::Delegate
{
    void OnResourceCreated(Base::Resource* resource) override { events.push_back("created " + resource->GetName()); }
    void OnResourceLeaving(Base::Resource* resource) override { events.push_back("leaving " + resource->GetName()); }
    std::vector<std::string> events;
};

class ResourceManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::MountTestFiles(std::map<std::string, std::string>{
            {"mesh/a.geo", "alpha"}, {"mesh/b.geo", "beta"}, {"mesh/bad.geo", "bad"}});
        m_Manager.Initialize(Vfs::FileSystem::getInstance());
        m_Manager.RegisterResourceDesc(new TestDesc(kGeometry, "Geometry", &m_Counters));
        m_Manager.SetDelegate(&m_Delegate);
    }

    void TearDown() override
    {
        m_Manager.Shutdown();
        Vfs::FileSystem::getInstance()->UnmountAll();
    }

    TestResource* Load(const char* name, u32 mode, u32 type = kGeometry)
    {
        return static_cast<TestResource*>(m_Manager.LoadResource(name, type, 77, mode));
    }

    Counters m_Counters;
    RecordingDelegate m_Delegate;
    Base::BaseResourceManager m_Manager;
};

std::string CaptureShutdown(Base::BaseResourceManager& manager)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(manager.Shutdown(), 0u);
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST_F(ResourceManagerTest, SharedLoadsShareOneObjectUntilTheLastRelease)
{
    TestResource* first = Load("mesh/a.geo", Base::RESOURCE_SHARED);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Text, "alpha");
    EXPECT_EQ(first->GetLoadParam(), 77u);
    EXPECT_EQ(first->GetName(), "mesh/a.geo");
    EXPECT_EQ(first->GetSharingMode(), u32(Base::RESOURCE_SHARED));
    EXPECT_EQ(first->GetOwner(), &m_Manager);
    EXPECT_EQ(first->GetResourceDesc()->GetTypeId(), kGeometry);
    EXPECT_FALSE(Vfs::FileSystem::getInstance()->IsStreamOpen("mesh/a.geo")) << "the stream is closed after the load";

    TestResource* second = Load("mesh/a.geo", Base::RESOURCE_SHARED);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->GetRefCount(), 2u);
    EXPECT_EQ(m_Counters.loads, 1) << "the file is read once";

    first->Release();
    EXPECT_EQ(m_Counters.deleted, 0);
    second->Release();
    EXPECT_EQ(m_Counters.deleted, 1);

    TestResource* third = Load("mesh/a.geo", Base::RESOURCE_SHARED);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(m_Counters.loads, 2) << "released, so read again";
    third->Release();
    EXPECT_EQ(m_Delegate.events, (std::vector<std::string>{"created mesh/a.geo", "leaving mesh/a.geo",
                                                           "created mesh/a.geo", "leaving mesh/a.geo"}));
}

TEST_F(ResourceManagerTest, ExclusiveLoadsReadTheFileEachTime)
{
    TestResource* first = Load("mesh/b.geo", Base::RESOURCE_EXCLUSIVE);
    TestResource* second = Load("mesh/b.geo", Base::RESOURCE_EXCLUSIVE);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(m_Counters.loads, 2);
    EXPECT_EQ(second->GetSharingMode(), u32(Base::RESOURCE_EXCLUSIVE));
    first->Release();
    second->Release();
    EXPECT_EQ(m_Counters.deleted, 2);
}

TEST_F(ResourceManagerTest, AResourceRaisedAndReleasedBackStaysFiled)
{
    TestResource* resource = Load("mesh/a.geo", Base::RESOURCE_SHARED);
    resource->AddRef();
    resource->Release();
    EXPECT_EQ(resource->GetRefCount(), 1u);
    EXPECT_EQ(Load("mesh/a.geo", Base::RESOURCE_SHARED), resource);
    EXPECT_EQ(m_Counters.loads, 1);
    resource->Release();
    resource->Release();
    EXPECT_EQ(m_Counters.deleted, 1);
}

TEST_F(ResourceManagerTest, CreateResourceMakesAnUnnamedExclusiveResource)
{
    Base::Resource* resource = m_Manager.CreateResource(kGeometry);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->GetName(), "");
    EXPECT_EQ(resource->GetSharingMode(), u32(Base::RESOURCE_EXCLUSIVE));
    EXPECT_EQ(resource->GetOwner(), &m_Manager);
    EXPECT_EQ(resource->GetRefCount(), 1u);
    EXPECT_FALSE(resource->IsLoadDone());
    EXPECT_EQ(resource->GetLoadState(), u32(Base::RESOURCE_NOT_LOADED));
    EXPECT_EQ(m_Counters.loads, 0);
    resource->Release();
    EXPECT_EQ(m_Delegate.events, (std::vector<std::string>{"created ", "leaving "}));
    EXPECT_EQ(m_Manager.CreateResource(kAnimData), nullptr);
}

TEST_F(ResourceManagerTest, FailedRequestsGiveNull)
{
    TestSupport::LogCapture log;
    m_Manager.RegisterResourceDesc(new TestDesc(kAnimData, "AnimData", &m_Counters, true));
    EXPECT_EQ(Load("mesh/a.geo", Base::RESOURCE_SHARED, 9), nullptr) << "unknown type";
    EXPECT_EQ(Load("mesh/a.geo", 2), nullptr) << "unknown sharing mode";
    EXPECT_EQ(Load("mesh/a.geo", Base::RESOURCE_SHARED, kAnimData), nullptr) << "the descriptor makes nothing";
    EXPECT_EQ(m_Manager.CreateResource(kAnimData), nullptr);
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(Load("mesh/missing.geo", Base::RESOURCE_SHARED), nullptr);
    EXPECT_TRUE(log.has("Resource file [mesh/missing.geo] does not exist."));
    EXPECT_EQ(m_Counters.deleted, 1) << "the new resource is released";

    EXPECT_EQ(Load("mesh/bad.geo", Base::RESOURCE_SHARED), nullptr);
    EXPECT_EQ(m_Counters.loads, 1);
    EXPECT_EQ(m_Counters.deleted, 2);
    EXPECT_FALSE(Vfs::FileSystem::getInstance()->IsStreamOpen("mesh/bad.geo")) << "the stream is closed";
    EXPECT_TRUE(m_Delegate.events.empty()) << "nothing was filed, so nothing is announced";

    EXPECT_EQ(m_Manager.RegisterResourceDesc(nullptr), 31u);
}

TEST_F(ResourceManagerTest, LookupsFindTheFirstDescriptorOfATypeId)
{
    Counters other;
    EXPECT_EQ(m_Manager.RegisterResourceDesc(new TestDesc(kGeometry, "Second", &other)), 0u);
    Base::Resource* resource = m_Manager.CreateResource(kGeometry);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->GetResourceDesc()->GetTypeName(), "Geometry");
    resource->Release();
    EXPECT_EQ(m_Counters.deleted, 1);
    EXPECT_EQ(other.deleted, 0);
}

TEST_F(ResourceManagerTest, ShutdownReportsEveryResourceLeftAlive)
{
    m_Manager.RegisterResourceDesc(new TestDesc(kAnimData, "AnimData", &m_Counters));
    TestResource* shared = Load("mesh/a.geo", Base::RESOURCE_SHARED);
    Load("mesh/a.geo", Base::RESOURCE_SHARED);
    Base::Resource* created = m_Manager.CreateResource(kGeometry);
    TestResource* anim = Load("mesh/b.geo", Base::RESOURCE_EXCLUSIVE, kAnimData);
    TestResource* released = Load("mesh/b.geo", Base::RESOURCE_SHARED);
    released->Release();

    const std::string report = CaptureShutdown(m_Manager);
    EXPECT_NE(report.find("ResourceManager : Resource Leak! Shared resource (Type : Geometry) mesh/a.geo not "
                          "released. -- refcount: 2\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("ResourceManager : Resource Leak! Exclusive resource (Type : Geometry)   not released.\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("ResourceManager : Resource Leak! Exclusive resource (Type : AnimData)  mesh/b.geo not "
                          "released.\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("Shared resource (Type : Geometry) mesh/b.geo"), std::string::npos);
    EXPECT_EQ(m_Counters.deleted, 1) << "leaked resources stay alive";

    // The manager is gone from their view: a late release only deletes them.
    EXPECT_EQ(shared->GetOwner(), nullptr);
    EXPECT_EQ(shared->GetResourceDesc(), nullptr);
    const size_t events = m_Delegate.events.size();
    shared->Release();
    shared->Release();
    created->Release();
    anim->Release();
    EXPECT_EQ(m_Counters.deleted, 4);
    EXPECT_EQ(m_Delegate.events.size(), events);
    EXPECT_EQ(m_Manager.CreateResource(kGeometry), nullptr) << "the descriptors are gone";
    EXPECT_TRUE(CaptureShutdown(m_Manager).empty());
}

TEST_F(ResourceManagerTest, ResourcesOutliveADestroyedManager)
{
    Base::BaseResourceManager* manager = new Base::BaseResourceManager();
    manager->Initialize(Vfs::FileSystem::getInstance());
    EXPECT_EQ(manager->GetFileSystem(), Vfs::FileSystem::getInstance());
    manager->RegisterResourceDesc(new TestDesc(kGeometry, "Geometry", &m_Counters));
    Base::Resource* resource = manager->LoadResource("mesh/a.geo", kGeometry, 0, Base::RESOURCE_SHARED);
    ASSERT_NE(resource, nullptr);
    delete manager; // without Shutdown
    EXPECT_EQ(resource->GetOwner(), nullptr);
    resource->Release(); // ASan reports any use of the deleted manager
    EXPECT_EQ(m_Counters.deleted, 1);
}
