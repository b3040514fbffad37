// The game's placeholder effects as the build packed them, through the real
// audio device on OpenAL's null back end: the sound manager preloads each, so
// each plays at once.
#include <gtest/gtest.h>

#include "Engine/Audio/ad_AudioPool.h"
#include "GameFixtures.h"
#include "LibAux/Audio/oal_ALAudioDevice.h"
#include "LibAux/Audio/oal_AudioSession.h"
#include "TestSupport/EngineRoot.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Vozurur/Services/voz_SoundMgr.h"

namespace {

TEST(SoundContent, TheShippedEffectsArePreloadedAndPlay)
{
    Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
    fileSystem->UnmountAll();
    ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + "/sound.lpk"))));
    OAL::AudioSession* const session = OAL::AudioSession::getInstance();
    const OAL::AudioSession::Category savedCategory = session->GetCategory();
    const bool bSavedActive = session->IsActive();
    OAL::ALAudioDevice* const device = OAL::ALAudioDevice::getInstance();
    ASSERT_EQ(0u, device->Initialize(fileSystem, nullptr));
    {
        GameFixtures::SettingsScope settings;
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_bRenderDevice = false;
        desc.m_pAudioDevice = device;
        TestSupport::EngineRoot root(desc);

        Vozurur::SoundMgr sound;
        for (const char* name : {"die", "bt-start", "hp", "hero-jump", "heroin", "herolvup", "get-more", "intoroom", "bt",
                                 "item-hit", "get", "get-item3", "get-item4", "get-item1", "sword2", "sword1"})
            EXPECT_EQ(device->GetPool()->Play(Utils::String("sound/") + name + ".ogg", 1.0f, 1.0f), 0u) << name;
        device->GetPool()->Clear();
    }
    device->Close();
    session->SetCategory(savedCategory);
    session->SetActive(bSavedActive);
    fileSystem->UnmountAll();
}

} // namespace
