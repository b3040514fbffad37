#pragma once
// What the driver's tests share: a driver of their own (the program's one keeps
// its named slots for good), a local server on 127.0.0.1, the network reported
// reachable, and receivers that record every callback and whether it ran inside
// the driver's update.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "NetDevice/nd_ClientImpl.h"
#include "NetDevice/nd_ClientSocket.h"
#include "NetDevice/nd_NetDrvImpl.h"
#include "NetDevice/nd_TcpSocketIO.h"
#include "TestSupport/LocalTcpServer.h"
#include "TestSupport/ScopedEnv.h"
#include "Tier0/Net/util_InternetUtil.h"

namespace NetTesting {

// Set while a test runs the driver's update.
inline bool& InsideUpdate()
{
    static bool s_bInside = false;
    return s_bInside;
}

struct ReceivedFrame
{
    u32 opCode;
    std::string body;
    bool insideUpdate;
};

class RecordingReceiver : public Nd::TcpSocketIO
{
public:
    void OnConnected() override { Note(connected); }
    void OnConnectFailed() override { Note(connectFailed); }
    void OnDisconnected() override { Note(disconnected); }
    void OnFrame(u32 opCode, Nd::ByteBuffer& body) override
    {
        frames.push_back({opCode, std::string(reinterpret_cast<const char*>(body.contents()), body.size()),
                          InsideUpdate()});
        if (onFrame)
            onFrame(*this);
    }
    void OnText(const Utils::String& text) override
    {
        texts.push_back(text);
        allInsideUpdate = allInsideUpdate && InsideUpdate();
    }

    int connected = 0;
    int connectFailed = 0;
    int disconnected = 0;
    std::vector<ReceivedFrame> frames;
    std::vector<std::string> texts;
    bool allInsideUpdate = true; // every connection callback so far ran inside the update
    std::function<void(RecordingReceiver&)> onFrame;

private:
    void Note(int& count)
    {
        ++count;
        allInsideUpdate = allInsideUpdate && InsideUpdate();
    }
};

class NetDriverTest : public testing::Test
{
protected:
    static const int WAIT_MILLISECONDS = 5000;

    // Runs the driver's update until the condition holds; false when it does
    // not within the time.
    bool UpdateUntil(const std::function<bool()>& done, int milliseconds = WAIT_MILLISECONDS)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;) {
            Update();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Updates for a while, for what must not happen.
    void UpdateFor(int milliseconds)
    {
        UpdateUntil([] { return false; }, milliseconds);
    }

    void Update()
    {
        InsideUpdate() = true;
        m_Driver.Update();
        InsideUpdate() = false;
    }

    // Names a client, attaches the receiver and connects it to the server;
    // the server's side of the connection (-1 when it did not come up).
    int Connect(const char* name, RecordingReceiver& receiver, u32 mode = Nd::NetClient::MODE_BINARY)
    {
        Nd::NetClient* client = m_Driver.GetClient(name);
        if (!client)
            return -1;
        const int before = receiver.connected;
        if (static_cast<Nd::ClientImpl*>(client)->GetReceiver() != &receiver) {
            EXPECT_EQ(client->Attach(&receiver, mode), u32(RESULT_OK));
        }
        if (!client->Connect("127.0.0.1", u16(m_Server.Port())))
            return -1;
        if (!UpdateUntil([&] { return receiver.connected > before; }))
            return -1;
        return m_Server.Accept();
    }

    Nd::ClientImpl* Client(const char* name) { return static_cast<Nd::ClientImpl*>(m_Driver.GetClient(name)); }

    // The bytes the server reads from a connection, updating the driver while
    // waiting so that queued output goes out.
    std::string ReceiveAtServer(int connection, size_t count)
    {
        std::string received;
        UpdateUntil([&] {
            received += m_Server.Receive(connection, count - received.size(), 5);
            return received.size() >= count;
        });
        return received;
    }

    TestSupport::ScopedEnv m_Reachable{Utils::InternetUtil::REACHABLE_OVERRIDE, "1"};
    TestSupport::LocalTcpServer m_Server;
    // Before the driver, so they outlive it.
    RecordingReceiver m_Receiver;
    RecordingReceiver m_Other;
    Nd::NetDrvImpl m_Driver;
};

} // namespace NetTesting
