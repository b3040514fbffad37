// The socket layer under the driver: connects that never complete, and what a
// handler does with sockets it holds.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "NetDevice/Sockets/nd_SocketHandler.h"
#include "NetDevice/Sockets/nd_TcpSocket.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LocalTcpServer.h"

namespace {

// A listener on 127.0.0.1 that never accepts, with its queue filled by
// connections of its own: a further connect gets no answer at all.
class UnansweredListener
{
public:
    UnansweredListener()
    {
        m_nListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &length);
        listen(m_nListen, 0);
        m_nPort = ntohs(address.sin_port);
        // Fill the queue until a connect stays unanswered.
        for (int i = 0; i < 32; ++i) {
            const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
            m_Fillers.push_back(filler);
            pollfd entry = {filler, POLLOUT, 0};
            if (poll(&entry, 1, 200) == 0) {
                m_bFull = true;
                break;
            }
        }
    }
    ~UnansweredListener()
    {
        for (int filler : m_Fillers)
            close(filler);
        close(m_nListen);
    }

    int Port() const { return m_nPort; }
    bool IsFull() const { return m_bFull; }

private:
    int m_nListen = -1;
    int m_nPort = 0;
    bool m_bFull = false;
    std::vector<int> m_Fillers;
};

class RecordingSocket : public Nd::TcpSocket
{
public:
    RecordingSocket(Nd::SocketHandler& handler, int* deleted)
        : Nd::TcpSocket(handler, 1024, 1024), m_pDeleted(deleted)
    {
    }
    ~RecordingSocket() override { ++*m_pDeleted; }

    int connected = 0;
    int failed = 0;
    int disconnected = 0;

protected:
    void OnConnect() override { ++connected; }
    void OnConnectFailed() override { ++failed; }
    void OnDisconnect() override { ++disconnected; }

private:
    int* m_pDeleted;
};

TEST(TcpSocket, AConnectWithoutAnswerFailsAtItsDeadline)
{
    UnansweredListener listener;
    if (!listener.IsFull())
        GTEST_SKIP() << "the system answered every connect to a full queue";
    int deleted = 0; // outlives the handler, which deletes what it holds
    Nd::SocketHandler handler;
    RecordingSocket* socket = new RecordingSocket(handler, &deleted);
    socket->SetConnectTimeout(1);
    ASSERT_TRUE(socket->Open("127.0.0.1", u16(listener.Port())));
    handler.Add(socket);
    TestSupport::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    while (deleted == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        EXPECT_EQ(socket->failed, 0);
        handler.Select(0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(deleted, 1);
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_EQ(handler.GetCount(), 0u);
    EXPECT_TRUE(log.has("TcpSocket: connect to [127.0.0.1]:" + std::to_string(listener.Port()) +
                        " timed out after 1 s."));
}

TEST(TcpSocket, AClosedConnectedSocketIsReportedOnceThenDeleted)
{
    TestSupport::LocalTcpServer server;
    int deleted = 0; // outlives the handler, which deletes what it holds
    Nd::SocketHandler handler;
    RecordingSocket* socket = new RecordingSocket(handler, &deleted);
    ASSERT_TRUE(socket->Open("127.0.0.1", u16(server.Port())));
    EXPECT_STREQ(socket->GetRemoteAddress(), "127.0.0.1");
    handler.Add(socket);
    handler.Add(socket); // once only
    EXPECT_EQ(handler.GetCount(), 1u);
    for (int i = 0; i < 5000 && socket->connected == 0; ++i) {
        handler.Select(0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(socket->connected, 1);
    EXPECT_FALSE(socket->Open("127.0.0.1", u16(server.Port()))); // opened once
    socket->SetCloseAndDelete();
    EXPECT_FALSE(socket->SendBuf("x", 1)); // closing
    handler.Select(0, 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(handler.GetCount(), 0u);
}

TEST(TcpSocket, AHandlerDeletesWhatItHoldsWithoutCallbacks)
{
    TestSupport::LocalTcpServer server;
    int deleted = 0;
    {
        Nd::SocketHandler handler;
        for (int i = 0; i < 3; ++i) {
            RecordingSocket* socket = new RecordingSocket(handler, &deleted);
            ASSERT_TRUE(socket->Open("127.0.0.1", u16(server.Port())));
            handler.Add(socket);
        }
    }
    EXPECT_EQ(deleted, 3);
}

TEST(TcpSocket, AnOutputQueueThatCannotTakeTheBytesRefusesThemWhole)
{
    TestSupport::LocalTcpServer server;
    int deleted = 0; // outlives the handler, which deletes what it holds
    Nd::SocketHandler handler;
    RecordingSocket* socket = new RecordingSocket(handler, &deleted);
    ASSERT_TRUE(socket->Open("127.0.0.1", u16(server.Port())));
    handler.Add(socket);
    for (int i = 0; i < 5000 && socket->connected == 0; ++i) {
        handler.Select(0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(socket->connected, 1);
    const int connection = server.Accept();
    TestSupport::LogCapture log;
    const std::vector<char> tooMany(1025, 'x');
    EXPECT_FALSE(socket->SendBuf(tooMany.data(), tooMany.size()));
    EXPECT_TRUE(log.has("TcpSocket::SendBuf: output buffer overflow, 1025 bytes to [127.0.0.1] dropped."));
    EXPECT_TRUE(socket->SendBuf("fits", 4));
    EXPECT_EQ(server.Receive(connection, 4), "fits");
}

} // namespace
