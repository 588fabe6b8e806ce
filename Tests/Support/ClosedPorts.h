#pragma once
// Loopback ports that nothing answers on, held for as long as this object
// lives so that no other program can take them: a TCP port bound but never
// listening (a connection is refused at once) and a UDP port that only takes
// datagrams from itself (anyone else's is refused). Tests point the peers
// they do not serve here instead of at the default ports, where a developer's
// demo servers may be answering.

namespace testsupport {

class ClosedPorts {
public:
    ClosedPorts();
    ~ClosedPorts();
    ClosedPorts(const ClosedPorts&) = delete;
    ClosedPorts& operator=(const ClosedPorts&) = delete;

    int tcp() const { return m_tcpPort; }
    int udp() const { return m_udpPort; }

private:
    int m_tcp { -1 };
    int m_udp { -1 };
    int m_tcpPort { 0 };
    int m_udpPort { 0 };
};

} // namespace testsupport
