#pragma once
// Closes the server side of accepted connections, found by their ports, so
// the client sees the connection end without a byte of answer.

namespace refserver {

// One connection: returns whether it was found and shut down.
bool dropConnection(int localPort, int remotePort);
// Every connection accepted on a listener's port (idle keep-alive ones
// included), so the listener's workers end at once on stop.
int dropConnections(int localPort);

} // namespace refserver
