#pragma once
// The one source of time. The app runs on SystemClock; tests and scripted runs
// use ManualClock and move time by hand.

#include <atomic>

namespace foundation {

class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock time in seconds since 1970-01-01 UTC, with fraction.
    virtual double now() const = 0;
    virtual bool isManual() const { return false; }
};

class SystemClock final : public Clock {
public:
    double now() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 1450000000.0) : m_now(start) {}
    double now() const override { return m_now.load(); }
    bool isManual() const override { return true; }
    void set(double secondsSince1970) { m_now.store(secondsSince1970); }

private:
    std::atomic<double> m_now;
};

} // namespace foundation
