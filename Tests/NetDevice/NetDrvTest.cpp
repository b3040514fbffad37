// The driver against a local server: frames and texts in, frames out, the
// connection's life, and the faults of the original design.
#include <arpa/inet.h>

#include "NetDriverFixture.h"
#include "NetDevice/nd_TcpPipeline.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/NetFrames.h"

namespace {

using NetTesting::NetDriverTest;
using NetTesting::ReceivedFrame;
using NetTesting::RecordingReceiver;
using TestSupport::NetFrame;
using TestSupport::NetFrameWithLength;
using TestSupport::NetSentFrame;

std::string Pattern(size_t count, unsigned seed)
{
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = char((i * 131 + seed) & 0xFF);
    return bytes;
}

Nd::ByteBuffer DriverBufferOf(const std::string& bytes)
{
    Nd::ByteBuffer buffer;
    buffer.append(bytes.data(), bytes.size());
    return buffer;
}

TEST_F(NetDriverTest, FramesArriveInOrderInsideTheUpdateHoweverTheSegmentsFall)
{
    const int server = Connect("game", m_Receiver);
    ASSERT_GE(server, 0);
    Nd::ClientImpl* client = Client("game");

    // Length 2: an operation code and no body.
    ASSERT_TRUE(m_Server.Send(server, NetFrameWithLength(2, 7, "")));
    ASSERT_TRUE(UpdateUntil([&] { return m_Receiver.frames.size() == 1; }));

    // A segment that ends inside the header, then the rest.
    const std::string hello = NetFrame(9, "hello");
    ASSERT_TRUE(m_Server.Send(server, hello.substr(0, 3)));
    ASSERT_TRUE(UpdateUntil([&] { return client->GetSocket()->GetInput().GetLength() == 3; }));
    EXPECT_EQ(m_Receiver.frames.size(), 1u);
    ASSERT_TRUE(m_Server.Send(server, hello.substr(3)));
    ASSERT_TRUE(UpdateUntil([&] { return m_Receiver.frames.size() == 2; }));

    // Two frames in one segment.
    ASSERT_TRUE(m_Server.Send(server, NetFrame(11, "ab") + NetFrame(12, std::string("x\0z", 3))));
    ASSERT_TRUE(UpdateUntil([&] { return m_Receiver.frames.size() == 4; }));

    const std::vector<std::pair<u32, std::string>> expected = {
        {7, ""}, {9, "hello"}, {11, "ab"}, {12, std::string("x\0z", 3)}};
    ASSERT_EQ(m_Receiver.frames.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m_Receiver.frames[i].opCode, expected[i].first) << i;
        EXPECT_EQ(m_Receiver.frames[i].body, expected[i].second) << i;
        EXPECT_TRUE(m_Receiver.frames[i].insideUpdate) << i;
    }
    EXPECT_TRUE(m_Receiver.allInsideUpdate);
}

TEST_F(NetDriverTest, SendsArriveLengthPrefixedAndOversizedOnesAreRefused)
{
    const int server = Connect("game", m_Receiver);
    ASSERT_GE(server, 0);
    struct Case
    {
        size_t bytes;
        bool sent;
    };
    // 5118 fills the shared frame exactly, 5119 needs a frame of its own; a
    // length field holds at most 65535.
    const Case cases[] = {{5118, true}, {5119, true}, {0, true}, {65535, true}, {65536, false}, {100000, false}};
    std::string expected;
    TestSupport::LogCapture log;
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const std::string bytes = Pattern(cases[i].bytes, unsigned(i));
        m_Receiver.Send(DriverBufferOf(bytes));
        if (cases[i].sent)
            expected += NetSentFrame(bytes);
    }
    const std::string marker = Pattern(3, 99);
    m_Receiver.Send(DriverBufferOf(marker));
    expected += NetSentFrame(marker);

    const std::string received = ReceiveAtServer(server, expected.size());
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected);
    EXPECT_EQ(m_Server.Receive(server, 1, 50), ""); // nothing of the refused ones
    EXPECT_TRUE(log.has("TcpSocketIO::Send: 65536 bytes do not fit in one frame (at most 65535); nothing sent."));
    EXPECT_TRUE(log.has("TcpSocketIO::Send: 100000 bytes do not fit in one frame (at most 65535); nothing sent."));
}

TEST_F(NetDriverTest, SendingWhileNotConnectedDoesNothing)
{
    TestSupport::LogCapture log;
    m_Receiver.Send(DriverBufferOf("lost"));
    m_Receiver.Send(DriverBufferOf(Pattern(70000, 1)));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(NetDriverTest, ClosingTheServerSideReportsTheDisconnection)
{
    const int server = Connect("game", m_Receiver);
    ASSERT_GE(server, 0);
    ASSERT_TRUE(m_Receiver.IsConnected());
    TestSupport::LogCapture log;
    m_Server.Close(server);
    ASSERT_TRUE(UpdateUntil([&] { return m_Receiver.disconnected == 1; }));
    EXPECT_TRUE(log.has("Connection from [127.0.0.1] is disconnected."));
    EXPECT_FALSE(m_Receiver.IsConnected());
    EXPECT_EQ(m_Receiver.GetPipeline(), nullptr);
    EXPECT_EQ(Client("game")->GetSocket(), nullptr);
    EXPECT_TRUE(m_Receiver.allInsideUpdate);
    UpdateUntil([&] { return m_Driver.GetSocketHandler().GetCount() == 0; });
    EXPECT_EQ(m_Driver.GetSocketHandler().GetCount(), 0u);

    // The receiver stays attached and connects again.
    EXPECT_GE(Connect("game", m_Receiver), 0);
    EXPECT_EQ(m_Receiver.connected, 2);
}

TEST_F(NetDriverTest, WithoutANetworkConnectReportsTheFailure)
{
    TestSupport::ScopedEnv offline(Utils::InternetUtil::REACHABLE_OVERRIDE, "0");
    Nd::NetClient* client = m_Driver.GetClient("game");
    ASSERT_EQ(client->Attach(&m_Receiver, Nd::NetClient::MODE_BINARY), u32(RESULT_OK));
    EXPECT_FALSE(client->Connect("127.0.0.1", u16(m_Server.Port())));
    EXPECT_EQ(m_Receiver.connectFailed, 1);
    EXPECT_EQ(m_Driver.GetSocketHandler().GetCount(), 0u);
    EXPECT_EQ(m_Server.Accept(50), -1);
}

TEST_F(NetDriverTest, ARefusedConnectReportsTheFailureAndFreesTheClient)
{
    TestSupport::LocalTcpServer closed;
    const u16 port = u16(closed.Port());
    closed.StopListening();
    Nd::NetClient* client = m_Driver.GetClient("game");
    ASSERT_EQ(client->Attach(&m_Receiver, Nd::NetClient::MODE_BINARY), u32(RESULT_OK));
    const bool started = client->Connect("127.0.0.1", port);
    ASSERT_TRUE(UpdateUntil([&] { return m_Receiver.connectFailed == 1; }));
    if (started) {
        EXPECT_TRUE(m_Receiver.allInsideUpdate);
    }
    EXPECT_EQ(m_Receiver.connected, 0);
    EXPECT_EQ(Client("game")->GetSocket(), nullptr);
    // Free to try again.
    EXPECT_TRUE(client->Connect("127.0.0.1", u16(m_Server.Port())));
    EXPECT_TRUE(UpdateUntil([&] { return m_Receiver.connected == 1; }));
}

// An empty name fails inside the resolver, without asking any name server.
TEST_F(NetDriverTest, AHostThatDoesNotResolveFailsAtOnce)
{
    Nd::NetClient* client = m_Driver.GetClient("game");
    ASSERT_EQ(client->Attach(&m_Receiver, Nd::NetClient::MODE_BINARY), u32(RESULT_OK));
    TestSupport::LogCapture log;
    EXPECT_FALSE(client->Connect("", 80));
    EXPECT_EQ(m_Receiver.connectFailed, 1);
    EXPECT_EQ(Client("game")->GetSocket(), nullptr);
    EXPECT_TRUE(log.contains("TcpSocket::Open: cannot resolve []"));
    // Free to try again.
    EXPECT_TRUE(client->Connect("127.0.0.1", u16(m_Server.Port())));
}

TEST_F(NetDriverTest, FiveNamedClientsAtMost)
{
    const char* names[] = {"a", "b", "c", "d", "e"};
    std::vector<Nd::NetClient*> clients;
    for (const char* name : names) {
        clients.push_back(m_Driver.GetClient(name));
        ASSERT_NE(clients.back(), nullptr) << name;
        EXPECT_EQ(Client(name)->GetName(), name);
    }
    for (size_t i = 0; i < clients.size(); ++i)
        for (size_t j = i + 1; j < clients.size(); ++j)
            EXPECT_NE(clients[i], clients[j]);
    EXPECT_EQ(m_Driver.GetClient("c"), clients[2]); // a known name keeps its client
    EXPECT_EQ(m_Driver.GetClient("f"), nullptr);
    EXPECT_EQ(m_Driver.GetClientsInUse(), 5);
    m_Driver.CloseClient("nobody"); // nothing
}

TEST_F(NetDriverTest, AttachTakesOneReceiver)
{
    Nd::NetClient* client = m_Driver.GetClient("game");
    EXPECT_EQ(client->Attach(nullptr, 0), u32(RESULT_FAIL));
    EXPECT_EQ(client->Attach(&m_Receiver, Nd::NetClient::MODE_TEXT), u32(RESULT_OK));
    EXPECT_EQ(client->GetMode(), Nd::NetClient::MODE_TEXT);
    EXPECT_EQ(client->Attach(&m_Other, Nd::NetClient::MODE_BINARY), u32(RESULT_FAIL));
    EXPECT_EQ(client->Attach(&m_Receiver, Nd::NetClient::MODE_BINARY), u32(RESULT_FAIL));
    EXPECT_EQ(client->GetMode(), Nd::NetClient::MODE_TEXT);
    EXPECT_FALSE(m_Driver.GetClient("other")->Connect("127.0.0.1", 1)); // no receiver: nothing happens
    EXPECT_EQ(m_Driver.GetSocketHandler().GetCount(), 0u);
}

TEST_F(NetDriverTest, AFrameLengthBelowTwoClosesTheConnection)
{
    for (unsigned length : {0u, 1u}) {
        const int server = Connect("game", m_Receiver);
        ASSERT_GE(server, 0) << length;
        const size_t before = m_Receiver.frames.size();
        const int disconnectedBefore = m_Receiver.disconnected;
        TestSupport::LogCapture log;
        ASSERT_TRUE(m_Server.Send(server, NetFrame(1, "ok") + NetFrameWithLength(length, 2, "") +
                                              NetFrame(3, "never read")));
        ASSERT_TRUE(UpdateUntil([&] { return m_Receiver.disconnected == disconnectedBefore + 1; })) << length;
        ASSERT_EQ(m_Receiver.frames.size(), before + 1) << length;
        EXPECT_EQ(m_Receiver.frames.back().opCode, 1u);
        EXPECT_TRUE(log.has("Connection from [127.0.0.1] sent a frame length of " + std::to_string(length) +
                            " (below 2); closing it."));
        EXPECT_TRUE(m_Server.WaitForClose(server)) << length;
        EXPECT_FALSE(m_Receiver.IsConnected());
    }
}

TEST_F(NetDriverTest, ACloseWhileConnectingDropsTheAttemptQuietly)
{
    Nd::NetClient* client = m_Driver.GetClient("game");
    ASSERT_EQ(client->Attach(&m_Receiver, Nd::NetClient::MODE_BINARY), u32(RESULT_OK));
    ASSERT_TRUE(client->Connect("127.0.0.1", u16(m_Server.Port())));
    client->Close();
    EXPECT_EQ(Client("game")->GetReceiver(), nullptr);
    EXPECT_EQ(Client("game")->GetSocket(), nullptr);
    UpdateFor(100);
    EXPECT_EQ(m_Receiver.connected + m_Receiver.connectFailed + m_Receiver.disconnected, 0);
    EXPECT_EQ(m_Driver.GetSocketHandler().GetCount(), 0u);
    // The kernel may have taken the connection before the close: then it is closed.
    const int server = m_Server.Accept(50);
    if (server >= 0) {
        EXPECT_TRUE(m_Server.WaitForClose(server));
    }

    // Attached again, the client connects as new.
    EXPECT_GE(Connect("game", m_Receiver), 0);
    EXPECT_EQ(m_Receiver.connected, 1);
}

TEST_F(NetDriverTest, ASecondConnectIsRefusedWhileOneIsUnderWay)
{
    Nd::NetClient* client = m_Driver.GetClient("game");
    ASSERT_EQ(client->Attach(&m_Receiver, Nd::NetClient::MODE_BINARY), u32(RESULT_OK));
    ASSERT_TRUE(client->Connect("127.0.0.1", u16(m_Server.Port())));
    TestSupport::LogCapture log;
    EXPECT_FALSE(client->Connect("127.0.0.1", u16(m_Server.Port())));
    EXPECT_TRUE(log.has("NetClient::Connect: [game] is connecting already; close it before connecting again."));
    EXPECT_EQ(m_Driver.GetSocketHandler().GetCount(), 1u);
    EXPECT_EQ(Client("game")->GetSocket()->GetConnectTimeout(), 10);
    ASSERT_TRUE(UpdateUntil([&] { return m_Receiver.connected == 1; }));
    EXPECT_FALSE(client->Connect("127.0.0.1", u16(m_Server.Port()))); // connected
    EXPECT_GE(m_Server.Accept(), 0);
    EXPECT_EQ(m_Server.Accept(100), -1);
    EXPECT_EQ(m_Receiver.connectFailed, 0);
}

TEST_F(NetDriverTest, ClosingAConnectedClientIsNotReportedAndKeepsTheReceiver)
{
    const int server = Connect("game", m_Receiver);
    ASSERT_GE(server, 0);
    m_Driver.CloseClient("game");
    EXPECT_EQ(Client("game")->GetSocket(), nullptr);
    ASSERT_TRUE(UpdateUntil([&] { return !m_Receiver.IsConnected(); }));
    EXPECT_TRUE(m_Server.WaitForClose(server));
    EXPECT_EQ(m_Receiver.disconnected, 0);
    EXPECT_EQ(m_Receiver.GetPipeline(), nullptr);
    EXPECT_EQ(Client("game")->GetReceiver(), &m_Receiver);
    EXPECT_GE(Connect("game", m_Receiver), 0);
}

TEST_F(NetDriverTest, ClosingThePipelineIsReported)
{
    const int server = Connect("game", m_Receiver);
    ASSERT_GE(server, 0);
    m_Receiver.GetPipeline()->Close();
    ASSERT_TRUE(UpdateUntil([&] { return m_Receiver.disconnected == 1; }));
    EXPECT_TRUE(m_Server.WaitForClose(server));
}

TEST_F(NetDriverTest, AReceiverThatClosesInItsFrameGetsNoMoreFrames)
{
    const int server = Connect("game", m_Receiver);
    ASSERT_GE(server, 0);
    m_Receiver.onFrame = [](RecordingReceiver& receiver) { receiver.GetPipeline()->Close(); };
    ASSERT_TRUE(m_Server.Send(server, NetFrame(1, "a") + NetFrame(2, "b") + NetFrame(3, "c")));
    ASSERT_TRUE(UpdateUntil([&] { return m_Receiver.disconnected == 1; }));
    EXPECT_EQ(m_Receiver.frames.size(), 1u);
}

TEST_F(NetDriverTest, AnUpdateFromInsideACallbackIsRefused)
{
    const int server = Connect("game", m_Receiver);
    ASSERT_GE(server, 0);
    m_Receiver.onFrame = [this](RecordingReceiver&) { m_Driver.Update(); };
    TestSupport::LogCapture log;
    ASSERT_TRUE(m_Server.Send(server, NetFrame(1, "a") + NetFrame(2, "b")));
    ASSERT_TRUE(UpdateUntil([&] { return m_Receiver.frames.size() == 2; }));
    EXPECT_EQ(m_Receiver.frames[1].body, "b");
    EXPECT_TRUE(log.has("SocketHandler::Select: called from a socket callback; ignored."));
}

TEST_F(NetDriverTest, ThePipelineTellsThePeerUntilItIsDetached)
{
    const int server = Connect("game", m_Receiver);
    ASSERT_GE(server, 0);
    Nd::Pipeline* pipeline = m_Receiver.GetPipeline();
    ASSERT_NE(pipeline, nullptr);
    EXPECT_TRUE(pipeline->IsConnected());
    EXPECT_EQ(pipeline->GetRemoteAddress(), "127.0.0.1");
    EXPECT_EQ(pipeline->GetRemotePort(), m_Server.Port());
    EXPECT_EQ(pipeline->GetRemoteIP(), u32(inet_addr("127.0.0.1")));
    pipeline->Detach();
    EXPECT_FALSE(m_Receiver.IsConnected());
    EXPECT_EQ(pipeline->GetRemoteAddress(), "0.0.0.0");
    EXPECT_EQ(pipeline->GetRemotePort(), 0);
    EXPECT_EQ(pipeline->GetRemoteIP(), 0u);
    pipeline->Send("x", 1); // nothing
    pipeline->Close();      // nothing
    EXPECT_EQ(m_Server.Receive(server, 1, 50), "");
}

TEST_F(NetDriverTest, TextModeDeliversEachPieceUpToItsNul)
{
    const int server = Connect("chat", m_Receiver, Nd::NetClient::MODE_TEXT);
    ASSERT_GE(server, 0);
    ASSERT_TRUE(m_Server.Send(server, std::string("hi\0there\0", 9)));
    ASSERT_TRUE(UpdateUntil([&] { return m_Receiver.texts.size() == 2; }));
    ASSERT_TRUE(m_Server.Send(server, "par"));
    ASSERT_TRUE(UpdateUntil([&] { return m_Receiver.texts.size() == 3; }));
    ASSERT_TRUE(m_Server.Send(server, std::string("tial\0", 5)));
    ASSERT_TRUE(UpdateUntil([&] { return m_Receiver.texts.size() == 4; }));
    const std::vector<std::string> expected = {std::string("hi\0", 3), std::string("there\0", 6), "par",
                                               std::string("tial\0", 5)};
    EXPECT_EQ(m_Receiver.texts, expected);
    EXPECT_TRUE(m_Receiver.allInsideUpdate);
    EXPECT_TRUE(m_Receiver.frames.empty());
}

TEST(NetDriver, ADestroyedDriverClosesItsConnectionsWithoutReportingThem)
{
    TestSupport::ScopedEnv reachable(Utils::InternetUtil::REACHABLE_OVERRIDE, "1");
    TestSupport::LocalTcpServer server;
    RecordingReceiver receiver;
    int connection = -1;
    {
        Nd::NetDrvImpl driver;
        Nd::NetClient* client = driver.GetClient("game");
        ASSERT_EQ(client->Attach(&receiver, Nd::NetClient::MODE_BINARY), u32(RESULT_OK));
        ASSERT_TRUE(client->Connect("127.0.0.1", u16(server.Port())));
        for (int i = 0; i < 5000 && receiver.connected == 0; ++i) {
            driver.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(receiver.connected, 1);
        connection = server.Accept();
    }
    EXPECT_EQ(receiver.disconnected, 0);
    EXPECT_FALSE(receiver.IsConnected());
    ASSERT_NE(receiver.GetPipeline(), nullptr); // the receiver still owns it, detached
    EXPECT_EQ(receiver.GetPipeline()->GetRemoteAddress(), "0.0.0.0");
    receiver.Send(DriverBufferOf("after")); // nothing, and nothing touched
    EXPECT_TRUE(server.WaitForClose(connection));
}

TEST(NetDriver, TheProgramHasOneDriver)
{
    Nd::NetDrv* driver = Nd::NetDrv::getInstance();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver, Nd::NetDrv::getInstance());
    EXPECT_EQ(driver->Reserved(), 0u);
    driver->Update(); // nothing to poll
}

} // namespace
