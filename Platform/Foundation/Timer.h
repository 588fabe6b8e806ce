#pragma once
// Timers scheduled on the RunLoop. A Timer is shared state; a TimerToken owns
// one and invalidates it when the token goes away, so a screen's timers die
// with the screen.

#include <functional>
#include <memory>

namespace foundation {

// Default-mode timers skip their ticks while the user drags (the loop is
// "tracking"); common-mode timers always fire.
enum class TimerMode { Default, Common };

class Timer {
public:
    Timer(double fireDate, double interval, bool repeats, TimerMode mode, std::function<void()> action)
        : m_fireDate(fireDate), m_interval(interval), m_repeats(repeats), m_mode(mode), m_action(std::move(action)) {}

    void invalidate() { m_valid = false; m_action = nullptr; }
    bool isValid() const { return m_valid; }
    double fireDate() const { return m_fireDate; }
    double interval() const { return m_interval; }
    bool repeats() const { return m_repeats; }
    TimerMode mode() const { return m_mode; }

private:
    friend class RunLoop;
    double m_fireDate;
    double m_interval;
    bool m_repeats;
    TimerMode m_mode;
    std::function<void()> m_action;
    bool m_valid { true };
    unsigned long long m_sequence { 0 };
};

using TimerPtr = std::shared_ptr<Timer>;

class TimerToken {
public:
    TimerToken() = default;
    explicit TimerToken(TimerPtr timer) : m_timer(std::move(timer)) {}
    ~TimerToken() { invalidate(); }
    TimerToken(TimerToken&& other) noexcept : m_timer(std::move(other.m_timer)) {}
    TimerToken& operator=(TimerToken&& other) noexcept
    {
        if (this != &other) {
            invalidate();
            m_timer = std::move(other.m_timer);
        }
        return *this;
    }
    TimerToken(const TimerToken&) = delete;
    TimerToken& operator=(const TimerToken&) = delete;

    void invalidate()
    {
        if (m_timer)
            m_timer->invalidate();
        m_timer.reset();
    }
    bool isValid() const { return m_timer && m_timer->isValid(); }
    const TimerPtr& timer() const { return m_timer; }

private:
    TimerPtr m_timer;
};

} // namespace foundation
