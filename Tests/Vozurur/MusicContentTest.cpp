// The game's music as the build made it, loose in the bundle folder where the
// music player opens it, through the real audio device on OpenAL's null back
// end: every file the game names decodes through the player's MP3 decoder for
// at least 2 s, starts and ends in silence (its loop does not click) and
// becomes the player's current music; and the shipped intro's first event
// makes the player current with "catch.mp3", which then plays.
#include <gtest/gtest.h>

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
        std::vector<std::string> files;
        ASSERT_NO_FATAL_FAILURE(GameFixtures::ShippedFiles(".mp3", files));
        for (const std::string& file : files) {
            const std::string link = TestSupport::BundleFolder() + file.substr(file.rfind('/'));
            unlink(link.c_str());
            ASSERT_EQ(0, symlink(file.c_str(), link.c_str())) << file;
        }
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

// The title scene of the shipped project with the intro's controller, music on.
class ShippedIntro : public ShippedMusic
{
protected:
    void SetUp() override
    {
        ShippedMusic::SetUp();
        if (HasFatalFailure())
            return;
        Vozurur::SoundMgr* const sound = Vozurur::SoundMgr::getInstance();
        m_bSavedMusic = sound->m_bMusicOn;
        sound->m_bMusicOn = true;
        const Vozurur::WindowKey* const keys = Vozurur::GetWindowKeys();
        for (u32 i = 0; i < Vozurur::WINDOW_KEY_COUNT; ++i)
            if (std::string(keys[i].key) == INTRO_KEY)
                Core::FuiWindow::RegisterDelegate(Utils::String(INTRO_KEY), keys[i].factory);
        m_pTitle.reset(new TestSupport::CurrentSceneScope("main"));
        ASSERT_NE(nullptr, m_pTitle->GetScene());
        ASSERT_NO_FATAL_FAILURE(GameFixtures::MountShippedArchives()); // the scope leaves nothing mounted
        ASSERT_EQ(0u, Core::GameProjectFile::getInstance()->Load(Utils::String("vozurur.proj")));
    }
    void TearDown() override
    {
        m_pTitle.reset();
        Core::HandlersMgr::getInstance()->Dispatch();
        Core::GameProjectFile::getInstance()->Clear();
        Core::FuiWindow::RegisterDelegate(Utils::String(INTRO_KEY), nullptr);
        Vozurur::SoundMgr::getInstance()->m_bMusicOn = m_bSavedMusic;
        ShippedMusic::TearDown();
    }

    static constexpr const char* INTRO_KEY = "main~start";
    GameFixtures::SettingsScope m_Settings;
    std::unique_ptr<TestSupport::CurrentSceneScope> m_pTitle;
    bool m_bSavedMusic = true;
};

TEST_F(ShippedIntro, TheIntrosFirstEventPlaysCatch)
{
    Core::CScene* const title = m_pTitle->GetScene();
    title->PushWindow(Utils::String("start"));
    ASSERT_NE(nullptr, title->FindWindow(Utils::String("start")));

    // The intro's sequence runs until its event track asks for the music.
    OAL::ALAudioBGM* const music = Music();
    const auto Asked = [music] {
        return music->GetCurrentFile() == "catch.mp3" ||
               (music->GetFadeState() != OAL::ALAudioBGM::FADE_IDLE && music->GetPendingFile() == "catch.mp3");
    };
    Core::Root* const root = Core::Root::getInstance();
    root->fFrameTime = 1.0f / 60.0f;
    for (int i = 0; i < 30 && !Asked(); ++i) {
        Core::CutScene::UpdateRunningSequences();
        Core::AnimationMgr::getInstance()->Update(root->fFrameTime);
        Core::HandlersMgr::getInstance()->Dispatch();
    }
    ASSERT_TRUE(Asked()) << "the intro's first event";
    EXPECT_TRUE(WaitFor([&] { return music->GetCurrentFile() == "catch.mp3"; }, 5.0)) << "the cross-fade switched to it";
    EXPECT_TRUE(music->HasFilePlayer());
    EXPECT_TRUE(WaitFor([&] { return music->GetCurrentTime() > 0.1; }, 5.0)) << "and it plays";
}

} // namespace
