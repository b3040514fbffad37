#pragma once
// The audio device singleton for one test: initialised on the null back end
// and put back as found (closed, master volume and Doppler values 1, the
// audio session's category and activity restored) when the test ends.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "LibAux/Audio/oal_ALAudioDevice.h"
#include "LibAux/Audio/oal_AudioSession.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace AudioTest {

// How many threads of this process carry the name.
inline int CountThreadsNamed(const std::string& name)
{
    int count = 0;
    DIR* const tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string line;
        if (std::getline(comm, line) && line == name)
            ++count;
    }
    closedir(tasks);
    return count;
}

// The audio threads still listed after a short grace: a joined thread may take
// a moment to leave the list the kernel shows.
inline int AudioThreadsAfterClose()
{
    int count = 0;
    for (int i = 0; i < 50; ++i) {
        count = CountThreadsNamed(OAL::ALAudioDevice::THREAD_NAME);
        if (count == 0)
            break;
        usleep(2000);
    }
    return count;
}

// Sets an environment variable for the scope, then puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value) : m_Name(name)
    {
        const char* old = getenv(name);
        m_bHadValue = old != nullptr;
        if (old)
            m_OldValue = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_bHadValue)
            setenv(m_Name.c_str(), m_OldValue.c_str(), 1);
        else
            unsetenv(m_Name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_Name;
    std::string m_OldValue;
    bool m_bHadValue = false;
};

class AudioDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OAL::AudioSession* const session = OAL::AudioSession::getInstance();
        m_SavedCategory = session->GetCategory();
        m_bSavedActive = session->IsActive();
    }

    void TearDown() override
    {
        Device()->Close();
        Device()->SetMasterVolume(1.0f);
        Device()->SetDopplerFactor(1.0f);
        Device()->SetDopplerVelocity(1.0f);
        OAL::AudioSession* const session = OAL::AudioSession::getInstance();
        session->SetCategory(m_SavedCategory);
        session->SetActive(m_bSavedActive);
    }

    static OAL::ALAudioDevice* Device() { return OAL::ALAudioDevice::getInstance(); }

    static u32 Initialize() { return Device()->Initialize(Vfs::FileSystem::getInstance(), nullptr); }

private:
    OAL::AudioSession::Category m_SavedCategory = OAL::AudioSession::CATEGORY_NONE;
    bool m_bSavedActive = false;
};

} // namespace AudioTest
