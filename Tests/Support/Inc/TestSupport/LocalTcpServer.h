#pragma once
// A TCP server on 127.0.0.1 for tests of network clients, driven from the test's
// own thread: it listens on a free port from construction; the test accepts a
// connection, writes to it in the segments it chooses, reads what the client
// sent and closes it. Every wait is bounded.
#include <string>
#include <vector>

namespace TestSupport {

class LocalTcpServer
{
public:
    LocalTcpServer();
    // Closes every connection and the port.
    ~LocalTcpServer();
    LocalTcpServer(const LocalTcpServer&) = delete;
    LocalTcpServer& operator=(const LocalTcpServer&) = delete;

    int Port() const { return m_nPort; }

    // The next connection (its descriptor), waiting at most the time; -1 when
    // none came. Writes to it are not delayed to gather segments.
    int Accept(int milliseconds = 5000);
    // Writes all the bytes to the connection in one go; false on an error.
    bool Send(int connection, const std::string& bytes);
    bool Send(int connection, const std::vector<unsigned char>& bytes);
    // Reads until the count has arrived, the peer closed or the time is up; what arrived.
    std::string Receive(int connection, size_t count, int milliseconds = 5000);
    // True when the peer closed the connection (everything it sent is read and
    // dropped) within the time.
    bool WaitForClose(int connection, int milliseconds = 5000);
    void Close(int connection);
    // Stops listening: later connects are refused.
    void StopListening();

private:
    int m_nListen = -1;
    int m_nPort = 0;
    std::vector<int> m_Connections;
};

} // namespace TestSupport
