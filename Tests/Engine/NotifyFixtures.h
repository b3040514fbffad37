#pragma once
// Stand-ins for what animation notifies reach: an audio device whose pool
// records its calls, a 2D skeleton with bones, tags and attachments, a 2D
// particle system, and file handlers that make these from test file names.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Component/cu_FileHandler.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_IParticleSystem2D.h"
#include "Engine/Scene/core_ISkeleton2D.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "TestSupport/StubAudioDevice.h"

namespace NotifyFixtures {

class FakeAudioPool : public Ad::AudioPool
{
public:
    struct PlayCall
    {
        std::string file;
        float volume;
        float pitch;
    };

    u32 Preload(const Utils::String& fileName) override
    {
        m_Preloaded.push_back(fileName);
        return 0;
    }
    void Clear() override {}
    u32 Play(const Utils::String& fileName, float fVolume, float fPitch) override
    {
        m_Plays.push_back({fileName, fVolume, fPitch});
        return 0;
    }
    u32 PlayLoop(const Utils::String&, float, float) override { return 0; }
    void StopLoop(const Utils::String&) override {}

    std::vector<std::string> m_Preloaded;
    std::vector<PlayCall> m_Plays;
};

class FakeAudioDevice : public TestSupport::StubAudioDevice
{
public:
    Ad::AudioPool* GetPool() override { return &m_Pool; }
    FakeAudioPool m_Pool;
};

class FakeParticles : public Core::Entity, public Core::IParticleSystem2D
{
public:
    // Each system gets its own serial number: a freed system's address may be
    // handed to the next one, so identities are compared by serial.
    FakeParticles() : m_nSerial(++s_nCreated) { ++s_nAlive; }
    const Math::AABB& getBoundingBox() override { return m_Box; }
    void start() override { m_Calls.push_back("start"); }
    void stop() override { m_Calls.push_back("stop"); }
    void resetSystem() override { m_Calls.push_back("reset"); }

    std::vector<std::string> m_Calls;
    Math::AABB m_Box;
    const int m_nSerial;
    static int s_nAlive;
    static int s_nCreated;

protected:
    ~FakeParticles() override { --s_nAlive; }
};

// Bones by name; tags and bone attachments hold one reference on their entity.
class FakeSkeleton : public CU::Object, public Core::ISkeleton2D
{
public:
    explicit FakeSkeleton(std::set<std::string> bones) : m_Bones(std::move(bones)) {}

    struct Tag
    {
        Utils::String bone;
        Core::Entity* entity = nullptr;
        u32 layer = 0;
    };

    bool hasBone(const Utils::String& boneName) const override { return m_Bones.count(boneName) != 0; }
    bool addTag(const Utils::String& boneName, const Utils::String& tagName) override;
    void removeTag(const Utils::String& tagName) override;
    bool renameTag(const Utils::String& oldName, const Utils::String& newName) override;
    Core::Entity* getTagEntity(const Utils::String& tagName) const override;
    void setTagEntity(const Utils::String& tagName, Core::Entity* entity) override;
    u32 getTagLayer(const Utils::String& tagName) const override;
    void setTagLayer(const Utils::String& tagName, u32 nLayer) override;
    Utils::String getTagBoneName(const Utils::String& tagName) const override;
    Core::Entity* getAttachment(const Utils::String& boneName, u32 nIndex) const override;
    void setAttachment(const Utils::String& boneName, u32 nIndex, Core::Entity* entity) override;
    void detachAttachment(const Utils::String& boneName, u32 nIndex) override;
    void playAnimation(Core::Animation*, float) override {}

    FakeParticles* tagParticles(const Utils::String& tagName) const
    {
        return dynamic_cast<FakeParticles*>(getTagEntity(tagName));
    }

    std::set<std::string> m_Bones;
    std::map<Utils::String, Tag> m_Tags;
    std::map<Utils::String, Core::Entity*> m_Attachments;

protected:
    ~FakeSkeleton() override;
};

// Files whose extension names what their loader makes: "kfpar" a particle
// system, "kfatt" a test entity, "kfobj" a plain object (no entity). A name
// starting with "missing" cannot be loaded. Registered for the life of the
// object.
class TestFileHandlers
{
public:
    TestFileHandlers();

private:
    TestSupport::ScopedFileHandlers m_Handlers;
};

} // namespace NotifyFixtures
