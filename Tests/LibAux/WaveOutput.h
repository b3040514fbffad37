#pragma once
// Runs a piece of a test in a child process whose OpenAL output is OpenAL
// Soft's wave writer, and reads back the file it wrote. OpenAL Soft picks its
// back end once per process, hence the child (a gtest death test in the style
// that starts the program anew: the child runs the test's body again up to
// the death test, finding the parent's folder in the environment).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AudioDeviceFixture.h"
#include "AudioTestFiles.h"
#include "TestSupport/TempFolders.h"

namespace AudioTest {

// The child's verdict: exit code 0, or 1 with the reason on standard error.
[[noreturn]] inline void ExitWith(bool ok, const std::string& reason)
{
    if (!ok)
        fprintf(stderr, "%s\n", reason.c_str());
    fflush(stderr);
    std::_Exit(ok ? 0 : 1);
}

struct WaveOutput
{
    unsigned channels = 0, rate = 0, bits = 0, tag = 0;
    std::vector<float> samples; // interleaved
};

// The float samples of the wave writer's file (IEEE float, plain or extensible).
inline WaveOutput ReadWaveOutput(const Bytes& file)
{
    WaveOutput out;
    size_t offset = 12;
    while (offset + 8 <= file.size()) {
        const std::string id(file.begin() + offset, file.begin() + offset + 4);
        const size_t size = TestSupport::GetU32(file, offset + 4);
        const size_t body = offset + 8;
        if (body + size > file.size())
            break;
        if (id == "fmt ") {
            out.tag = file[body] | (file[body + 1] << 8);
            out.channels = file[body + 2] | (file[body + 3] << 8);
            out.rate = TestSupport::GetU32(file, body + 4);
            out.bits = file[body + 14] | (file[body + 15] << 8);
        } else if (id == "data" && out.bits == 32) {
            out.samples.resize(size / 4);
            memcpy(out.samples.data(), file.data() + body, out.samples.size() * 4);
        }
        offset = body + size + (size & 1);
    }
    return out;
}

class WaveWriterRun
{
public:
    WaveWriterRun()
    {
        const char* const parentFolder = getenv(FOLDER_VARIABLE);
        m_Folder = parentFolder ? parentFolder : TestSupport::MakeTempFolder("wave");
        TestSupport::WriteFile(m_Folder + "/alsoft.conf", "[general]\ndrivers = wave\n\n[wave]\nfile = " + Output() + "\n");
    }
    ~WaveWriterRun() { TestSupport::RemoveTree(m_Folder); }
    WaveWriterRun(const WaveWriterRun&) = delete;
    WaveWriterRun& operator=(const WaveWriterRun&) = delete;

    // Shared with the child: files written here before Run are there for it.
    const std::string& Folder() const { return m_Folder; }
    std::string Output() const { return m_Folder + "/mix.wav"; }

    // The child runs body, which ends with ExitWith; the device's Close finishes the file.
    void Run(void (*body)(const std::string& folder))
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ScopedEnv shared(FOLDER_VARIABLE, m_Folder);
        ScopedEnv drivers("ALSOFT_DRIVERS", "wave");
        ScopedEnv conf("ALSOFT_CONF", m_Folder + "/alsoft.conf");
        EXPECT_EXIT(body(m_Folder), testing::ExitedWithCode(0), "");
    }

    WaveOutput Read() const
    {
        return TestSupport::FileExists(Output()) ? ReadWaveOutput(TestSupport::ReadFile(Output())) : WaveOutput();
    }

private:
    static constexpr const char* FOLDER_VARIABLE = "AUDIO_TEST_WAVE_FOLDER";

    std::string m_Folder;
};

} // namespace AudioTest
