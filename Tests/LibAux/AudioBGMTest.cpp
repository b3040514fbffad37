// The background music player over recording music players: files found in
// the bundle folder, Play and Resume, loop counts, the cross-fade stepped by
// hand as the audio thread steps it, suspend and resume, the picked song and
// the music-library picker. Most tests drive a music player of their own; the
// device's is used where the device reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AudioDeviceFixture.h"
#include "LibAux/Audio/oal_ALAudioBGM.h"
#include "LibAux/Audio/oal_ALAudioDevice.h"
#include "LibAux/Audio/oal_MusicLibraryPicker.h"
#include "RecordingMusicPlayer.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolders.h"

namespace {

using AudioTest::MusicJournal;
using OAL::ALAudioBGM;
typedef std::vector<std::string> Lines;

void WriteMusic(const std::string& name, double seconds)
{
    TestSupport::WriteFile(TestSupport::BundleFolder() + "/" + name, "music " + AudioTest::Number(seconds) + "\n");
}

// The first lines of the journal.
Lines FirstLines(size_t count)
{
    const Lines lines = MusicJournal::Lines();
    return Lines(lines.begin(), lines.begin() + std::ptrdiff_t(std::min(count, lines.size())));
}

// The volumes the journal shows set on the player, in order.
std::vector<double> VolumesOf(const Lines& lines, int player)
{
    const std::string prefix = "#" + std::to_string(player) + " volume ";
    std::vector<double> volumes;
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0)
            volumes.push_back(std::stod(line.substr(prefix.size())));
    return volumes;
}

class AudioBGMTest : public testing::Test
{
protected:
    void SetUp() override
    {
        WriteMusic("theme.mp3", 12.5);
        WriteMusic("palace.mp3", 30.0);
        WriteMusic("save.mp3", 4.0);
        TestSupport::WriteFile(TestSupport::BundleFolder() + "/junk.mp3", std::string("not music"));
    }

    void TearDown() override { OAL::ALAudioDevice::getInstance()->SetMasterVolume(1.0f); }

    // A step of the audio thread's fade: returns what it did.
    Lines Step()
    {
        m_Music.UpdateFade();
        return MusicJournal::Take();
    }

    AudioTest::ScopedRecordingMusic m_Recording; // before the music player, which it outlives
    ALAudioBGM m_Music;
};

TEST_F(AudioBGMTest, AFreshMusicPlayerIsIdle)
{
    EXPECT_EQ(-1.0f, m_Music.GetFadeLength());
    EXPECT_EQ(0.0f, m_Music.GetFadePosition());
    EXPECT_EQ(ALAudioBGM::FADE_IDLE, m_Music.GetFadeState());
    EXPECT_EQ(1.0f, m_Music.GetVolume());
    EXPECT_TRUE(m_Music.GetLoop());
    EXPECT_EQ(0.0, m_Music.GetDuration());
    EXPECT_EQ(0.0, m_Music.GetCurrentTime());
    EXPECT_EQ("", m_Music.GetCurrentFile());
    EXPECT_EQ(0.01f, ALAudioBGM::FADE_STEP);
    EXPECT_TRUE(Step().empty());
    EXPECT_EQ(0.0f, m_Music.GetFadePosition()); // idle steps do not count
    // Nothing to act on yet.
    EXPECT_EQ(0u, m_Music.Resume());
    EXPECT_EQ(0u, m_Music.Pause());
    EXPECT_EQ(0u, m_Music.Stop());
    m_Music.SetCurrentTime();
    EXPECT_TRUE(MusicJournal::Take().empty());
}

TEST_F(AudioBGMTest, PlayPreparesTheFileAndResumeStartsIt)
{
    ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
    EXPECT_EQ((Lines{"#1 open theme.mp3", "#1 prepare", "#1 volume 1", "#1 loops 1000", "#1 volume 1"}),
              MusicJournal::Take());
    EXPECT_EQ("theme.mp3", m_Music.GetCurrentFile());
    EXPECT_EQ(12.5, m_Music.GetDuration());
    EXPECT_EQ(0u, m_Music.Resume());
    EXPECT_EQ(Lines{"#1 play"}, MusicJournal::Take());

    // The current file again: only its volume is applied again.
    OAL::ALAudioDevice::getInstance()->SetMasterVolume(0.5f);
    MusicJournal::Take();
    EXPECT_EQ(31u, m_Music.Play(Utils::String("theme.mp3")));
    EXPECT_EQ(Lines{"#1 volume 0.5"}, MusicJournal::Take());
    m_Music.SetVolume(0.7f);
    EXPECT_EQ(Lines{"#1 volume 0.35"}, MusicJournal::Take());
    EXPECT_EQ(0.7f, m_Music.GetVolume());

    m_Music.SetCurrentTime();
    EXPECT_EQ(Lines{"#1 time 0"}, MusicJournal::Take());
}

TEST_F(AudioBGMTest, AVolumeSetWithoutAFileIsNotKept)
{
    m_Music.SetVolume(0.3f);
    EXPECT_EQ(1.0f, m_Music.GetVolume());
    ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
    EXPECT_EQ(1.0, VolumesOf(MusicJournal::Take(), 1).back());
}

TEST_F(AudioBGMTest, LoopCountsAre1000ForALoopingFileAndOtherwise0)
{
    m_Music.SetLoop(false);
    ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
    EXPECT_EQ("#1 loops 0", MusicJournal::Take()[3]);
    m_Music.SetLoop(true);
    EXPECT_EQ(Lines{"#1 loops 1000"}, MusicJournal::Take());
    m_Music.SetLoop(false);
    EXPECT_EQ(Lines{"#1 loops 0"}, MusicJournal::Take());
    EXPECT_FALSE(m_Music.GetLoop());
}

TEST_F(AudioBGMTest, StopForgetsTheFileButKeepsItsDuration)
{
    ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
    m_Music.Resume();
    MusicJournal::Take();
    EXPECT_EQ(0u, m_Music.Stop());
    EXPECT_EQ(Lines{"#1 stop"}, MusicJournal::Take());
    EXPECT_EQ("", m_Music.GetCurrentFile());
    EXPECT_EQ(12.5, m_Music.GetDuration());
    EXPECT_TRUE(m_Music.HasFilePlayer());
    // The same file again is loaded anew.
    ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
    EXPECT_EQ((Lines{"#1 stop", "#1 delete", "#2 open theme.mp3"}), FirstLines(3));
}

TEST_F(AudioBGMTest, AFileMissingFromTheBundleFolderStopsTheMusicAndLeavesNoneCurrent)
{
    ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
    MusicJournal::Take();
    TestSupport::LogCapture log;
    EXPECT_EQ(0u, m_Music.Play(Utils::String("gone.mp3")));
    EXPECT_EQ((Lines{"#1 stop", "#1 delete"}), MusicJournal::Take());
    EXPECT_EQ("", m_Music.GetCurrentFile());
    EXPECT_FALSE(m_Music.HasFilePlayer());
    EXPECT_EQ(12.5, m_Music.GetDuration());
    EXPECT_TRUE(log.lines().empty());
}

// An undecodable file used to become current with Play answering 0, and asking
// for it again answered 31 without another try.
TEST_F(AudioBGMTest, AFileThatDoesNotDecodeLeavesNoneCurrentAndIsTriedAgain)
{
    ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
    MusicJournal::Take();
    TestSupport::LogCapture log;
    EXPECT_EQ(31u, m_Music.Play(Utils::String("junk.mp3")));
    EXPECT_EQ((Lines{"#1 stop", "#1 delete", "#2 open junk.mp3", "#2 delete"}), MusicJournal::Take());
    EXPECT_EQ("", m_Music.GetCurrentFile());
    EXPECT_TRUE(log.has("ALAudioBGM: music file [junk.mp3] cannot be decoded."));
    EXPECT_EQ(31u, m_Music.Play(Utils::String("junk.mp3")));
    EXPECT_EQ((Lines{"#3 open junk.mp3", "#3 delete"}), MusicJournal::Take());
    EXPECT_EQ(12.5, m_Music.GetDuration());
}

TEST_F(AudioBGMTest, NamesThatLeaveTheBundleFolderAreRefused)
{
    TestSupport::WriteFile(TestSupport::BundleFolder() + "/../outside.mp3", std::string("music 1\n"));
    for (const char* name : {"../outside.mp3", "sub/../../outside.mp3", "/etc/hostname"}) {
        SCOPED_TRACE(name);
        TestSupport::LogCapture log;
        EXPECT_EQ(0u, m_Music.Play(Utils::String(name)));
        EXPECT_FALSE(m_Music.HasFilePlayer());
        EXPECT_TRUE(log.contains("it leaves the bundle folder"));
    }
    TestSupport::RemoveTree(TestSupport::BundleFolder() + "/../outside.mp3");
    // A sub-folder of the bundle is fine.
    WriteMusic("music/deep.mp3", 2.0);
    EXPECT_EQ(0u, m_Music.Play(Utils::String("music/deep.mp3")));
    EXPECT_TRUE(m_Music.HasFilePlayer());
}

// ---- the cross-fade ---------------------------------------------------------------

struct FadeStep
{
    int from, to; // steps, counted from 1
    i32 state;    // after each of them
};

// Length 0.3 in steps of 0.01 (float32 sums): the old music falls over 15
// steps, the switch comes on step 16, the new music rises until step 30 and
// step 31 ends the fade.
TEST_F(AudioBGMTest, ACrossFadeOf03SwitchesOnStep16AndEndsOnStep31)
{
    OAL::ALAudioDevice::getInstance()->SetMasterVolume(0.5f);
    ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
    m_Music.Resume();
    MusicJournal::Take();
    ASSERT_EQ(0u, m_Music.CrossFade(Utils::String("palace.mp3"), 0.3f));
    EXPECT_TRUE(MusicJournal::Take().empty()); // the steps do the rest
    EXPECT_EQ(ALAudioBGM::FADE_OUT, m_Music.GetFadeState());
    EXPECT_EQ(0.3f, m_Music.GetFadeLength());
    EXPECT_EQ("palace.mp3", m_Music.GetPendingFile());

    const FadeStep table[] = {{1, 15, ALAudioBGM::FADE_OUT}, {16, 30, ALAudioBGM::FADE_IN}, {31, 33, ALAudioBGM::FADE_IDLE}};
    float position = 0.0f;
    for (const FadeStep& row : table) {
        for (int step = row.from; step <= row.to; ++step) {
            SCOPED_TRACE(step);
            const Lines lines = Step();
            if (step <= 31)
                position += 0.01f;
            EXPECT_EQ(row.state, m_Music.GetFadeState());
            if (step <= 15) {
                ASSERT_EQ(1u, lines.size());
                EXPECT_NEAR(0.5 * (1.0 - 2.0 * position / 0.3), VolumesOf(lines, 1)[0], 1e-5);
            } else if (step == 16) {
                EXPECT_EQ((Lines{"#1 stop", "#1 delete", "#2 open palace.mp3", "#2 prepare", "#2 volume 1",
                                 "#2 loops 1000", "#2 volume 0.5", "#2 play"}),
                          Lines(lines.begin(), lines.end() - 1));
                EXPECT_NEAR(0.5 * 2.0 * (position - 0.15) / 0.3, VolumesOf(lines, 2).back(), 1e-5);
                EXPECT_EQ("palace.mp3", m_Music.GetCurrentFile());
            } else if (step <= 30) {
                ASSERT_EQ(1u, lines.size());
                EXPECT_NEAR(std::min(0.5, 0.5 * 2.0 * (position - 0.15) / 0.3), VolumesOf(lines, 2)[0], 1e-5);
            } else {
                EXPECT_TRUE(lines.empty()); // the end sets no volume
            }
        }
    }
    EXPECT_EQ(0.0f, m_Music.GetFadeLength());
}

TEST_F(AudioBGMTest, ACrossFadeDuringAFadeSwitchesAtOnceAtTheFullLevel)
{
    for (int stepsBefore : {3, 20}) { // while falling, while rising
        SCOPED_TRACE(stepsBefore);
        ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
        ASSERT_EQ(0u, m_Music.CrossFade(Utils::String("palace.mp3"), 0.3f));
        for (int i = 0; i < stepsBefore; ++i)
            Step();
        MusicJournal::Clear();
        ASSERT_EQ(0u, m_Music.CrossFade(Utils::String("save.mp3"), 0.3f));
        const Lines lines = MusicJournal::Take();
        EXPECT_EQ("#1 open save.mp3", lines[2]);
        EXPECT_EQ("#1 volume 1", lines[lines.size() - 2]);
        EXPECT_EQ("#1 play", lines.back());
        EXPECT_EQ(ALAudioBGM::FADE_IDLE, m_Music.GetFadeState());
        EXPECT_EQ(0.0f, m_Music.GetFadeLength());
        EXPECT_EQ(0.0f, m_Music.GetFadePosition());
        EXPECT_EQ("save.mp3", m_Music.GetCurrentFile());
        EXPECT_TRUE(Step().empty()); // palace.mp3 is forgotten
        EXPECT_EQ(0u, m_Music.Stop());
    }
}

TEST_F(AudioBGMTest, ACrossFadeToTheCurrentFileWhileIdleDoesNothing)
{
    ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
    MusicJournal::Take();
    EXPECT_EQ(0u, m_Music.CrossFade(Utils::String("theme.mp3"), 0.3f));
    EXPECT_TRUE(MusicJournal::Take().empty()); // paused, it stays paused
    EXPECT_EQ(ALAudioBGM::FADE_IDLE, m_Music.GetFadeState());
    EXPECT_EQ(-1.0f, m_Music.GetFadeLength());
}

// A fade no step would ever advance used to keep its switch waiting (state 1)
// until the next CrossFade.
TEST_F(AudioBGMTest, ACrossFadeThatCannotBeSteppedSwitchesAtOnce)
{
    const float lengths[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    const char* const files[] = {"palace.mp3", "save.mp3"};
    int turn = 0;
    for (float length : lengths) {
        SCOPED_TRACE(length);
        const char* const file = files[turn++ % 2];
        ASSERT_EQ(0u, m_Music.CrossFade(Utils::String(file), length));
        EXPECT_EQ(file, m_Music.GetCurrentFile());
        EXPECT_EQ(ALAudioBGM::FADE_IDLE, m_Music.GetFadeState());
        EXPECT_EQ("play", MusicJournal::Take().back().substr(3));
    }
}

TEST_F(AudioBGMTest, StopAndPauseDuringTheFallDoNotCancelTheSwitch)
{
    ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
    ASSERT_EQ(0u, m_Music.CrossFade(Utils::String("palace.mp3"), 0.3f));
    Step();
    EXPECT_EQ(0u, m_Music.Stop());
    EXPECT_EQ(0u, m_Music.Pause());
    for (int i = 0; i < 15; ++i)
        Step();
    EXPECT_EQ(ALAudioBGM::FADE_IN, m_Music.GetFadeState());
    EXPECT_EQ("palace.mp3", m_Music.GetCurrentFile());
}

TEST_F(AudioBGMTest, PlayDuringTheFallLoadsAFileTheSwitchThenReplaces)
{
    ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
    ASSERT_EQ(0u, m_Music.CrossFade(Utils::String("palace.mp3"), 0.3f));
    for (int i = 0; i < 5; ++i)
        Step();
    MusicJournal::Take();
    ASSERT_EQ(0u, m_Music.Play(Utils::String("save.mp3")));
    const Lines loaded = MusicJournal::Take();
    EXPECT_EQ("#2 open save.mp3", loaded[2]);
    EXPECT_EQ(Lines{}, Lines()); // not started: no play among them
    for (const std::string& line : loaded)
        EXPECT_NE("#2 play", line);
    EXPECT_EQ(1u, VolumesOf(Step(), 2).size()); // the fall goes on with it
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ("palace.mp3", m_Music.GetCurrentFile());
}

// ---- suspend, resume and the picked song --------------------------------------------------

TEST_F(AudioBGMTest, SuspendAndResumeContinueMusicThatWasPlayingOnly)
{
    ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
    m_Music.Resume();
    MusicJournal::Take();
    m_Music.OnSuspend();
    EXPECT_EQ(Lines{"#1 pause"}, MusicJournal::Take());
    m_Music.OnResume();
    EXPECT_EQ(Lines{"#1 play"}, MusicJournal::Take());

    m_Music.Pause();
    MusicJournal::Take();
    m_Music.OnSuspend();
    m_Music.OnResume();
    EXPECT_EQ(Lines{"#1 pause"}, MusicJournal::Take()); // paused before: stays paused
}

TEST_F(AudioBGMTest, APickedSongReplacesTheFileMusicAndKeepsItsOwnVolume)
{
    ASSERT_EQ(0u, m_Music.Play(Utils::String("theme.mp3")));
    OAL::MusicFilePlayer* const picked = AudioTest::RecordingMusicPlayer::Create();
    MusicJournal::Take();
    m_Music.AttachPickedPlayer(picked);
    EXPECT_EQ((Lines{"#1 stop", "#1 delete"}), MusicJournal::Take());
    EXPECT_TRUE(m_Music.HasPickedPlayer());
    EXPECT_FALSE(m_Music.HasFilePlayer());
    EXPECT_EQ("", m_Music.GetCurrentFile());
    EXPECT_EQ(12.5, m_Music.GetDuration());

    m_Music.Resume();
    m_Music.Pause();
    m_Music.Stop();
    m_Music.SetVolume(0.2f);
    OAL::ALAudioDevice::getInstance()->SetMasterVolume(0.5f);
    EXPECT_EQ((Lines{"#2 play", "#2 pause", "#2 pause"}), MusicJournal::Take());
    m_Music.Resume();
    m_Music.OnSuspend();
    m_Music.OnResume();
    EXPECT_EQ((Lines{"#2 play", "#2 pause", "#2 play"}), MusicJournal::Take());

    // A file played later lets the song go at once.
    ASSERT_EQ(0u, m_Music.Play(Utils::String("save.mp3")));
    EXPECT_EQ((Lines{"#2 pause", "#2 delete", "#3 open save.mp3"}), FirstLines(3));
    EXPECT_FALSE(m_Music.HasPickedPlayer());
}

TEST_F(AudioBGMTest, ACrossFadeLetsAPickedSongGoAtItsSwitch)
{
    m_Music.AttachPickedPlayer(AudioTest::RecordingMusicPlayer::Create());
    ASSERT_EQ(0u, m_Music.CrossFade(Utils::String("palace.mp3"), 0.3f));
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(Step().empty()); // the song is not faded
    EXPECT_TRUE(m_Music.HasPickedPlayer());
    const Lines lines = Step();
    EXPECT_EQ("#1 pause", lines[0]);
    EXPECT_EQ("#1 delete", lines[1]);
    EXPECT_FALSE(m_Music.HasPickedPlayer());
}

// ---- through the device --------------------------------------------------------------------

class DeviceMusicTest : public AudioTest::AudioDeviceTest
{
protected:
    void SetUp() override
    {
        AudioDeviceTest::SetUp();
        WriteMusic("theme.mp3", 12.5);
        WriteMusic("song.mp3", 200.0);
        OAL::MusicLibraryPicker::getInstance()->HandInFile(Utils::String());
    }

    void TearDown() override
    {
        Music()->ReleasePlayers();
        OAL::MusicLibraryPicker::getInstance()->HandInFile(Utils::String());
        AudioDeviceTest::TearDown();
    }

    static ALAudioBGM* Music() { return static_cast<ALAudioBGM*>(Device()->GetBGM()); }

    AudioTest::ScopedRecordingMusic m_Recording;
};

TEST_F(DeviceMusicTest, TheMasterVolumeReachesTheMusic)
{
    ASSERT_EQ(0u, Music()->Play(Utils::String("theme.mp3")));
    MusicJournal::Take();
    Device()->SetMasterVolume(0.25f);
    EXPECT_EQ(Lines{"#1 volume 0.25"}, MusicJournal::Take());
}

TEST_F(DeviceMusicTest, CloseLetsGoOfTheMusicPlayers)
{
    ASSERT_EQ(0u, Initialize());
    ASSERT_EQ(0u, Music()->Play(Utils::String("theme.mp3")));
    Music()->Resume();
    MusicJournal::Take();
    EXPECT_EQ(0u, Device()->Close());
    EXPECT_EQ((Lines{"#1 stop", "#1 delete"}), MusicJournal::Take());
    EXPECT_EQ("", Music()->GetCurrentFile());
    EXPECT_EQ(12.5, Music()->GetDuration());
}

TEST_F(DeviceMusicTest, ThePickerCancelsUnlessASongIsHandedIn)
{
    OAL::MusicLibraryPicker* const picker = OAL::MusicLibraryPicker::getInstance();
    ASSERT_EQ(0u, Music()->Play(Utils::String("theme.mp3")));
    MusicJournal::Take();
    const u32 shown = picker->GetPresentCount();
    EXPECT_EQ(31u, Music()->PickFromLibrary());
    EXPECT_EQ(shown + 1, picker->GetPresentCount());
    EXPECT_EQ("Select any song from the list", picker->GetPrompt());
    EXPECT_FALSE(picker->IsPresented()); // dismissed
    EXPECT_TRUE(MusicJournal::Take().empty()); // the music goes on as it was
    EXPECT_EQ("theme.mp3", Music()->GetCurrentFile());

    picker->HandInFile(Utils::String(TestSupport::BundleFolder() + "/song.mp3"));
    EXPECT_EQ(31u, Music()->PickFromLibrary());
    EXPECT_EQ((Lines{"#2 open song.mp3", "#2 loops -1", "#2 play", "#1 stop", "#1 delete"}), MusicJournal::Take());
    EXPECT_TRUE(Music()->HasPickedPlayer());
    EXPECT_EQ("", Music()->GetCurrentFile());
    EXPECT_FALSE(picker->IsPresented());

    // A file that does not play is left alone, and so is the song playing.
    TestSupport::WriteFile(TestSupport::BundleFolder() + "/noise.mp3", std::string("noise"));
    picker->HandInFile(Utils::String(TestSupport::BundleFolder() + "/noise.mp3"));
    TestSupport::LogCapture log;
    EXPECT_EQ(31u, Music()->PickFromLibrary());
    EXPECT_EQ((Lines{"#3 open noise.mp3", "#3 delete"}), MusicJournal::Take());
    EXPECT_TRUE(log.contains("the picked song"));
    EXPECT_TRUE(Music()->HasPickedPlayer());
}

} // namespace
