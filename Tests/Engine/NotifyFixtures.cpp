#include "NotifyFixtures.h"

#include "SceneFixtures.h"

namespace NotifyFixtures {

int FakeParticles::s_nAlive = 0;
int FakeParticles::s_nCreated = 0;

FakeSkeleton::~FakeSkeleton()
{
    for (auto& entry : m_Tags)
        Utils::SafeRelease(entry.second.entity);
    for (auto& entry : m_Attachments)
        Utils::SafeRelease(entry.second);
}

bool FakeSkeleton::addTag(const Utils::String& boneName, const Utils::String& tagName)
{
    if (m_Tags.count(tagName) || !hasBone(boneName))
        return false;
    m_Tags[tagName].bone = boneName;
    return true;
}

void FakeSkeleton::removeTag(const Utils::String& tagName)
{
    const auto it = m_Tags.find(tagName);
    if (it == m_Tags.end())
        return;
    Utils::SafeRelease(it->second.entity);
    m_Tags.erase(it);
}

bool FakeSkeleton::renameTag(const Utils::String& oldName, const Utils::String& newName)
{
    if (oldName == newName || !m_Tags.count(oldName) || m_Tags.count(newName))
        return false;
    m_Tags[newName] = m_Tags[oldName];
    m_Tags.erase(oldName);
    return true;
}

Core::Entity* FakeSkeleton::getTagEntity(const Utils::String& tagName) const
{
    const auto it = m_Tags.find(tagName);
    return it != m_Tags.end() ? it->second.entity : nullptr;
}

void FakeSkeleton::setTagEntity(const Utils::String& tagName, Core::Entity* entity)
{
    const auto it = m_Tags.find(tagName);
    if (it == m_Tags.end()) {
        Utils::SafeRelease(entity);
        return;
    }
    Utils::SafeRelease(it->second.entity);
    it->second.entity = entity;
}

u32 FakeSkeleton::getTagLayer(const Utils::String& tagName) const
{
    const auto it = m_Tags.find(tagName);
    return it != m_Tags.end() ? it->second.layer : NO_LAYER;
}

void FakeSkeleton::setTagLayer(const Utils::String& tagName, u32 nLayer)
{
    const auto it = m_Tags.find(tagName);
    if (it != m_Tags.end())
        it->second.layer = nLayer;
}

Utils::String FakeSkeleton::getTagBoneName(const Utils::String& tagName) const
{
    const auto it = m_Tags.find(tagName);
    return it != m_Tags.end() ? it->second.bone : Utils::String();
}

Core::Entity* FakeSkeleton::getAttachment(const Utils::String& boneName, u32 nIndex) const
{
    const auto it = m_Attachments.find(boneName);
    return nIndex == 0 && it != m_Attachments.end() ? it->second : nullptr;
}

void FakeSkeleton::setAttachment(const Utils::String& boneName, u32 nIndex, Core::Entity* entity)
{
    if (nIndex != 0 || !hasBone(boneName)) {
        Utils::SafeRelease(entity);
        return;
    }
    Core::Entity*& slot = m_Attachments[boneName];
    Utils::SafeRelease(slot);
    slot = entity;
}

void FakeSkeleton::detachAttachment(const Utils::String& boneName, u32 nIndex)
{
    if (nIndex == 0)
        m_Attachments.erase(boneName);
}

namespace {

class FactoryLoader : public CU::IObjectLoader
{
public:
    explicit FactoryLoader(std::function<CU::Component*()> factory)
        : CU::IObjectLoader("test"), m_Factory(std::move(factory))
    {
    }
    bool read(Vfs::DataStream&) override { return true; }
    CU::Component* createInstance() override
    {
        CU::Component* instance = m_Factory();
        instance->onLoadedFrom(this);
        return instance;
    }

private:
    std::function<CU::Component*()> m_Factory;
};

class FactoryHandler : public CU::IFileHandler
{
public:
    explicit FactoryHandler(std::function<CU::Component*()> factory) : m_Factory(std::move(factory)) {}
    CU::IObjectLoader* load(const Utils::String& fileName) override
    {
        if (fileName.compare(0, 7, "missing") == 0)
            return nullptr;
        CU::IObjectLoader* loader = new FactoryLoader(m_Factory);
        loader->setFileName(fileName);
        return loader;
    }

private:
    std::function<CU::Component*()> m_Factory;
};

class PlainObject : public CU::Object
{
};

} // namespace

TestFileHandlers::TestFileHandlers()
{
    static FactoryHandler s_Particles([] { return new FakeParticles(); });
    static FactoryHandler s_Attachments([] { return new SceneFixtures::TestEntity(); });
    static FactoryHandler s_Objects([] { return new PlainObject(); });
    m_Handlers.Add("kfpar", &s_Particles).Add("kfatt", &s_Attachments).Add("kfobj", &s_Objects);
}

} // namespace NotifyFixtures
