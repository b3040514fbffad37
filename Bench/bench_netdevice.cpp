// LINK: NetDevice
// The network driver's update with five connected clients on 127.0.0.1: idle,
// and with 1,000 small frames (4-byte bodies, 200 a connection) arriving before
// each update. The floor is a hand-written poll-and-recv loop over the same five
// sockets that parses the same frames from a buffer of its own per connection.
// The server's writes happen with the timer paused, so both sides time only the
// poll, the receives and the framing. A counting operator new shows what an
// update allocates: "allocations per idle update = <n>" and
// "allocations per update with 1000 frames = <n>".
#include "BenchRatio.h"
#include "CountingAllocator.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "NetDevice/nd_ClientImpl.h"
#include "NetDevice/nd_ClientSocket.h"
#include "NetDevice/nd_NetDrvImpl.h"
#include "NetDevice/nd_TcpSocketIO.h"

namespace {

const int CLIENTS = 5;
const int FRAMES_PER_UPDATE = 1000;
const int FRAMES_PER_CLIENT = FRAMES_PER_UPDATE / CLIENTS;
const size_t BODY_BYTES = 4;
const size_t FRAME_BYTES = 4 + BODY_BYTES;

class CountingReceiver : public Nd::TcpSocketIO
{
public:
    void OnConnected() override { connected = true; }
    void OnFrame(u32 opCode, Nd::ByteBuffer& body) override
    {
        ++frames;
        checksum += opCode + body.read<u32>(0);
    }

    bool connected = false;
    unsigned long long frames = 0;
    unsigned long long checksum = 0;
};

// The listening side, the driver with its five connected clients, and the
// server's side of each connection.
class Scene
{
public:
    Scene()
    {
        setenv("ENGINE_NETWORK_REACHABLE", "1", 1);
        m_nListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            listen(m_nListen, CLIENTS) != 0)
            Fail("cannot listen on 127.0.0.1");
        const u16 port = ntohs(address.sin_port);
        for (int i = 0; i < CLIENTS; ++i) {
            const std::string name = "client" + std::to_string(i);
            Nd::NetClient* client = m_Driver.GetClient(name);
            if (client->Attach(&receivers[i], Nd::NetClient::MODE_BINARY) != RESULT_OK ||
                !client->Connect("127.0.0.1", port))
                Fail("cannot connect");
            for (int wait = 0; wait < 5000 && !receivers[i].connected; ++wait) {
                m_Driver.Update();
                usleep(1000);
            }
            m_ServerSides[i] = accept(m_nListen, nullptr, nullptr);
            m_ClientSides[i] = static_cast<Nd::ClientImpl*>(client)->GetSocket()->GetDescriptor();
            if (!receivers[i].connected || m_ServerSides[i] < 0)
                Fail("a client did not connect");
        }
        for (int frame = 0; frame < FRAMES_PER_CLIENT; ++frame) {
            const u8 bytes[FRAME_BYTES] = {u8(2 + BODY_BYTES), 0, u8(frame), u8(frame >> 8), 1, 2, 3, 4};
            m_Burst.append(reinterpret_cast<const char*>(bytes), FRAME_BYTES);
        }
    }

    ~Scene()
    {
        for (int side : m_ServerSides)
            close(side);
        close(m_nListen);
    }

    // 200 frames written to each connection, all of it in the receiving sockets
    // by the time the writes return (loopback).
    void SendBurst()
    {
        for (int side : m_ServerSides) {
            if (send(side, m_Burst.data(), m_Burst.size(), MSG_NOSIGNAL) != ssize_t(m_Burst.size()))
                Fail("a burst did not go out whole");
        }
    }

    unsigned long long FramesReceived() const
    {
        unsigned long long total = 0;
        for (const CountingReceiver& receiver : receivers)
            total += receiver.frames;
        return total;
    }

    Nd::NetDrvImpl& Driver() { return m_Driver; }
    const int* ClientSides() const { return m_ClientSides; }

    CountingReceiver receivers[CLIENTS]; // before the driver: they outlive it

private:
    static void Fail(const char* what)
    {
        fprintf(stderr, "bench_netdevice: %s\n", what);
        exit(1);
    }

    int m_nListen = -1;
    int m_ServerSides[CLIENTS] = {};
    int m_ClientSides[CLIENTS] = {};
    std::string m_Burst;
    Nd::NetDrvImpl m_Driver;
};

Scene& TheScene()
{
    static Scene s_Scene;
    return s_Scene;
}

// The hand-written floor: one poll over the five sockets, then for each
// readable one a receive into its own buffer and the frames parsed out of it.
class HandWrittenLoop
{
public:
    explicit HandWrittenLoop(const int* descriptors)
    {
        for (int i = 0; i < CLIENTS; ++i) {
            m_Polls[i].fd = descriptors[i];
            m_Polls[i].events = POLLIN;
            m_Buffers[i].reset(new u8[Nd::ClientImpl::SOCKET_BUFFER_BYTES]);
        }
    }

    void Update()
    {
        if (poll(m_Polls, CLIENTS, 0) <= 0)
            return;
        for (int i = 0; i < CLIENTS; ++i) {
            if (m_Polls[i].revents & POLLIN)
                Receive(i);
        }
    }

    unsigned long long frames = 0;
    unsigned long long checksum = 0;

private:
    void Receive(int i)
    {
        u8* buffer = m_Buffers[i].get();
        size_t& held = m_Held[i];
        const ssize_t got = recv(m_Polls[i].fd, buffer + held, Nd::ClientImpl::SOCKET_BUFFER_BYTES - held, 0);
        if (got <= 0)
            return;
        held += size_t(got);
        size_t at = 0;
        while (held - at >= 4) {
            const size_t length = size_t(buffer[at] | (buffer[at + 1] << 8));
            if (length < 2 || held - at - 2 < length)
                break;
            const u32 opCode = u32(buffer[at + 2] | (buffer[at + 3] << 8));
            u32 first = 0;
            if (length >= 6)
                memcpy(&first, buffer + at + 4, 4);
            ++frames;
            checksum += opCode + first;
            at += 2 + length;
        }
        if (at > 0) {
            memmove(buffer, buffer + at, held - at);
            held -= at;
        }
    }

    pollfd m_Polls[CLIENTS] = {};
    std::unique_ptr<u8[]> m_Buffers[CLIENTS];
    size_t m_Held[CLIENTS] = {};
};

double g_fIdleAllocations = -1.0;
double g_fFrameAllocations = -1.0;

void BM_NetDrvIdleUpdate(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.Driver().Update(); // warm
    const unsigned long long before = Bench::AllocationCount();
    for (auto _ : state)
        scene.Driver().Update();
    g_fIdleAllocations = double(Bench::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_NetDrvIdleUpdate);

void BM_HandWrittenIdlePoll(benchmark::State& state)
{
    HandWrittenLoop loop(TheScene().ClientSides());
    for (auto _ : state)
        loop.Update();
}
BENCHMARK(BM_HandWrittenIdlePoll);

void BM_NetDrvFrames(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.SendBurst(); // warm: the reused body buffers reach their size
    scene.Driver().Update();
    const unsigned long long framesBefore = scene.FramesReceived();
    unsigned long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.SendBurst();
        const unsigned long long before = Bench::AllocationCount();
        state.ResumeTiming();
        scene.Driver().Update();
        state.PauseTiming();
        allocations += Bench::AllocationCount() - before;
        state.ResumeTiming();
    }
    const double perUpdate = double(scene.FramesReceived() - framesBefore) / double(state.iterations());
    g_fFrameAllocations = double(allocations) / double(state.iterations());
    state.counters["frames_per_update"] = perUpdate;
}
BENCHMARK(BM_NetDrvFrames);

void BM_HandWrittenFrames(benchmark::State& state)
{
    Scene& scene = TheScene();
    HandWrittenLoop loop(scene.ClientSides());
    for (auto _ : state) {
        state.PauseTiming();
        scene.SendBurst();
        state.ResumeTiming();
        loop.Update();
    }
    state.counters["frames_per_update"] = double(loop.frames) / double(state.iterations());
}
BENCHMARK(BM_HandWrittenFrames);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Bench::RatioReporter reporter({{"netdrv_idle_update", "BM_NetDrvIdleUpdate", "BM_HandWrittenIdlePoll"},
                                   {"netdrv_1000_frames", "BM_NetDrvFrames", "BM_HandWrittenFrames"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool bFailed = reporter.ReportFailures(argv[0]);
    if (g_fIdleAllocations >= 0.0)
        std::printf("allocations per idle update = %g\n", g_fIdleAllocations);
    if (g_fFrameAllocations >= 0.0)
        std::printf("allocations per update with 1000 frames = %g\n", g_fFrameAllocations);
    return bFailed ? 1 : 0;
}
