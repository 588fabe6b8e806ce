#pragma once
// The push-token registrar on loopback: it receives the app's UDP reports
// and keeps each datagram with its decoded fields. Nothing is answered.
// Embeddable like the HTTP listeners: port 0 takes a free port.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace refserver {

struct PushReport {
    std::string bytes;          // the datagram as received
    std::uint16_t head { 0 };   // offset 0, big-endian
    std::int64_t mobile { 0 };  // offset 2
    std::uint16_t kind { 0 };   // offset 10
    std::uint32_t length { 0 }; // offset 12: the token field's length
    std::string token;          // offset 16, `length` bytes (as many as arrived)
    bool complete { false };    // 80 bytes, header 3/3 and length 64
};

// Decodes one datagram; fields that did not arrive stay 0 or empty.
PushReport decodePushReport(const std::string& bytes);

class PushRegistrar {
public:
    // The port of the setting PUSH_REGISTRAR ("host:port"), 8081 when it names none.
    static int defaultPort();

    PushRegistrar() = default;
    ~PushRegistrar();
    PushRegistrar(const PushRegistrar&) = delete;
    PushRegistrar& operator=(const PushRegistrar&) = delete;

    // Listens on 127.0.0.1:port; false with error() set when it cannot.
    bool start(int port);
    void stop();
    int port() const { return m_port; }
    const std::string& error() const { return m_error; }

    std::vector<PushReport> reports() const;
    size_t reportCount() const;
    void clear();
    // Waits (real time, bounded) until count reports have arrived.
    bool waitForReports(size_t count, double realTimeout) const;

private:
    void serve();

    int m_fd { -1 };
    int m_port { 0 };
    std::string m_error;
    std::atomic<bool> m_stopping { false };
    std::thread m_thread;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    std::vector<PushReport> m_reports;
};

} // namespace refserver
