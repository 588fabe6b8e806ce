#pragma once
// A test's own TCP client of a server on loopback, for tests that speak to it
// below HTTP (slow or silent clients, half-sent requests).

namespace testsupport {

// A socket connected to 127.0.0.1:port; -1 when the connection is refused.
int connectToLoopback(int port);
// Connects a socket made before (socket(AF_INET, SOCK_STREAM)) to
// 127.0.0.1:port, for a test that may have no descriptor left to make one.
bool connectSocketToLoopback(int fd, int port);

} // namespace testsupport
