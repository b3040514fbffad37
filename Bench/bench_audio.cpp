// LINK: LibAux TestSupport Engine::OpenAL Engine::VorbisFile
// The per-frame reaping of the sound-effect pool with 100 and 200 one-shots
// playing, beside a hand-written loop that asks OpenAL the same state of as
// many sources; and one pass of the audio thread refilling 8 Ogg Vorbis
// streams, beside a hand-written refill of 8 sources with the same OpenAL
// calls and the same decoding. The pool runs on the device's null output; the
// refills on a loopback device, which renders one chunk of every stream
// between two passes (not timed), so each pass has a chunk to decode per stream.
#include <benchmark/benchmark.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "LibAux/Audio/oal_ALAudioBuffer.h"
#include "LibAux/Audio/oal_ALAudioDevice.h"
#include "LibAux/Audio/oal_ALAudioPool.h"
#include "LibAux/Audio/oal_ALAudioSource.h"
#include "LibAux/Audio/oal_ALBufferDesc.h"
#include "LibAux/Audio/oal_ALStreamNanager.h"
#include "LibAux/Audio/oal_OggMemorySource.h"
#include "TestSupport/OggWriter.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/WavWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"

namespace {

const unsigned EFFECT_RATE = 8000;
const unsigned EFFECT_SECONDS = 60; // longer than any run: every one-shot stays live
const int COPIES = OAL::ALAudioPool::MAX_COPIES_PER_FILE;
const int STREAMS = 8;
const int STREAM_RATE = 44100;
const int CHUNK_FRAMES = int(OAL::AUDIO_STREAM_CHUNK / 4); // 16-bit stereo

std::string EffectName(int file)
{
    return "sfx/effect" + std::to_string(file) + ".wav";
}

// ---- the pool's reaping ---------------------------------------------------------------

// The device on the null output with enough files preloaded for 200 one-shots.
class PoolScene
{
public:
    PoolScene() : m_Folder("bench-pool")
    {
        const TestSupport::Bytes wav = TestSupport::WritePcmWav(
            1, EFFECT_RATE, 16,
            TestSupport::PcmBytes(TestSupport::SineTone(EFFECT_RATE * EFFECT_SECONDS, 1, EFFECT_RATE, 220.0, 0.1)));
        for (int file = 0; file < 200 / COPIES; ++file)
            TestSupport::WriteFile(m_Folder.path() + "/" + EffectName(file), wav);
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.path().c_str()));
        Device()->Initialize(fileSystem, nullptr);
        for (int file = 0; file < 200 / COPIES; ++file)
            Pool()->Preload(Utils::String(EffectName(file)));
    }
    ~PoolScene()
    {
        Device()->Close();
        Vfs::FileSystem::getInstance()->UnmountAll();
    }

    static OAL::ALAudioDevice* Device() { return OAL::ALAudioDevice::getInstance(); }
    static OAL::ALAudioPool* Pool() { return static_cast<OAL::ALAudioPool*>(Device()->GetPool()); }

    // The first preloaded buffer's OpenAL name, for the floor's sources.
    static ALuint Buffer(int file)
    {
        const OAL::ALAudioPool::SBufferDesc* record = Pool()->FindBuffer(Utils::String(EffectName(file)));
        return record ? static_cast<const OAL::ALAudioBuffer*>(record->m_pBuffer)->GetALBuffers()[0] : 0;
    }

private:
    TestSupport::TempFolder m_Folder;
};

// Made by the first pool benchmark; the refill benchmarks close it, so that
// the audio thread it runs does not refill their streams too.
std::unique_ptr<PoolScene> g_PoolScene;

void Scene()
{
    if (!g_PoolScene)
        g_PoolScene.reset(new PoolScene);
}

void PoolUpdate(benchmark::State& state, int oneShots)
{
    Scene();
    OAL::ALAudioPool* const pool = PoolScene::Pool();
    for (int i = 0; i < oneShots; ++i)
        pool->Play(Utils::String(EffectName(i / COPIES)), 1.0f, 1.0f);
    if (int(pool->GetOneShots().size()) != oneShots)
        state.SkipWithError("the pool did not start every one-shot");
    for (auto _ : state)
        pool->Update();
    benchmark::DoNotOptimize(pool->GetOneShots().size());
    pool->Clear();
    for (int file = 0; file < 200 / COPIES; ++file)
        pool->Preload(Utils::String(EffectName(file)));
    state.SetItemsProcessed(int64_t(state.iterations()) * oneShots);
}

// The same state query of as many playing sources, kept in a plain array.
void RawReap(benchmark::State& state, int oneShots)
{
    Scene();
    std::vector<ALuint> sources(size_t(oneShots), 0);
    alGenSources(ALsizei(oneShots), sources.data());
    for (int i = 0; i < oneShots; ++i) {
        alSourcei(sources[size_t(i)], AL_BUFFER, ALint(PoolScene::Buffer(i / COPIES)));
        alSourcei(sources[size_t(i)], AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcePlay(sources[size_t(i)]);
    }
    for (auto _ : state) {
        size_t kept = 0;
        for (size_t i = 0; i < sources.size(); ++i) {
            ALint sourceState = AL_PLAYING;
            alGetSourcei(sources[i], AL_SOURCE_STATE, &sourceState);
            if (sourceState != AL_STOPPED)
                sources[kept++] = sources[i];
            else
                alDeleteSources(1, &sources[i]);
        }
        sources.resize(kept);
    }
    benchmark::DoNotOptimize(sources.data());
    alDeleteSources(ALsizei(sources.size()), sources.data());
    state.SetItemsProcessed(int64_t(state.iterations()) * oneShots);
}

void BM_PoolUpdate100(benchmark::State& state) { PoolUpdate(state, 100); }
void BM_RawReap100(benchmark::State& state) { RawReap(state, 100); }
void BM_PoolUpdate200(benchmark::State& state) { PoolUpdate(state, 200); }
void BM_RawReap200(benchmark::State& state) { RawReap(state, 200); }

BENCHMARK(BM_PoolUpdate100)->Unit(benchmark::kMicrosecond)->MinTime(Bench::MinSeconds(0.5))->Repetitions(Bench::Repeats(5));
BENCHMARK(BM_RawReap100)->Unit(benchmark::kMicrosecond)->MinTime(Bench::MinSeconds(0.5))->Repetitions(Bench::Repeats(5));
BENCHMARK(BM_PoolUpdate200)->Unit(benchmark::kMicrosecond)->MinTime(Bench::MinSeconds(0.5))->Repetitions(Bench::Repeats(5));
BENCHMARK(BM_RawReap200)->Unit(benchmark::kMicrosecond)->MinTime(Bench::MinSeconds(0.5))->Repetitions(Bench::Repeats(5));

// ---- the stream refill ------------------------------------------------------------------

// A loopback device current while it lives; Render mixes the next frames.
class Loopback
{
public:
    Loopback()
    {
        m_pPrevious = alcGetCurrentContext();
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        m_Render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        m_pDevice = open ? open(nullptr) : nullptr;
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY, STREAM_RATE, 0};
        m_pContext = m_pDevice ? alcCreateContext(m_pDevice, attributes) : nullptr;
        alcMakeContextCurrent(m_pContext);
        m_Mix.resize(size_t(CHUNK_FRAMES) * 2);
    }
    ~Loopback()
    {
        alcMakeContextCurrent(m_pPrevious);
        if (m_pContext)
            alcDestroyContext(m_pContext);
        if (m_pDevice)
            alcCloseDevice(m_pDevice);
    }
    bool IsReady() const { return m_pContext && m_Render; }
    void RenderChunk() { m_Render(m_pDevice, m_Mix.data(), CHUNK_FRAMES); }

private:
    ALCcontext* m_pPrevious = nullptr;
    ALCdevice* m_pDevice = nullptr;
    ALCcontext* m_pContext = nullptr;
    LPALCRENDERSAMPLESSOFT m_Render = nullptr;
    std::vector<float> m_Mix;
};

const TestSupport::Bytes& MusicOgg()
{
    static const TestSupport::Bytes ogg = TestSupport::EncodeOggVorbis(
        TestSupport::SineTone(size_t(STREAM_RATE) * 3, 2, unsigned(STREAM_RATE), 330.0, 0.2), 2, unsigned(STREAM_RATE));
    return ogg;
}

struct ReleaseSource
{
    void operator()(Ad::AudioSource* source) const { source->Release(); }
};

void BM_StreamRefillPass(benchmark::State& state)
{
    g_PoolScene.reset();
    Loopback loopback;
    if (!loopback.IsReady()) {
        state.SkipWithError("no loopback device");
        return;
    }
    OAL::ALBufferDesc desc;
    std::vector<std::unique_ptr<Ad::AudioSource, ReleaseSource>> sources;
    for (int i = 0; i < STREAMS; ++i) {
        OAL::ALAudioBuffer* const buffer = static_cast<OAL::ALAudioBuffer*>(desc.Create(Utils::String("music.ogg"), 1));
        const TestSupport::Bytes& ogg = MusicOgg();
        u8* const bytes = new u8[ogg.size()];
        std::copy(ogg.begin(), ogg.end(), bytes);
        std::unique_ptr<Vfs::DataStream> stream(Vfs::DataStream::Create(Utils::String("music.ogg"), bytes, u32(ogg.size())));
        buffer->Load(stream.get(), OAL::ALAudioBuffer::MODE_STREAM);
        sources.emplace_back(OAL::ALAudioDevice::getInstance()->CreateSource(buffer, 0));
        sources.back()->SetLoop(true);
        sources.back()->Play();
    }
    OAL::ALStreamNanager* const streams = OAL::ALStreamNanager::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        loopback.RenderChunk();
        state.ResumeTiming();
        streams->Update();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * STREAMS);
}

// One looping Ogg stream refilled by hand: two OpenAL buffers, the decoder
// over the file in memory, chunks of the same size.
class RawStream
{
public:
    RawStream() : m_Chunk(OAL::AUDIO_STREAM_CHUNK)
    {
        m_Source.m_pData = MusicOgg().data();
        m_Source.m_nSize = i64(MusicOgg().size());
        const ov_callbacks callbacks = {OAL::VorbisRead, Seek, OAL::VorbisClose, OAL::VorbisTell};
        m_bOpen = ov_open_callbacks(&m_Source, &m_File, nullptr, 0, callbacks) == 0;
        alGenSources(1, &m_nSource);
        alGenBuffers(2, m_nBuffers);
        for (ALuint buffer : m_nBuffers)
            Fill(buffer);
        alSourceQueueBuffers(m_nSource, 2, m_nBuffers);
        alSourcePlay(m_nSource);
    }
    ~RawStream()
    {
        alSourceStop(m_nSource);
        alSourcei(m_nSource, AL_BUFFER, 0);
        alDeleteSources(1, &m_nSource);
        alDeleteBuffers(2, m_nBuffers);
        if (m_bOpen)
            ov_clear(&m_File);
    }

    void Refill()
    {
        ALint sourceState = AL_PLAYING, processed = 0;
        alGetSourcei(m_nSource, AL_SOURCE_STATE, &sourceState);
        alGetSourcei(m_nSource, AL_BUFFERS_PROCESSED, &processed);
        if (processed > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(m_nSource, 1, &buffer);
            Fill(buffer);
            alSourceQueueBuffers(m_nSource, 1, &buffer);
        }
        if (sourceState != AL_PLAYING)
            alSourcePlay(m_nSource);
    }

private:
    static int Seek(void* source, ogg_int64_t offset, int origin) { return OAL::VorbisSeek(source, i64(offset), origin); }

    // A full chunk, going round to the start at the end.
    void Fill(ALuint buffer)
    {
        size_t filled = 0;
        int section = 0;
        while (m_bOpen && filled < m_Chunk.size()) {
            const long got = ov_read(&m_File, reinterpret_cast<char*>(m_Chunk.data() + filled),
                                     int(m_Chunk.size() - filled), 0, 2, 1, &section);
            if (got > 0)
                filled += size_t(got);
            else if (got == 0)
                ov_raw_seek(&m_File, 0);
            else
                break;
        }
        alBufferData(buffer, AL_FORMAT_STEREO16, m_Chunk.data(), ALsizei(filled), STREAM_RATE);
    }

    OAL::OggMemorySource m_Source;
    OggVorbis_File m_File;
    bool m_bOpen = false;
    ALuint m_nSource = 0;
    ALuint m_nBuffers[2] = {0, 0};
    std::vector<u8> m_Chunk;
};

void BM_RawStreamRefill(benchmark::State& state)
{
    g_PoolScene.reset();
    Loopback loopback;
    if (!loopback.IsReady()) {
        state.SkipWithError("no loopback device");
        return;
    }
    std::vector<std::unique_ptr<RawStream>> streams;
    for (int i = 0; i < STREAMS; ++i)
        streams.emplace_back(new RawStream);
    for (auto _ : state) {
        state.PauseTiming();
        loopback.RenderChunk();
        state.ResumeTiming();
        for (const auto& stream : streams)
            stream->Refill();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * STREAMS);
}

BENCHMARK(BM_StreamRefillPass)->Unit(benchmark::kMillisecond)->MinTime(Bench::MinSeconds(0.5))->Repetitions(Bench::Repeats(5));
BENCHMARK(BM_RawStreamRefill)->Unit(benchmark::kMillisecond)->MinTime(Bench::MinSeconds(0.5))->Repetitions(Bench::Repeats(5));

} // namespace

int main(int argc, char** argv)
{
    // No sound card: the null output, unless the caller chose another.
    setenv("ALSOFT_DRIVERS", "null", 0);
    const int result = Bench::RunWithRatios(argc, argv,
                                            {{"pool update 100 one-shots / raw loop", "BM_PoolUpdate100", "BM_RawReap100"},
                                             {"pool update 200 one-shots / raw loop", "BM_PoolUpdate200", "BM_RawReap200"},
                                             {"refill pass 8 Ogg streams / raw refill", "BM_StreamRefillPass",
                                              "BM_RawStreamRefill"}});
    g_PoolScene.reset();
    return result;
}
