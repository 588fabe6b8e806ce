#pragma once
// What the HTTP layer reads and writes one request through once the listener
// has read it whole: reads come from the request's bytes (then end), writes
// go to the connection's socket within one time limit for the whole answer,
// counted from its first byte (a handler may take its time before), so a
// client that does not read cannot hold a worker for longer either. The
// request's bytes are let go once the HTTP layer has read them all, before
// the handler runs, so a large upload is not kept twice while it is served.

#include <httplib.h>

#include <chrono>
#include <optional>
#include <string>

namespace refserver {

class WholeRequestStream final : public httplib::Stream {
public:
    WholeRequestStream(int fd, std::string request, std::chrono::steady_clock::duration writeTime);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return m_fd; }

private:
    int m_fd;
    std::string m_request;
    size_t m_size;
    size_t m_read { 0 };
    std::chrono::steady_clock::duration m_writeTime;
    std::optional<std::chrono::steady_clock::time_point> m_writeDeadline; // set at the first write
};

} // namespace refserver
