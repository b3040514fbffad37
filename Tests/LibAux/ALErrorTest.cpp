// OAL::CheckALError: one message per pending OpenAL error, named after the
// error and the caller's step, and a bounded answer without a context.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LibAux/Audio/oal_ALError.h"
#include "LoopbackContext.h"
#include "TestSupport/LogCapture.h"

namespace {

struct ErrorCase
{
    const char* message;
    std::function<void()> provoke;
};

TEST(CheckALError, NamesTheErrorAndTheStep)
{
    AudioTest::LoopbackContext loopback(22050);
    ASSERT_TRUE(loopback.IsReady());
    ALuint buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    alGenSources(1, &source);
    const short silence[4] = {};
    alBufferData(buffer, AL_FORMAT_MONO16, silence, sizeof(silence), 22050);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    ASSERT_EQ(AL_NO_ERROR, alGetError());

    const ErrorCase cases[] = {
        {"ALAudio: AL_INVALID_NAME in step", [] {
             ALint size = 0;
             alGetBufferi(0xDEAD, AL_SIZE, &size);
         }},
        {"ALAudio: AL_INVALID_ENUM in step", [&] {
             ALint value = 0;
             alGetSourcei(source, 0x7777, &value);
         }},
        {"ALAudio: AL_INVALID_VALUE in step", [] { alListenerf(AL_GAIN, -1.0f); }},
        {"ALAudio: AL_INVALID_OPERATION in step", [&] { alDeleteBuffers(1, &buffer); }}, // still attached
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.message);
        TestSupport::LogCapture log;
        c.provoke();
        EXPECT_TRUE(OAL::CheckALError(Utils::String("step"), true));
        EXPECT_EQ(std::vector<std::string>{c.message}, log.lines());
        EXPECT_FALSE(OAL::CheckALError(Utils::String("step"), true));
        c.provoke();
        log.clear();
        EXPECT_TRUE(OAL::CheckALError(Utils::String("step"), false));
        EXPECT_TRUE(log.lines().empty());
    }
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
    EXPECT_FALSE(OAL::CheckALError(Utils::String("clean up"), true));
}

// Without a current context OpenAL answers the same error on every call.
TEST(CheckALError, WithoutAContextItAnswersOnce)
{
    ASSERT_EQ(nullptr, alcGetCurrentContext());
    TestSupport::LogCapture log;
    EXPECT_TRUE(OAL::CheckALError(Utils::String("nowhere"), true));
    EXPECT_EQ(std::vector<std::string>{"ALAudio: AL_INVALID_OPERATION in nowhere"}, log.lines());
}

} // namespace
