#pragma once
// A music file player that plays nothing and writes each call into a journal
// shared by every player of its kind, as "#<n> <call>" (n counts the players
// made since the journal was cleared). A file opens when it holds
// "music <seconds>"; anything else does not decode.
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "LibAux/Audio/oal_MusicFilePlayer.h"

namespace AudioTest {

class MusicJournal
{
public:
    static std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        return Entries();
    }
    // The lines written since the last Take.
    static std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        std::vector<std::string> lines;
        lines.swap(Entries());
        return lines;
    }
    static void Clear()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Entries().clear();
        Count() = 0;
    }
    static void Write(int player, const std::string& call)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Entries().push_back("#" + std::to_string(player) + " " + call);
    }
    static int NextPlayer()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        return ++Count();
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& Entries()
    {
        static std::vector<std::string> entries;
        return entries;
    }
    static int& Count()
    {
        static int count = 0;
        return count;
    }
};

// Numbers as the journal writes them: "0.5", "1", "0.0666667".
inline std::string Number(double value)
{
    char text[32];
    snprintf(text, sizeof(text), "%g", value);
    return text;
}

class RecordingMusicPlayer : public OAL::MusicFilePlayer
{
public:
    static OAL::MusicFilePlayer* Create() { return new RecordingMusicPlayer; }

    RecordingMusicPlayer() : m_nId(MusicJournal::NextPlayer()) {}
    ~RecordingMusicPlayer() override { Write("delete"); }

    bool Open(const Utils::String& path) override
    {
        const size_t slash = path.rfind('/');
        Write("open " + path.substr(slash == std::string::npos ? 0 : slash + 1));
        std::ifstream file(path.c_str());
        std::string word;
        return file >> word >> m_fDuration && word == "music";
    }
    void PrepareToPlay() override { Write("prepare"); }
    bool Play() override
    {
        Write("play");
        m_bPlaying = true;
        return true;
    }
    void Pause() override
    {
        Write("pause");
        m_bPlaying = false;
    }
    void Stop() override
    {
        Write("stop");
        m_bPlaying = false;
    }
    bool IsPlaying() override { return m_bPlaying; }
    void SetVolume(float fVolume) override
    {
        Write("volume " + Number(fVolume));
        m_fVolume = fVolume;
    }
    float GetVolume() override { return m_fVolume; }
    void SetNumberOfLoops(i32 nLoops) override
    {
        Write("loops " + std::to_string(nLoops));
        m_nLoops = nLoops;
    }
    i32 GetNumberOfLoops() override { return m_nLoops; }
    double GetDuration() override { return m_fDuration; }
    double GetCurrentTime() override { return m_fTime; }
    void SetCurrentTime(double fSeconds) override
    {
        Write("time " + Number(fSeconds));
        m_fTime = fSeconds;
    }
    void Refill() override {}

private:
    void Write(const std::string& call) const { MusicJournal::Write(m_nId, call); }

    int m_nId;
    bool m_bPlaying = false;
    float m_fVolume = 1.0f;
    i32 m_nLoops = 0;
    double m_fDuration = 0.0;
    double m_fTime = 0.0;
};

// Music players are recording ones for the scope, with a fresh journal.
class ScopedRecordingMusic
{
public:
    ScopedRecordingMusic() : m_Before(OAL::MusicFilePlayer::SetCreator(RecordingMusicPlayer::Create))
    {
        MusicJournal::Clear();
    }
    ~ScopedRecordingMusic() { OAL::MusicFilePlayer::SetCreator(m_Before); }
    ScopedRecordingMusic(const ScopedRecordingMusic&) = delete;
    ScopedRecordingMusic& operator=(const ScopedRecordingMusic&) = delete;

private:
    OAL::MusicFilePlayer::Creator m_Before;
};

} // namespace AudioTest
