// The game's music as the build made it, loose in the bundle folder where the
// music player opens it, through the real audio device on OpenAL's null back
// end: every file the game names decodes through the player's MP3 decoder for
// at least 2 s, starts and ends in silence (its loop does not click) and
// becomes the player's current music; and the shipped intro's first event
// makes the player current with "catch.mp3", which then plays.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/UI/core_FuiWindow.h"
#include "GameFixtures.h"
#include "LibAux/Audio/oal_ALAudioBGM.h"
#include "LibAux/Audio/oal_ALAudioDevice.h"
#include "LibAux/Audio/oal_AudioSession.h"
#include "LibAux/Audio/oal_Mpg123Decoder.h"
#include "ShippedContent.h"
#include "TestSupport/DirectorFixtures.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Vozurur/Game/voz_WindowKeys.h"
#include "Vozurur/Services/voz_SoundMgr.h"

namespace {

// Every music file the game plays: the title, the intro, the town and stage
// select, the stages' three, the bosses', a boss beaten and the ending.
const char* const MUSIC[] = {"theme.mp3",    "catch.mp3",    "palace.mp3", "vozurur1.mp3", "vozurur2.mp3",
                             "vozurur3.mp3", "boss.mp3",     "finalboss.mp3", "save.mp3",  "end.mp3"};

// Loudest sample a file may start or end on: the encoder rings a little around
// the first note's rise, far below a step one would hear as a click at the loop.
const int EDGE_LEVEL = 32767 / 32;
const double SHORTEST_SECONDS = 2.0;

class ShippedMusic : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameFixtures::MountShippedArchives());
        ASSERT_NO_FATAL_FAILURE(LinkMusic());
        m_Handlers.AddEngineHandlers();
        ImageLib::RegisterStandardCodecs();
        OAL::AudioSession* const session = OAL::AudioSession::getInstance();
        m_nSavedCategory = session->GetCategory();
        m_bSavedActive = session->IsActive();
        m_pDevice = OAL::ALAudioDevice::getInstance();
        ASSERT_EQ(0u, m_pDevice->Initialize(Vfs::FileSystem::getInstance(), nullptr));
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_pAudioDevice = m_pDevice;
        m_pRoot.reset(new TestSupport::EngineRoot(desc));
        ASSERT_TRUE(m_pRoot->IsReady());
    }
    void TearDown() override
    {
        if (m_pDevice)
            m_pDevice->GetBGM()->Stop();
        m_pRoot.reset();
        if (m_pDevice)
            m_pDevice->Close();
        OAL::AudioSession* const session = OAL::AudioSession::getInstance();
        session->SetCategory(m_nSavedCategory);
        session->SetActive(m_bSavedActive);
        Vfs::FileSystem::getInstance()->UnmountAll();
    }

    // The music the build made, in the test's bundle folder as in the program's.
    static void LinkMusic()
    {
        const std::string bundle = TestSupport::BundleFolder();
        DIR* const folder = opendir(ENGINE_CONTENT_DIR);
        ASSERT_NE(nullptr, folder);
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".mp3") != 0)
                continue;
            const std::string link = bundle + "/" + name;
            unlink(link.c_str());
            ASSERT_EQ(0, symlink((std::string(ENGINE_CONTENT_DIR) + "/" + name).c_str(), link.c_str())) << name;
        }
        closedir(folder);
    }

    OAL::ALAudioBGM* Music() const { return static_cast<OAL::ALAudioBGM*>(m_pDevice->GetBGM()); }

    // Waits (the audio thread steps the music) until the condition holds, at most the seconds.
    template <class F> static bool WaitFor(F done, double fSeconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(fSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    TestSupport::ScopedFileHandlers m_Handlers;
    OAL::ALAudioDevice* m_pDevice = nullptr;
    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
    OAL::AudioSession::Category m_nSavedCategory = OAL::AudioSession::Category();
    bool m_bSavedActive = false;
};

TEST_F(ShippedMusic, EveryFileDecodesForTwoSecondsOrMoreFromSilenceToSilenceAndBecomesTheMusic)
{
    for (const char* name : MUSIC) {
        SCOPED_TRACE(name);
        OAL::Mpg123Decoder decoder;
        ASSERT_TRUE(decoder.Open(Utils::String((TestSupport::BundleFolder() + "/" + name).c_str())));
        ASSERT_EQ(1u, decoder.GetChannels());
        std::vector<int16_t> pcm;
        std::vector<u8> chunk(8192);
        while (const u32 bytes = decoder.Read(chunk.data(), u32(chunk.size())))
            pcm.insert(pcm.end(), reinterpret_cast<const int16_t*>(chunk.data()),
                       reinterpret_cast<const int16_t*>(chunk.data() + bytes));
        EXPECT_GE(double(pcm.size()), SHORTEST_SECONDS * decoder.GetRate());
        EXPECT_EQ(i64(pcm.size()), decoder.GetLength()) << "the length the encoder recorded, nothing padded";
        ASSERT_FALSE(pcm.empty());
        EXPECT_LE(std::abs(pcm.front()), EDGE_LEVEL);
        EXPECT_LE(std::abs(pcm.back()), EDGE_LEVEL);
        int peak = 0;
        for (const int16_t sample : pcm)
            peak = std::max(peak, std::abs(int(sample)));
        EXPECT_GT(peak, 32767 / 8) << "a tune, not silence";

        EXPECT_EQ(0u, Music()->Play(Utils::String(name)));
        EXPECT_EQ(name, std::string(Music()->GetCurrentFile().c_str()));
        EXPECT_TRUE(Music()->HasFilePlayer());
        EXPECT_NEAR(double(pcm.size()) / decoder.GetRate(), Music()->GetDuration(), 1e-6);
    }
}

TEST_F(ShippedMusic, TheIntrosFirstEventPlaysCatch)
{
    GameFixtures::SettingsScope settings;
    Vozurur::SoundMgr* const sound = Vozurur::SoundMgr::getInstance();
    const bool bSavedMusic = sound->m_bMusicOn;
    sound->m_bMusicOn = true;
    const Vozurur::WindowKey* const keys = Vozurur::GetWindowKeys();
    for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i)
        if (std::string(keys[i].key) == "main~start")
            Core::FuiWindow::RegisterDelegate(Utils::String(keys[i].key), keys[i].factory);
    {
        TestSupport::CurrentSceneScope title("main");
        ASSERT_NE(nullptr, title.GetScene());
        ASSERT_NO_FATAL_FAILURE(GameFixtures::MountShippedArchives()); // the scope leaves nothing mounted
        ASSERT_EQ(0u, Core::GameProjectFile::getInstance()->Load(Utils::String("vozurur.proj")));
        title.GetScene()->PushWindow(Utils::String("start"));
        ASSERT_NE(nullptr, title.GetScene()->FindWindow(Utils::String("start")));

        // The intro's sequence runs until its event track asks for the music.
        Core::Root* const root = Core::Root::getInstance();
        root->fFrameTime = 1.0f / 60.0f;
        for (int i = 0; i < 30 && Music()->GetPendingFile() != "catch.mp3" && Music()->GetCurrentFile() != "catch.mp3";
             ++i) {
            Core::CutScene::UpdateRunningSequences();
            Core::AnimationMgr::getInstance()->Update(root->fFrameTime);
            Core::HandlersMgr::getInstance()->Dispatch();
        }
        EXPECT_TRUE(WaitFor([&] { return Music()->GetCurrentFile() == "catch.mp3"; }, 5.0))
            << "the cross-fade switched to it";
        EXPECT_TRUE(Music()->HasFilePlayer());
        EXPECT_TRUE(WaitFor([&] { return Music()->GetCurrentTime() > 0.1; }, 5.0)) << "and it plays";
        Core::GameProjectFile::getInstance()->Clear();
    }
    Core::HandlersMgr::getInstance()->Dispatch();
    Core::FuiWindow::RegisterDelegate(Utils::String("main~start"), nullptr);
    sound->m_bMusicOn = bSavedMusic;
}

} // namespace
