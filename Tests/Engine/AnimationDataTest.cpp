// Keyframe tracks and the "ANMF" file: sampling by time, loading through the
// engine resource manager, and refusal of damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Animation/core_Track.h"
#include "TestSupport/AnmfWriter.h"
#include "TestSupport/AssertRecorder.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "Tier0/Resource/base_ResourceManager.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace {

using Core::AnimationData;
using Core::Track;
using TestSupport::AnmfFile;
using TestSupport::AnmfKey3;
using TestSupport::AnmfKey4;
using TestSupport::AnmfTrack;

// An engine resource manager with the "AnimData" type, over the mounted test files.
class AnimationDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Manager.Initialize(Vfs::FileSystem::getInstance());
        m_Manager.RegisterResourceDesc(new Core::AnimationDataDesc());
    }
    void TearDown() override
    {
        m_Manager.Shutdown();
        Vfs::FileSystem::getInstance()->UnmountAll();
    }

    // Loads the bytes straight from a stream into a new data (one reference).
    AnimationData* LoadBytes(const std::vector<unsigned char>& bytes, u32* pResult = nullptr)
    {
        AnimationData* data = Core::NewAnimationData(&m_Manager);
        u8* copy = new u8[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
        Vfs::DataStream* stream = Vfs::DataStream::Create("anim/test.anm", copy, u32(bytes.size()));
        const u32 nResult = data->load(*stream);
        delete stream;
        if (pResult)
            *pResult = nResult;
        return data;
    }

    // The bytes are refused: 31, a logged line holding the message, the state
    // failed and no tracks (none of those read before the damage either).
    void ExpectRefused(const std::vector<unsigned char>& bytes, const std::string& message, const std::string& what)
    {
        TestSupport::LogCapture log;
        u32 nResult = 0;
        AnimationData* data = LoadBytes(bytes, &nResult);
        EXPECT_EQ(nResult, 31u) << what;
        EXPECT_TRUE(log.contains(message)) << what;
        EXPECT_EQ(data->GetLoadState(), u32(Base::RESOURCE_LOAD_FAILED)) << what;
        EXPECT_TRUE(data->IsLoadDone()) << what;
        EXPECT_TRUE(data->getTracks().empty()) << what;
        data->Release();
    }

    Base::BaseResourceManager m_Manager;
};

float Lerp(float a, float b, float f)
{
    return a + (b - a) * f;
}

// Linear interpolation written out for the test: the last key holds from its
// time on, the pair around t otherwise.
AnmfKey3 ExpectedAt(const std::vector<AnmfKey3>& keys, float t)
{
    if (t >= keys.back().time)
        return keys.back();
    size_t i = 0;
    while (keys[i + 1].time < t)
        ++i;
    const AnmfKey3& a = keys[i];
    const AnmfKey3& b = keys[i + 1];
    const float f = (t - a.time) / (b.time - a.time);
    return AnmfKey3{t, Lerp(a.x, b.x, f), Lerp(a.y, b.y, f), Lerp(a.z, b.z, f)};
}

// Keys at ascending random times from 0, values in [-100, 100].
std::vector<AnmfKey3> RandomKeys(std::mt19937& random, size_t nCount)
{
    std::uniform_real_distribution<float> step(0.05f, 0.5f);
    std::uniform_real_distribution<float> value(-100.0f, 100.0f);
    std::vector<AnmfKey3> keys;
    float fTime = 0.0f;
    for (size_t i = 0; i < nCount; ++i) {
        keys.push_back(AnmfKey3{fTime, value(random), value(random), value(random)});
        fTime += step(random);
    }
    return keys;
}

// Turns about z by increasing angles (each step under half a turn, so the
// shortest-path slerp turns the angle linearly).
std::vector<AnmfKey4> TurnKeys(const std::vector<AnmfKey3>& timing, std::vector<float>& angles)
{
    std::vector<AnmfKey4> keys;
    float fAngle = 0.0f;
    for (const AnmfKey3& key : timing) {
        angles.push_back(fAngle);
        keys.push_back(AnmfKey4{key.time, std::cos(fAngle / 2), 0.0f, 0.0f, std::sin(fAngle / 2)});
        fAngle += 0.7f;
    }
    return keys;
}

void ExpectNearKeyValue(const Math::Vector3& actual, const AnmfKey3& expected, float t)
{
    const float fTolerance = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, fTolerance) << "t " << t;
    EXPECT_NEAR(actual.y, expected.y, fTolerance) << "t " << t;
    EXPECT_NEAR(actual.z, expected.z, fTolerance) << "t " << t;
}

TEST_F(AnimationDataTest, RandomKeysSampleToLinearInterpolation)
{
    std::mt19937 random(20240611);
    AnmfFile file;
    std::vector<std::vector<float>> turnAngles;
    for (const char* name : {"root", "arm_l", "arm_r"}) {
        AnmfTrack track;
        track.name = name;
        track.positions = RandomKeys(random, 12);
        track.scales = RandomKeys(random, 7);
        turnAngles.emplace_back();
        track.orientations = TurnKeys(track.positions, turnAngles.back());
        file.tracks.push_back(track);
    }
    TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{{"anim/hero.anm", WriteAnmf(file)}});

    AnimationData* data = Core::LoadAnimationData(&m_Manager, "anim/hero.anm", true);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetLoadState(), u32(Base::RESOURCE_LOADED));
    EXPECT_TRUE(data->IsLoadDone());
    EXPECT_EQ(data->getInfo(1), 3u);
    EXPECT_EQ(data->getInfo(3), 30u);
    ASSERT_EQ(data->getTracks().size(), 3u);

    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (size_t nTrack = 0; nTrack < file.tracks.size(); ++nTrack) {
        const AnmfTrack& written = file.tracks[nTrack];
        const Track* track = data->getTrack(written.name);
        ASSERT_NE(track, nullptr) << written.name;
        // Random times over the range and past its end, plus every key time.
        std::vector<float> times;
        for (int i = 0; i < 40; ++i)
            times.push_back(unit(random) * (written.positions.back().time + 1.0f));
        for (const AnmfKey3& key : written.positions)
            times.push_back(key.time);
        for (const float t : times) {
            Math::Vector3 position;
            ASSERT_TRUE(track->getPositionAt(position, t));
            ExpectNearKeyValue(position, ExpectedAt(written.positions, t), t);

            Math::Vector3 scale;
            ASSERT_TRUE(track->getScaleAt(scale, t));
            ExpectNearKeyValue(scale, ExpectedAt(written.scales, t), t);

            // The angle at t, interpolated like the positions.
            std::vector<AnmfKey3> angleKeys;
            for (size_t k = 0; k < written.positions.size(); ++k)
                angleKeys.push_back(AnmfKey3{written.positions[k].time, turnAngles[nTrack][k], 0.0f, 0.0f});
            const float fAngle = ExpectedAt(angleKeys, t).x;
            Math::Quaternion orientation;
            ASSERT_TRUE(track->getOrientationAt(orientation, t));
            // q and -q are one rotation.
            const float fDot = orientation.w * std::cos(fAngle / 2) + orientation.z * std::sin(fAngle / 2);
            EXPECT_NEAR(std::fabs(fDot), 1.0f, 1e-4f) << "t " << t;
            EXPECT_NEAR(orientation.x, 0.0f, 1e-6f);
        }
    }

    // Shared loading gives the same data again.
    AnimationData* again = Core::LoadAnimationData(&m_Manager, "anim/hero.anm", true);
    EXPECT_EQ(again, data);
    again->Release();
    data->Release();
}

struct SampleCase
{
    const char* what;
    std::vector<Core::SPositionKey> keys;
    float t;
    bool found;
    float x; // expected x when found
};

TEST(TrackTest, SamplingTable)
{
    using Key = Core::SPositionKey;
    auto at = [](float t, float x) { return Key(t, Math::Vector3(x, 0.0f, 0.0f)); };
    const SampleCase cases[] = {
        {"a quarter of the way", {at(0, 0), at(1, 10)}, 0.25f, true, 2.5f},
        {"on the last key", {at(0, 0), at(1, 10)}, 1.0f, true, 10.0f},
        {"after the end the last key holds", {at(0, 0), at(1, 10)}, 5.0f, true, 10.0f},
        {"one key holds everywhere", {at(2, 7)}, -3.0f, true, 7.0f},
        {"two keys extrapolate before the first", {at(1, 10), at(2, 20)}, 0.0f, true, 0.0f},
        {"three keys find no pair before the first", {at(1, 1), at(2, 2), at(3, 3)}, 0.0f, false, 0.0f},
        {"inside a longer run", {at(0, 0), at(1, 10), at(2, 30), at(4, 70), at(8, 0)}, 3.0f, true, 50.0f},
        {"zero-length interval takes the later key", {at(0, 1), at(0, 7), at(1, 9)}, 0.0f, true, 7.0f},
        {"two keys of one time, sampled before them", {at(1, 3), at(1, 8)}, 0.5f, true, 8.0f},
        {"no keys", {}, 0.5f, false, 0.0f},
    };
    for (const SampleCase& c : cases) {
        Track* track = Track::create();
        for (const Key& key : c.keys)
            track->addPositionKey(key);
        Math::Vector3 position(-42.0f, -42.0f, -42.0f);
        EXPECT_EQ(track->getPositionAt(position, c.t), c.found) << c.what;
        if (c.found) {
            EXPECT_FALSE(std::isnan(position.x)) << c.what;
            EXPECT_FLOAT_EQ(position.x, c.x) << c.what;
        } else {
            EXPECT_EQ(position, Math::Vector3(-42.0f, -42.0f, -42.0f)) << c.what << ": output untouched";
        }
        track->Release();
    }
}

TEST(TrackTest, ZeroLengthIntervalsGiveTheLaterKeyForEveryKind)
{
    Track* track = Track::create();
    const Math::Quaternion turned(0.0f, 0.0f, 0.0f, 1.0f);
    track->addOrientationKey(Core::SOrientationKey(0.0f, Math::Quaternion::IDENTITY));
    track->addOrientationKey(Core::SOrientationKey(0.0f, turned));
    track->addOrientationKey(Core::SOrientationKey(1.0f, Math::Quaternion::IDENTITY));
    track->addScaleKey(Core::SScaleKey(0.0f, Math::Vector3(1.0f)));
    track->addScaleKey(Core::SScaleKey(0.0f, Math::Vector3(3.0f)));
    track->addScaleKey(Core::SScaleKey(1.0f, Math::Vector3(5.0f)));

    Math::Quaternion orientation;
    ASSERT_TRUE(track->getOrientationAt(orientation, 0.0f));
    EXPECT_FALSE(std::isnan(orientation.w));
    EXPECT_NEAR(std::fabs(orientation.z), 1.0f, 1e-6f);
    Math::Vector3 scale;
    ASSERT_TRUE(track->getScaleAt(scale, 0.0f));
    EXPECT_EQ(scale, Math::Vector3(3.0f));
    track->Release();
}

// Orientation keys added one at a time sample, bit for bit, as the slerp the
// short way between the two keys around the time: also where the next key
// lies more than half a turn away (flipped) or nearly agrees (the linear
// path), and before the first of two keys.
TEST(TrackTest, OrientationsSampleAsTheSlerpOfTheKeysAroundTheTime)
{
    std::mt19937 random(86);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Track* const track = Track::create();
    std::vector<Core::SOrientationKey> keys;
    for (int k = 0; k < 12; ++k) {
        Math::Quaternion q(unit(random), unit(random), unit(random), unit(random));
        if (k == 5)
            q = keys.back().m_qOrientation * Math::Quaternion(1.0f, 0.001f, 0.0f, 0.0f); // nearly the same
        if (k == 8)
            q = -keys.back().m_qOrientation * Math::Quaternion(0.9f, 0.3f, 0.1f, 0.0f); // across
        q.normalise();
        keys.push_back(Core::SOrientationKey(0.5f * float(k) + 0.1f * unit(random), q));
        track->addOrientationKey(keys.back());
    }
    std::vector<float> times{keys.front().m_fTime - 0.25f};
    for (int i = 0; i < 200; ++i)
        times.push_back(keys.front().m_fTime + (keys.back().m_fTime - keys.front().m_fTime) * (0.5f + 0.5f * unit(random)));
    for (const float t : times) {
        size_t lo = 0;
        while (lo + 2 < keys.size() && keys[lo + 1].m_fTime <= t)
            ++lo;
        const Core::SOrientationKey& a = keys[lo];
        const Core::SOrientationKey& b = keys[lo + 1];
        const Math::Quaternion expected =
            Math::Quaternion::slerp(a.m_qOrientation, b.m_qOrientation, (t - a.m_fTime) / (b.m_fTime - a.m_fTime), true);
        Math::Quaternion sampled;
        if (t < keys.front().m_fTime) {
            // Before the first of many keys no pair is found.
            EXPECT_FALSE(track->getOrientationAt(sampled, t));
            continue;
        }
        ASSERT_TRUE(track->getOrientationAt(sampled, t)) << "t " << t;
        EXPECT_EQ(expected, sampled) << "t " << t << " between keys " << lo << " and " << lo + 1;
    }
    track->Release();

    // Before the first of two keys the pair is the one there is.
    Track* const two = Track::create();
    two->addOrientationKey(keys[3]);
    two->addOrientationKey(keys[4]);
    const float t = keys[3].m_fTime - 0.2f;
    Math::Quaternion sampled;
    ASSERT_TRUE(two->getOrientationAt(sampled, t));
    EXPECT_EQ(Math::Quaternion::slerp(keys[3].m_qOrientation, keys[4].m_qOrientation,
                                      (t - keys[3].m_fTime) / (keys[4].m_fTime - keys[3].m_fTime), true),
              sampled);
    two->Release();
}

TEST_F(AnimationDataTest, ZeroTracksLoadAsAnEmptyMap)
{
    u32 nResult = 31;
    AnimationData* data = LoadBytes(WriteAnmf(AnmfFile()), &nResult);
    EXPECT_EQ(nResult, 0u);
    EXPECT_EQ(data->GetLoadState(), u32(Base::RESOURCE_LOADED));
    EXPECT_TRUE(data->IsLoadDone());
    EXPECT_TRUE(data->getTracks().empty());
    data->Release();
}

TEST_F(AnimationDataTest, WrongMagicOrVersionIsRefusedWithTheMessage)
{
    AnmfFile oldVersion;
    oldVersion.version = 0x00100002;
    AnmfFile wrongMagic;
    wrongMagic.magic = 0x464D4E42;
    AnmfTrack track;
    track.name = "root";
    track.positions = {AnmfKey3{0, 1, 2, 3}};
    oldVersion.tracks = wrongMagic.tracks = {track};

    for (const AnmfFile& file : {oldVersion, wrongMagic})
        ExpectRefused(WriteAnmf(file), "Animation File [anim/test.anm] Has Wrong Version Number.",
                      "magic " + std::to_string(file.magic) + " version " + std::to_string(file.version));

    // Through the manager a refused file gives no resource.
    TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{{"anim/old.anm", WriteAnmf(oldVersion)}});
    TestSupport::LogCapture log;
    EXPECT_EQ(Core::LoadAnimationData(&m_Manager, "anim/old.anm", true), nullptr);
    EXPECT_TRUE(log.has("Animation File [anim/old.anm] Has Wrong Version Number."));
}

TEST_F(AnimationDataTest, CountsTheFileCannotHoldAreRefused)
{
    AnmfTrack good;
    good.name = "root";
    good.positions = {AnmfKey3{0, 1, 2, 3}, AnmfKey3{1, 4, 5, 6}};

    AnmfFile tooManyTracks;
    tooManyTracks.tracks = {good};
    tooManyTracks.trackCount = 0xFFFFFFFF;

    AnmfFile tooManyKeys;
    AnmfTrack hugeKeys = good;
    hugeKeys.orientationCount = 0x40000000; // 20 GB of keys
    tooManyKeys.tracks = {good, hugeKeys};

    AnmfFile oneKeyShort;
    AnmfTrack shortKeys = good;
    shortKeys.positionCount = 3;
    oneKeyShort.tracks = {shortKeys};

    struct Case
    {
        const char* what;
        AnmfFile file;
        const char* message;
    } const cases[] = {
        {"track count", tooManyTracks, "Loading Animation file [anim/test.anm] failed, [4294967295] tracks do not fit in the file."},
        {"key count", tooManyKeys, "Loading Animation file [anim/test.anm] failed, the keys of track [root] run past the end of the file."},
        {"one key short", oneKeyShort, "Loading Animation file [anim/test.anm] failed, the keys of track [root] run past the end of the file."},
    };
    for (const Case& c : cases)
        ExpectRefused(WriteAnmf(c.file), c.message, c.what);
}

// A key that is not a finite number would carry NaN into every node the track drives.
TEST_F(AnimationDataTest, KeysThatAreNotFiniteNumbersAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    AnmfTrack good;
    good.name = "root";
    good.positions = {AnmfKey3{0, 1, 2, 3}, AnmfKey3{1, 4, 5, 6}};
    good.orientations = {AnmfKey4{0, 1, 0, 0, 0}};
    good.scales = {AnmfKey3{0, 1, 1, 1}};

    struct Case
    {
        const char* what;
        AnmfTrack track;
    };
    std::vector<Case> cases(5, Case{"", good});
    cases[0].what = "NaN position time";
    cases[0].track.positions[0].time = nan;
    cases[1].what = "NaN position";
    cases[1].track.positions[1].y = nan;
    cases[2].what = "infinite orientation time";
    cases[2].track.orientations[0].time = inf;
    cases[3].what = "NaN orientation";
    cases[3].track.orientations[0].w = nan;
    cases[4].what = "infinite scale";
    cases[4].track.scales[0].z = -inf;
    for (const Case& c : cases) {
        AnmfFile file;
        file.tracks = {good, c.track};
        file.tracks[0].name = "first";
        ExpectRefused(WriteAnmf(file),
                      "Loading Animation file [anim/test.anm] failed, track [root] holds a key that is not a finite number.",
                      c.what);
    }
}

TEST_F(AnimationDataTest, CutShortFilesAreRefused)
{
    AnmfFile file;
    AnmfTrack track;
    track.name = "a_rather_long_track_name";
    track.scales = {AnmfKey3{0, 1, 1, 1}};
    file.tracks = {track, track};
    const std::vector<unsigned char> whole = WriteAnmf(file);

    // Every cut inside the tracks or the header words.
    for (size_t nSize = 9; nSize < whole.size(); ++nSize) {
        TestSupport::AssertRecorder asserts; // the stream reports a name that runs past the end
        ExpectRefused(std::vector<unsigned char>(whole.begin(), whole.begin() + nSize),
                      "Loading Animation file [anim/test.anm] failed", "cut at " + std::to_string(nSize));
    }
    // Shorter than magic and version: not an animation file at all.
    ExpectRefused(std::vector<unsigned char>(whole.begin(), whole.begin() + 6),
                  "Animation File [anim/test.anm] Has Wrong Version Number.", "six bytes");
}

TEST_F(AnimationDataTest, TrackNamesAndLaterDuplicates)
{
    AnmfFile file;
    AnmfTrack first;
    first.name = "arm";
    first.positions = {AnmfKey3{0, 1, 1, 1}};
    AnmfTrack second = first;
    second.positions = {AnmfKey3{0, 2, 2, 2}};
    file.tracks = {first, second};

    AnimationData* data = LoadBytes(WriteAnmf(file));
    ASSERT_EQ(data->getTracks().size(), 1u);
    Math::Vector3 position;
    ASSERT_TRUE(data->getTrack("arm")->getPositionAt(position, 0.0f));
    EXPECT_EQ(position, Math::Vector3(2.0f)) << "the later track of a name is filed";

    Track* leg = Track::create();
    EXPECT_TRUE(data->addTrack("leg", leg));
    Track* other = Track::create();
    EXPECT_FALSE(data->addTrack("leg", other)) << "a taken name is refused";
    other->Release();

    EXPECT_FALSE(data->renameTrack("nothing", "x"));
    EXPECT_FALSE(data->renameTrack("leg", "arm"));
    EXPECT_TRUE(data->renameTrack("leg", "foot"));
    EXPECT_EQ(data->getTrack("foot"), leg);
    EXPECT_EQ(data->getTrack("leg"), nullptr);

    leg->AddRef();
    EXPECT_TRUE(data->removeTrack("foot", true));
    EXPECT_EQ(leg->GetRefCount(), 1u);
    EXPECT_FALSE(data->removeTrack("foot", true));
    leg->Release();

    data->unload();
    EXPECT_TRUE(data->getTracks().empty());
    EXPECT_FALSE(data->IsLoadDone());
    EXPECT_EQ(data->GetLoadState(), u32(Base::RESOURCE_NOT_LOADED));
    data->Release();
}

TEST_F(AnimationDataTest, NewDataIsEmptyAndMissingFilesGiveNull)
{
    AnimationData* data = Core::NewAnimationData(&m_Manager);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->getTracks().empty());
    EXPECT_TRUE(data->GetName().empty());
    data->setInfo(0, 1, 0, 30);
    EXPECT_EQ(data->getInfo(1), 1u);
    EXPECT_EQ(data->getInfo(4), 0u);
    data->Release();

    Base::BaseResourceManager bare;
    EXPECT_EQ(Core::NewAnimationData(&bare), nullptr) << "no AnimData type registered";
    EXPECT_EQ(Core::NewAnimationData(nullptr), nullptr);

    TestSupport::MountTestFiles(std::map<std::string, std::string>{{"other.txt", "x"}});
    TestSupport::LogCapture log;
    EXPECT_EQ(Core::LoadAnimationData(&m_Manager, "anim/missing.anm", false), nullptr);
    EXPECT_TRUE(log.has("Resource file [anim/missing.anm] does not exist."));
}

} // namespace
