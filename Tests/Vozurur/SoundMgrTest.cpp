// The sound manager: the effects it preloads, the two switches and their
// saved keys, the music cross-fades, and a game without an audio device.
#include <gtest/gtest.h>

#include <memory>

#include "GameFixtures.h"
#include "RecordingAudio.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/StubAudioDevice.h"
#include "Vozurur/Services/voz_SoundMgr.h"

namespace {

using GameFixtures::RecordingAudioDevice;

class SoundMgrTest : public ::testing::Test
{
protected:
    // The root with the recording device, or with none.
    void StartRoot(bool bWithAudio)
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_bRenderDevice = false;
        desc.m_pAudioDevice = bWithAudio ? &m_Device : nullptr;
        m_pRoot.reset(new TestSupport::EngineRoot(desc));
    }
    void TearDown() override { m_pRoot.reset(); }

    RecordingAudioDevice m_Device;
    GameFixtures::SettingsScope m_Settings;
    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
};

TEST_F(SoundMgrTest, AFreshInstallPreloadsTheEffectsWithBothSwitchesOn)
{
    StartRoot(true);
    m_Device.m_Pool.m_bEnabled = false;
    Vozurur::SoundMgr sound;
    EXPECT_TRUE(sound.m_bMusicOn);
    EXPECT_TRUE(sound.m_bSoundOn);
    EXPECT_TRUE(m_Device.m_Pool.m_bEnabled) << "the pool follows \"soundenable\"";
    EXPECT_TRUE(sound.m_strStageMusic.empty());
    EXPECT_EQ(m_Device.m_Pool.m_Preloaded,
              (std::vector<std::string>{"sound/die.ogg", "sound/bt-start.ogg", "sound/hp.ogg", "sound/hero-jump.ogg",
                                        "sound/heroin.ogg", "sound/herolvup.ogg", "sound/get-more.ogg",
                                        "sound/intoroom.ogg", "sound/bt.ogg", "sound/item-hit.ogg", "sound/get.ogg",
                                        "sound/get-item3.ogg", "sound/get-item4.ogg", "sound/get-item1.ogg",
                                        "sound/sword2.ogg", "sound/sword1.ogg"}));
    EXPECT_TRUE(m_Device.m_Music.m_Fades.empty()) << "the windows start the music, not the manager";

    sound.playSound("sound/get.ogg");
    sound.playSound("sound/sword1.ogg", 0.5f, 1.5f);
    EXPECT_EQ(m_Device.m_Pool.m_Played, (std::vector<std::string>{"sound/get.ogg", "sound/sword1.ogg"}));
    EXPECT_EQ(m_Device.m_Pool.m_fLastVolume, 0.5f);
    EXPECT_EQ(m_Device.m_Pool.m_fLastPitch, 1.5f);
}

TEST_F(SoundMgrTest, SavedSwitchesAreReadBack)
{
    StartRoot(true);
    m_Settings->SetBool("soundenable", false);
    m_Settings->SetBool("music", false);
    Vozurur::SoundMgr sound;
    EXPECT_FALSE(sound.m_bSoundOn);
    EXPECT_FALSE(sound.m_bMusicOn);
    EXPECT_FALSE(m_Device.m_Pool.m_bEnabled);
    sound.playSound("sound/get.ogg");
    EXPECT_TRUE(m_Device.m_Pool.m_Played.empty());
    sound.playMusic("theme.mp3");
    EXPECT_TRUE(m_Device.m_Music.m_Fades.empty()) << "music is off";
}

TEST_F(SoundMgrTest, MusicSwitchFadesOutAndBackToTheStageMusicAndSaves)
{
    StartRoot(true);
    Vozurur::SoundMgr sound;
    sound.m_strStageMusic = "boss.mp3";
    sound.playMusic(sound.m_strStageMusic);

    sound.setMusicOn(false, sound.m_strStageMusic);
    EXPECT_FALSE(sound.m_bMusicOn);
    EXPECT_FALSE(m_Settings.Reload()->GetBool("music", true)) << "saved";
    sound.playMusic("palace.mp3");

    sound.setMusicOn(true, sound.m_strStageMusic);
    EXPECT_TRUE(sound.m_bMusicOn);
    EXPECT_TRUE(m_Settings.Reload()->GetBool("music", false));
    EXPECT_EQ(m_Device.m_Music.m_Fades, (std::vector<std::string>{"boss.mp3@0.3", "@0.3", "boss.mp3@0.3"}));
}

TEST_F(SoundMgrTest, SoundSwitchSetsThePoolAndSaves)
{
    StartRoot(true);
    Vozurur::SoundMgr sound;
    sound.setSoundOn(false);
    EXPECT_FALSE(sound.m_bSoundOn);
    EXPECT_FALSE(m_Device.m_Pool.m_bEnabled);
    EXPECT_FALSE(m_Settings.Reload()->GetBool("soundenable", true));
    sound.playSound("sound/bt.ogg");
    EXPECT_TRUE(m_Device.m_Pool.m_Played.empty());

    sound.setSoundOn(true);
    EXPECT_TRUE(m_Device.m_Pool.m_bEnabled);
    EXPECT_TRUE(m_Settings.Reload()->GetBool("soundenable", false));
    sound.playSound("sound/bt.ogg");
    EXPECT_EQ(m_Device.m_Pool.m_Played, (std::vector<std::string>{"sound/bt.ogg"}));
}

TEST_F(SoundMgrTest, WithoutAnAudioDeviceSoundsAndMusicAreSkipped)
{
    StartRoot(false);
    Vozurur::SoundMgr sound;
    EXPECT_TRUE(sound.m_bSoundOn);
    EXPECT_TRUE(sound.m_bMusicOn);
    sound.playSound("sound/get.ogg");
    sound.playMusic("theme.mp3");
    sound.setMusicOn(false, "theme.mp3");
    sound.setSoundOn(false);
    EXPECT_FALSE(sound.m_bMusicOn);
    EXPECT_FALSE(sound.m_bSoundOn);
    EXPECT_FALSE(m_Settings.Reload()->GetBool("music", true)) << "the switches are still saved";
    EXPECT_TRUE(m_Device.m_Pool.m_Preloaded.empty());
}

} // namespace
